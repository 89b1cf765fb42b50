#include "game/shell/internet_checker.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/host/host.h"
#include "engine/net/http_request.h"
#include "services/net/server_settings.h"

namespace game {

namespace {

std::optional<double>& OverrideTimeout() {
  static std::optional<double> seconds;
  return seconds;
}

// The asset's time-out; a missing or bad asset gives the default with a warning, once.
double AssetTimeout() {
  static const double seconds = [] {
    try {
      const auto json = engine::Resources::LoadJson(InternetChecker::kAssetName);
      const engine::AssetReader asset(json, std::string(InternetChecker::kAssetName) + ".json");
      return asset.Number("probeTimeoutSeconds", 0.1, 600);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("InternetChecker: ") + e.what() + "; using " +
                           std::to_string(InternetChecker::kDefaultTimeoutSeconds) + " s");
      return InternetChecker::kDefaultTimeoutSeconds;
    }
  }();
  return seconds;
}

bool IsFailure(engine::HttpResult result) {
  return result == engine::HttpResult::ConnectionError ||
         result == engine::HttpResult::ProtocolError;
}

}  // namespace

double InternetChecker::TimeoutSeconds() {
  return OverrideTimeout() ? *OverrideTimeout() : AssetTimeout();
}

void InternetChecker::SetTimeoutSeconds(double seconds) {
  if (seconds > 0) {
    OverrideTimeout() = seconds;
  } else {
    OverrideTimeout().reset();
  }
}

engine::Task<void> InternetChecker::AfterFirstFrame() {
  for (;;) {
    const engine::Host* host = engine::Host::Current();
    if (host == nullptr || host->Frames() > 0) co_return;
    co_await engine::NextFrame();
  }
}

engine::Task<bool> InternetChecker::Probe() {
  co_await AfterFirstFrame();
  const double timeout = TimeoutSeconds();
  engine::HttpRequestOptions options;
  options.url = Orvia::SDK::ServerSettings::Current().probeAddress;
  options.timeoutSeconds = timeout;
  options.collectBody = false;
  std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Send(std::move(options));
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

engine::Task<bool> InternetChecker::IsConnect() {
  try {
    co_return co_await Probe();
  } catch (...) {
    co_return false;
  }
}

engine::Task<void> InternetChecker::Check(bool checkCondition,
                                          std::function<void()> onInternetConnected,
                                          std::function<void()> onInternetDisconnected) {
  const bool connected = co_await IsConnect();
  if (checkCondition && !connected) {
    engine::Log::Info("Internet disconnected");
    if (onInternetDisconnected) onInternetDisconnected();
  } else if (!checkCondition && connected) {
    engine::Log::Info("Internet connection available");
    if (onInternetConnected) onInternetConnected();
  }
}

}  // namespace game
