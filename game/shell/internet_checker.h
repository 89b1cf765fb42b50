#pragma once
// The game's reachability test: one GET of the probe address (ServerSettings' probeAddress),
// judged by how it ends. A connection error or an HTTP error status is no internet; any
// other end is internet. A probe that has not ended after the time-out (real time of the
// engine's clock, so a manual clock drives it in tests) is stopped and counts as no
// internet. A probe asked for before the first frame has been drawn is sent in the next one.
// Each call is independent; several may be in flight at once. Main thread only.
#include <functional>

#include "engine/async/task.h"

namespace game {

class InternetChecker {
 public:
  static constexpr double kDefaultTimeoutSeconds = 10;
  // The asset holding the time-out ("probeTimeoutSeconds"); read on first use.
  static constexpr const char* kAssetName = "internet";

  // Seconds a probe may take. A value at or below 0 restores the asset's value.
  static double TimeoutSeconds();
  static void SetTimeoutSeconds(double seconds);

  // True when the probe succeeded. Never fails: any error gives false, without a log line.
  static engine::Task<bool> IsConnect();

  // One probe compared with the caller's state (`checkCondition`, true meaning connected).
  // Connected and the probe fails: logs "Internet disconnected" and calls
  // `onInternetDisconnected`; not connected and it succeeds: logs "Internet connection
  // available" and calls `onInternetConnected`. Otherwise nothing. Either action may be empty.
  static engine::Task<void> Check(bool checkCondition, std::function<void()> onInternetConnected,
                                  std::function<void()> onInternetDisconnected);

  // Ends once the first frame has been drawn (at once after it). Probes asked for earlier, the
  // start-up's, wait for it: the launch draws its first frame without loading the web request
  // library.
  static engine::Task<void> AfterFirstFrame();

 private:
  static engine::Task<bool> Probe();
};

}  // namespace game
