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
      WebRequest web;
      web.result = request->Result();
      web.status = request->Status();
      web.nothingSent = request->NothingSent();
      if (web.Failed()) {
        if (request->Status() == 401 && !isLogin &&
            resends < OrviaHttpSupport::kMaxResendsAfter401) {
          request.reset();
          if (call.hooks.refused) call.hooks.refused();
          co_await LoginAgain();
          if (call.hooks.resending) call.hooks.resending();
          continue;
        }
        web.error = request->Error();
        request.reset();
        OrviaHttpSupport::LogFailure(web.error, fullUrl);
        answered = true;
        if (onFail) onFail(std::move(web));
        co_return;
      }
      web.text = request->Text();
      request.reset();
      answered = true;
      if (onSuccess) onSuccess(web);
      if (isDebugMode) OrviaHttpSupport::LogAnswer(web.text);
      co_return;
    }
  } catch (const std::exception& error) {
    // An error raised by a callback belongs to its caller.
    if (answered) throw;
    // A setting that cannot be read, or a request the engine cannot build.
    WebRequest web;
    web.result = engine::HttpResult::ConnectionError;
    web.nothingSent = true;
    web.error = error.what();
    OrviaHttpSupport::LogFailure(web.error, fullUrl);
    if (onFail) onFail(std::move(web));
  }
}

WebRequest NetworkTransport::RunBlocking(const ServerCall& call) {
  WebRequest web;
  std::string fullUrl;
  try {
    fullUrl = OrviaHttpSupport::domain() + call.path;
    auto request = engine::HttpRequest::Send(RequestOptions(fullUrl, call, call.timeoutSeconds));
    // The request's own time-out ends this loop.
    while (!request->IsDone()) engine::HttpClient::Instance().Wait(10);
    web.result = request->Result();
    web.status = request->Status();
    web.nothingSent = request->NothingSent();
    if (web.Failed()) {
      web.error = request->Error();
      OrviaHttpSupport::LogFailure(web.error, fullUrl);
    } else {
      web.text = request->Text();
    }
  } catch (const std::exception& error) {
    web.result = engine::HttpResult::ConnectionError;
    web.nothingSent = true;
    web.error = error.what();
    OrviaHttpSupport::LogFailure(web.error, fullUrl);
  }
  return web;
}

}  // namespace Orvia::SDK
