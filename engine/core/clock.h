#pragma once
// The one injectable clock behind every time base: real monotonic time and wall time.
// Live runs use SystemClock; tests use ManualClock, stepped explicitly, so a 60-second timer
// runs in microseconds and the same input gives the same run.
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary start.
  virtual double RealSeconds() const = 0;
  // UTC wall time.
  virtual WallTime UtcNow() const = 0;
  // Offset of local wall time from UTC, in seconds.
  virtual int LocalOffsetSeconds() const = 0;
  // Offset of local wall time from UTC at the instant `utc`; differs from the offset now
  // across a daylight-saving change.
  virtual int LocalOffsetAt(WallTime utc) const = 0;
};

// The offset of the process's time zone (TZ, else the system's) at `utc`.
int SystemZoneOffsetAt(WallTime utc);

class SystemClock final : public Clock {
 public:
  SystemClock();
  double RealSeconds() const override;
  WallTime UtcNow() const override;
  int LocalOffsetSeconds() const override;
  int LocalOffsetAt(WallTime utc) const override { return SystemZoneOffsetAt(utc); }

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to. Advance moves real and wall time together. Local time
// is a fixed offset from UTC, or follows the process's time-zone rules once UseSystemZone is
// set (for tests of daylight-saving changes, with TZ set).
class ManualClock final : public Clock {
 public:
  // Starts at 2026-01-01 00:00:00 UTC unless told otherwise.
  explicit ManualClock(WallTime utcStart = DefaultStart(), int localOffsetSeconds = 0);
  double RealSeconds() const override { return real_; }
  WallTime UtcNow() const override;
  int LocalOffsetSeconds() const override { return LocalOffsetAt(UtcNow()); }
  int LocalOffsetAt(WallTime utc) const override {
    return systemZone_ ? SystemZoneOffsetAt(utc) : offset_;
  }

  void Advance(double seconds);
  // Sets the wall clock (as a player changing the device's time would); real time is kept.
  void SetUtc(WallTime utc);
  void SetLocalOffsetSeconds(int seconds) {
    offset_ = seconds;
    systemZone_ = false;
  }
  void UseSystemZone() { systemZone_ = true; }
  static WallTime DefaultStart();

 private:
  double real_ = 0;
  WallTime utcStart_;
  double wallShift_ = 0;  // seconds of wall time gained since utcStart_
  int offset_;
  bool systemZone_ = false;
};

}  // namespace engine
