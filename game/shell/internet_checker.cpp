/*
 * Answers whether the internet is reachable by passing on one probe, and on request turns a
 * difference from the caller's belief into a callback.
 */
#include "game/shell/internet_checker.h"

#include "engine/core/log.h"
#include "services/net/reachability.h"

namespace game {

using Orvia::SDK::Reachability;

engine::Task<bool> InternetChecker::IsConnect() {
  return Reachability::Probe();
}

engine::Task<void> InternetChecker::Check(bool checkCondition,
                                          std::function<void()> onInternetConnected,
                                          std::function<void()> onInternetDisconnected) {
  const bool connected = co_await IsConnect();
  // Only a change calls back: true with a successful probe, or false with a failed one, passes
  // both branches.
  if (checkCondition && !connected) {
    engine::Log::Info("Internet disconnected");
    if (onInternetDisconnected) onInternetDisconnected();
  } else if (!checkCondition && connected) {
    engine::Log::Info("Internet connection available");
    if (onInternetConnected) onInternetConnected();
  }
}

}  // namespace game
