/*
 * Provides time from the system's clocks, or from counters that move only on request.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <ctime>

namespace engine {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

// The steady clock ignores changes to the device's time.
double SystemClock::RealSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

WallTime SystemClock::UtcNow() const {
  return std::chrono::system_clock::now();
}

int SystemZoneOffsetAt(WallTime utc) {
  const std::time_t at = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  localtime_r(&at, &local);
  // Seconds east of UTC: 25200 for +07:00.
  return static_cast<int>(local.tm_gmtoff);
}

int SystemClock::LocalOffsetSeconds() const {
  return SystemZoneOffsetAt(UtcNow());
}

ManualClock::ManualClock(WallTime utcStart, int localOffsetSeconds)
    : utcStart_(utcStart), offset_(localOffsetSeconds) {}

WallTime ManualClock::DefaultStart() {
  using namespace std::chrono;
  return sys_days{year{2026} / January / 1};
}

WallTime ManualClock::UtcNow() const {
  using namespace std::chrono;
  // The shift is converted as a whole, so fractions too small for the clock's unit still add up
  // over many steps.
  return utcStart_ + duration_cast<system_clock::duration>(duration<double>(wallShift_));
}

void ManualClock::Advance(double seconds) {
  // Keeps real time from running backwards.
  if (seconds < 0) seconds = 0;
  real_ += seconds;
  wallShift_ += seconds;
}

void ManualClock::SetUtc(WallTime utc) {
  utcStart_ = utc;
  // Otherwise seconds advanced earlier would be added to the new time.
  wallShift_ = 0;
}

}  // namespace engine
