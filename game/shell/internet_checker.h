#pragma once
// The game's reachability test, on the one probe of Orvia::SDK::Reachability: one GET of the
// probe address, judged by how it ends (a connection error, an HTTP error status or the
// time-out is no internet). Each call is independent and reports nothing to the reachability
// state; several may be in flight at once. Main thread only.
#include <functional>

#include "engine/async/task.h"

namespace game {

class InternetChecker {
 public:
  // True when the probe succeeded. Never fails: any error gives false, without a log line.
  static engine::Task<bool> IsConnect();

  // One probe compared with the caller's state (`checkCondition`, true meaning connected).
  // Connected and the probe fails: logs "Internet disconnected" and calls
  // `onInternetDisconnected`; not connected and it succeeds: logs "Internet connection
  // available" and calls `onInternetConnected`. Otherwise nothing. Either action may be empty.
  static engine::Task<void> Check(bool checkCondition, std::function<void()> onInternetConnected,
                                  std::function<void()> onInternetDisconnected);
};

}  // namespace game
