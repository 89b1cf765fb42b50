#pragma once
// Waits for frame-loop coroutines: next frame, end of frame, a delay in scaled, unscaled or
// real time, and a predicate polled each frame. The frame loop calls ResumeUpdatePhase after
// the per-frame step and ResumeEndOfFramePhase after the late step. A wait registered during
// a frame is first checked in the next frame (end-of-frame waits: at this frame's end when
// registered before it). An awaiter removes its entry when its frame is destroyed mid-wait.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/async/task.h"

namespace engine {

enum class TimeKind { Scaled, Unscaled, Real };

class Scheduler {
 public:
  static Scheduler& Instance();

  enum class Kind { NextFrame, EndOfFrame, Delay, Until };
  struct Entry {
    Kind kind = Kind::NextFrame;
    std::coroutine_handle<> frame;
    uint64_t frameId = 0;
    long long frame0 = 0;  // frame count when registered
    TimeKind timeKind = TimeKind::Scaled;
    double due = 0;
    std::function<bool()> predicate;
    bool inEndPhase = false;  // registered while the end-of-frame phase ran
  };

  uint64_t Add(Entry entry);
  void Cancel(uint64_t ticket);
  void ResumeUpdatePhase();
  void ResumeEndOfFramePhase();
  size_t Count() const { return entries_.size(); }
  void Clear() { entries_.clear(); }
  static double Now(TimeKind kind);

  // The time bases the waits read: seconds of each kind and the frame count. The runtime
  // installs its clock here; until then every reading is 0.
  struct TimeSource {
    double (*now)(TimeKind kind) = nullptr;
    long long (*frameCount)() = nullptr;
  };
  static void SetTimeSource(TimeSource source);

 private:
  static long long FrameCount();

  std::map<uint64_t, Entry> entries_;  // ordered by registration
  uint64_t next_ = 1;
  bool inEndPhase_ = false;
};

namespace detail {
struct ScheduledAwaiter {
  Scheduler::Entry entry;
  uint64_t ticket = 0;
  bool ready = false;

  bool await_ready() const noexcept { return ready; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    entry.frame = h;
    entry.frameId = h.promise().frameId;
    ticket = Scheduler::Instance().Add(entry);
    Park(h);
  }
  void await_resume() noexcept { ticket = 0; }
  ScheduledAwaiter(Scheduler::Entry e, bool r = false) : entry(std::move(e)), ready(r) {}
  ScheduledAwaiter(ScheduledAwaiter&& o) noexcept
      : entry(std::move(o.entry)), ticket(std::exchange(o.ticket, 0)), ready(o.ready) {}
  ~ScheduledAwaiter() {
    if (ticket) Scheduler::Instance().Cancel(ticket);
  }
};
}  // namespace detail

// Resumes in the next frame, after the per-frame step.
detail::ScheduledAwaiter NextFrame();
// Resumes at the end of this frame (after the late step), or of the next one when the
// end-of-frame phase already ran.
detail::ScheduledAwaiter EndOfFrame();
// Resumes once `seconds` of the given time base have passed; never at time scale 0 for
// scaled time.
detail::ScheduledAwaiter Delay(double seconds, TimeKind kind = TimeKind::Scaled);
// Resumes at the first frame where `predicate` holds (checked at once, then each frame).
detail::ScheduledAwaiter WaitUntil(std::function<bool()> predicate);
detail::ScheduledAwaiter WaitWhile(std::function<bool()> predicate);

// Reusable wait objects, shared by routines that wait the same thing each step.
struct WaitForSeconds {
  float seconds;
  detail::ScheduledAwaiter operator co_await() const { return Delay(seconds, TimeKind::Scaled); }
};
struct WaitForSecondsRealtime {
  float seconds;
  detail::ScheduledAwaiter operator co_await() const { return Delay(seconds, TimeKind::Real); }
};
struct WaitForEndOfFrame {
  detail::ScheduledAwaiter operator co_await() const { return EndOfFrame(); }
};

}  // namespace engine
