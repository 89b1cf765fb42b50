#pragma once
// Whether the game reaches the internet: the one probe of the probe address (ServerSettings'
// probeAddress) and the one state that probes report, with its two events.
//
// A probe that ends with a connection error or an HTTP error status, or that has not ended
// after its time-out (real time of the engine's clock, so a manual clock drives it in tests),
// is no internet; any other end is internet. A probe asked for before the first frame has been
// drawn is sent in the next one: the launch draws its first frame without loading the web
// request library. Each probe is a request of its own; several may be in flight at once.
//
// The state starts unknown. A reported outcome sets it: connected is raised when it becomes
// connected (from unknown too), disconnected when it goes from connected to disconnected, and
// each is logged; nothing is raised without a change. Listeners run after the state changed.
// Main thread only.
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"

namespace Orvia::SDK {

// How a probe is sent; the default is a GET with Reachability::TimeoutSeconds() that follows
// no redirect.
struct ProbeRequest {
  std::string method = "GET";
  double timeoutSeconds = 0;  // at or below 0: Reachability::TimeoutSeconds()
  int redirectLimit = 0;
};

class Reachability {
 public:
  static constexpr double kDefaultTimeoutSeconds = 10;
  // The asset holding the time-out ("probeTimeoutSeconds"); read on first use.
  static constexpr const char* kAssetName = "internet";

  // The process-wide state, kept by the current runtime.
  static Reachability& Current();
  // Replaces it by a fresh one (unknown, no listeners), as a new runtime starts with.
  static void Reset();

  // Seconds a probe may take. A value at or below 0 restores the asset's value.
  static double TimeoutSeconds();
  static void SetTimeoutSeconds(double seconds);

  // One probe: true when the probe address was reached. Never fails: an error gives false,
  // without a log line. Reports nothing. (No default argument: a temporary argument inside a
  // co_await expression is destroyed twice by this compiler.)
  static engine::Task<bool> Probe();
  static engine::Task<bool> Probe(ProbeRequest request);
  // One probe, as sent by Probe(), whose outcome is reported to the current state; gives the
  // outcome.
  static engine::Task<bool> Update();

  // Sets the state from an outcome, raising the event of a change.
  void Report(bool reachable);
  bool IsConnected() const { return state_ == State::Connected; }
  // Known to be unreachable: a probe failed, or the connection was lost, since the last success.
  bool IsDisconnected() const { return state_ == State::Disconnected; }
  engine::Event<>& OnConnected() { return onConnected_; }
  engine::Event<>& OnDisconnected() { return onDisconnected_; }

 private:
  enum class State { Unknown, Connected, Disconnected };

  State state_ = State::Unknown;
  engine::Event<> onConnected_;
  engine::Event<> onDisconnected_;
};

}  // namespace Orvia::SDK
