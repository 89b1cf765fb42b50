#include "services/net/reachability.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/host/host.h"
#include "engine/net/http_request.h"
#include "services/net/server_settings.h"

namespace Orvia::SDK {

namespace {

// The state and a set time-out, kept by the current runtime.
struct Held {
  std::unique_ptr<Reachability> reachability = std::make_unique<Reachability>();
  std::optional<double> timeout;
};

Held& Kept() {
  return engine::Runtime::Owned<Held>();
}

std::optional<double>& OverrideTimeout() {
  return Kept().timeout;
}

// The asset's time-out; a missing or bad asset gives the default with a warning, once.
double AssetTimeout() {
  static const double seconds = [] {
    try {
      const auto json = engine::Resources::LoadJson(Reachability::kAssetName);
      const engine::AssetReader asset(json, std::string(Reachability::kAssetName) + ".json");
      return asset.Number("probeTimeoutSeconds", 0.1, 600);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("Reachability: ") + e.what() + "; using " +
                           std::to_string(Reachability::kDefaultTimeoutSeconds) + " s");
      return Reachability::kDefaultTimeoutSeconds;
    }
  }();
  return seconds;
}

bool IsFailure(engine::HttpResult result) {
  return result == engine::HttpResult::ConnectionError ||
         result == engine::HttpResult::ProtocolError;
}

// Ends once the first frame has been drawn (at once after it).
engine::Task<void> AfterFirstFrame() {
  for (;;) {
    const engine::Host* host = engine::Host::Current();
    if (host == nullptr || host->Frames() > 0) co_return;
    co_await engine::NextFrame();
  }
}

engine::Task<bool> SendProbe(ProbeRequest probe) {
  co_await AfterFirstFrame();
  const double timeout =
      probe.timeoutSeconds > 0 ? probe.timeoutSeconds : Reachability::TimeoutSeconds();
  engine::HttpRequestOptions options;
  options.method = std::move(probe.method);
  options.url = ServerSettings::Current().probeAddress;
  options.timeoutSeconds = timeout;
  options.redirectLimit = probe.redirectLimit;
  options.collectBody = false;
  const std::shared_ptr<engine::HttpRequest> request =
      engine::HttpRequest::Send(std::move(options));
  const double deadline = engine::Time::RealtimeSinceStartup() + timeout;
  // A named predicate: a capturing temporary inside the co_await expression is destroyed
  // twice by this compiler.
  const auto ended = [request, deadline] {
    return request->IsDone() || engine::Time::RealtimeSinceStartup() >= deadline;
  };
  co_await engine::WaitUntil(ended);
  if (!request->IsDone()) {
    request->Abort();
    co_return false;
  }
  co_return !IsFailure(request->Result());
}

}  // namespace

Reachability& Reachability::Current() {
  return *Kept().reachability;
}

void Reachability::Reset() {
  Kept().reachability = std::make_unique<Reachability>();
}

double Reachability::TimeoutSeconds() {
  return OverrideTimeout() ? *OverrideTimeout() : AssetTimeout();
}

void Reachability::SetTimeoutSeconds(double seconds) {
  if (seconds > 0) {
    OverrideTimeout() = seconds;
  } else {
    OverrideTimeout().reset();
  }
}

engine::Task<bool> Reachability::Probe() {
  return Probe(ProbeRequest{});
}

engine::Task<bool> Reachability::Probe(ProbeRequest request) {
  try {
    // Named before the co_await: this compiler destroys a temporary argument inside the
    // co_await expression twice.
    const engine::Task<bool> sent = SendProbe(std::move(request));
    co_return co_await sent;
  } catch (...) {
    co_return false;
  }
}

engine::Task<bool> Reachability::Update() {
  const engine::Task<bool> probe = Probe();
  const bool reachable = co_await probe;
  // Read after the wait: the state in force when the probe ended.
  Current().Report(reachable);
  co_return reachable;
}

void Reachability::Report(bool reachable) {
  if (reachable && state_ != State::Connected) {
    state_ = State::Connected;
    engine::Log::Info("<color=green>Connected!</color>");
    onConnected_.Invoke();
  } else if (!reachable && state_ != State::Disconnected) {
    const bool wasConnected = state_ == State::Connected;
    state_ = State::Disconnected;
    if (!wasConnected) return;
    engine::Log::Info("<color=red>Disconnected!</color>");
    onDisconnected_.Invoke();
  }
}

}  // namespace Orvia::SDK
