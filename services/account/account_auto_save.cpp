/*
 * Repeats a delayed save for as long as pending_ reports work, waiting longer after each failure
 * in a row. The caller's armed_ flag admits one loop at a time, soon_ asks the next round to skip
 * its normal delay, and wake_ is set only while the loop waits, so completing it ends that wait
 * early.
 */
#include "services/account/account_auto_save.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/async/frame_registry.h"
#include "services/account/on_exit.h"

namespace Orvia::SDK {

AccountAutoSave::AccountAutoSave(engine::Object& owner, bool& armed, Save save, Pending pending)
    : owner_(owner), armed_(armed), save_(std::move(save)), pending_(std::move(pending)) {}

void AccountAutoSave::Arm() {
  owner_.Own(Run()).Forget();
}

// Wakes a waiting loop or starts one. During a save, Arm changes nothing and soon_ speeds up the
// next round.
void AccountAutoSave::SendSoon() {
  soon_ = true;
  if (wake_) {
    // Copied first, as the resumed loop resets wake_.
    engine::Completion<void> wake = *wake_;
    wake.TrySetResult();
  } else {
    Arm();
  }
}

// Unlike SendSoon, never starts a loop.
void AccountAutoSave::SendPendingNow() {
  if (wake_) {
    // Resumes the waiting save here and now; it sends before this returns.
    engine::Completion<void> wake = *wake_;
    wake.TrySetResult();
  } else if (armed_) {
    soon_ = true;
  }
}

// Before the cap, 1, 2 and 4 failures give 1, 2 and 8 seconds; a jitter of 1 shortens 8 to 7.2.
double AccountAutoSave::BackoffSeconds(int failures, double jitter) {
  const double base =
      std::min(kMaxBackoffSeconds, std::ldexp(1.0, std::clamp(failures, 1, 16) - 1));
  return base * (1 - 0.1 * std::clamp(jitter, 0.0, 1.0));
}

// Only one full save is ever in flight (the save itself waits for an earlier one).
engine::Task<void> AccountAutoSave::Run() {
  if (armed_) co_return;
  armed_ = true;
  // Runs on each way out, errors included, so the loop can be armed again.
  const OnExit disarm{[this] {
    armed_ = false;
    soon_ = false;
    wake_.reset();
  }};
  int failures = 0;
  do {
    if (failures > 0) {
      const double jitter = std::uniform_real_distribution<double>(0, 1)(jitter_);
      co_await owner_.Own(Wait(BackoffSeconds(failures, jitter), engine::TimeKind::Unscaled));
      soon_ = false;
    } else if (!std::exchange(soon_, false)) {
      co_await owner_.Own(Wait(kDelaySeconds, engine::TimeKind::Scaled));
    }
    const auto result = co_await owner_.Own(save_());
    // A missing result counts as a failure.
    failures = result && result->isSuccess ? 0 : failures + 1;
  } while (pending_());
}

engine::Task<void> AccountAutoSave::Wait(double seconds, engine::TimeKind kind) {
  // A wait that SendSoon and SendPendingNow can end early.
  engine::Completion<void> wake;
  wake_ = wake;
  timer_ = owner_.Own(WakeAfter(seconds, kind, wake));
  co_await wake.GetTask();
  wake_.reset();
  StopTimer();
}

engine::Task<void> AccountAutoSave::WakeAfter(double seconds, engine::TimeKind kind,
                                              engine::Completion<void> wake) {
  co_await engine::Delay(seconds, kind);
  wake.TrySetResult();
}

void AccountAutoSave::StopTimer() {
  if (timer_.IsValid() && !timer_.IsDone()) {
    engine::FrameRegistry::Instance().Stop(timer_.FrameId());
  }
  timer_ = {};
}

}  // namespace Orvia::SDK
