#pragma once
// The account record's coalesced auto-save: the first change arms one save 60 s of game time
// later, which covers every change until it sends. It stays armed until the server holds the
// current values: after a change made while the request was out it waits its normal
// interval again; after a failed save it backs off (1, 2, 4 ... 60 s of unscaled time, with
// a little jitter) and returns to the normal interval after a success. A wait can be cut
// short (focus loss, pause, a merged record that must go at once).
//
// Its routines belong to `owner`, the record that holds it: they are destroyed with it and
// never resume on a record that is gone. Main thread only.
#include <functional>
#include <optional>
#include <random>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/core/object.h"
#include "services/account/orvia_result_request.h"

namespace Orvia::SDK {

class AccountAutoSave {
 public:
  // Game time (scaled) from the first change to its save.
  static constexpr double kDelaySeconds = 60;
  // Longest wait (unscaled) between two attempts of a failing save.
  static constexpr double kMaxBackoffSeconds = 60;

  using Save = std::function<engine::Task<std::optional<OrviaResultRequest>>()>;
  using Pending = std::function<bool()>;

  // `armed` is set while a save is armed (waiting or saving); `save` sends the values,
  // `pending` tells whether the server still lacks some.
  AccountAutoSave(engine::Object& owner, bool& armed, Save save, Pending pending);
  AccountAutoSave(const AccountAutoSave&) = delete;
  AccountAutoSave& operator=(const AccountAutoSave&) = delete;

  // Arms one save, unless one is armed already.
  void Arm();
  // The next save goes without its wait: a waiting one now, else a new one at once.
  void SendSoon();
  // A waiting save is sent here and now; one that is saving sends its next round at once.
  void SendPendingNow();

  // The wait after `failures` failed saves in a row: 1, 2, 4 ... up to kMaxBackoffSeconds,
  // less up to a tenth (`jitter` in [0, 1) picks how much).
  static double BackoffSeconds(int failures, double jitter);

 private:
  engine::Task<void> Run();
  engine::Task<void> Wait(double seconds, engine::TimeKind kind);
  engine::Task<void> WakeAfter(double seconds, engine::TimeKind kind,
                               engine::Completion<void> wake);
  void StopTimer();

  engine::Object& owner_;
  bool& armed_;
  Save save_;
  Pending pending_;
  std::optional<engine::Completion<void>> wake_;  // set while a wait runs
  engine::Task<void> timer_;
  bool soon_ = false;  // the next round goes without its wait
  std::minstd_rand jitter_{std::random_device{}()};
};

}  // namespace Orvia::SDK
