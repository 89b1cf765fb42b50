#include "services/net/network_transport.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/net/orvia_routes.h"

namespace Orvia::SDK {

namespace {

// Capturing lambdas are named before they go into a co_await expression: GCC 12 destroys a
// closure temporary of a co_await operand twice, over-releasing what it captured.

engine::Task<void> LoginAgain() {
  try {
    co_await OrviaHttpSupport::LogInAgain();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Login after a 401 answer failed: ") + error.what());
  }
}

engine::HttpRequestOptions RequestOptions(const std::string& fullUrl, const ServerCall& call,
                                          double timeout) {
  engine::HttpRequestOptions options;
  options.method = call.method;
  options.url = fullUrl;
  options.body = call.body;
  options.headers = {{"Authorization", "Bearer " + OrviaHttpSupport::Token()},
                     {"Content-Type", "application/json"}};
  options.timeoutSeconds = timeout;
  options.maxBodyBytes = OrviaHttpSupport::kMaxAnswerBytes;
  return options;
}

// What a finished request came to: its error when it failed, else its text.
WebRequest Ended(const engine::HttpRequest& request) {
  WebRequest web;
  web.result = request.Result();
  web.status = request.Status();
  web.nothingSent = request.NothingSent();
  if (web.Failed()) {
    web.error = request.Error();
  } else {
    web.text = request.Text();
  }
  return web;
}

// A request that could not be made (a setting that cannot be read, one the engine cannot
// build): nothing left, and the failure is logged.
WebRequest Unsent(const std::exception& error, const std::string& fullUrl) {
  WebRequest web;
  web.result = engine::HttpResult::ConnectionError;
  web.nothingSent = true;
  web.error = error.what();
  OrviaHttpSupport::LogFailure(web.error, fullUrl);
  return web;
}

}  // namespace

NetworkTransport& NetworkTransport::Instance() {
  static NetworkTransport transport;
  return transport;
}

engine::Task<void> NetworkTransport::Run(ServerCall call, Callback onSuccess, Callback onFail) {
  std::string fullUrl;
  bool answered = false;
  try {
    const bool isDebugMode = OrviaConfig::Instance().isDebugMode;
    fullUrl = OrviaHttpSupport::domain() + call.path;
    // A 401 to the login itself is an answer: logging in again would only repeat it.
    const bool isLogin = call.path == OrviaRoutes::kLogin.path;
    for (int resends = 0;; ++resends) {
      auto request = engine::HttpRequest::Send(RequestOptions(fullUrl, call, call.timeoutSeconds));
      const auto done = [request] { return request->IsDone(); };
      co_await engine::WaitUntil(done);
      WebRequest web = Ended(*request);
      request.reset();
      if (web.Failed()) {
        if (web.status == 401 && !isLogin && resends < OrviaHttpSupport::kMaxResendsAfter401) {
          if (call.hooks.refused) call.hooks.refused();
          co_await LoginAgain();
          if (call.hooks.resending) call.hooks.resending();
          continue;
        }
        OrviaHttpSupport::LogFailure(web.error, fullUrl);
        answered = true;
        if (onFail) onFail(std::move(web));
        co_return;
      }
      answered = true;
      if (onSuccess) onSuccess(web);
      if (isDebugMode) OrviaHttpSupport::LogAnswer(web.text);
      co_return;
    }
  } catch (const std::exception& error) {
    // An error raised by a callback belongs to its caller.
    if (answered) throw;
    if (onFail) onFail(Unsent(error, fullUrl));
  }
}

WebRequest NetworkTransport::RunBlocking(const ServerCall& call) {
  std::string fullUrl;
  try {
    fullUrl = OrviaHttpSupport::domain() + call.path;
    auto request = engine::HttpRequest::Send(RequestOptions(fullUrl, call, call.timeoutSeconds));
    // The request's own time-out ends this loop.
    while (!request->IsDone()) engine::HttpClient::Instance().Wait(10);
    WebRequest web = Ended(*request);
    if (web.Failed()) OrviaHttpSupport::LogFailure(web.error, fullUrl);
    return web;
  } catch (const std::exception& error) {
    return Unsent(error, fullUrl);
  }
}

}  // namespace Orvia::SDK
