#include "services/net/orvia_http_support.h"

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "services/account/fake_server.h"
#include "services/account/orvia_config.h"
#include "services/account/orvia_constants.h"
#include "services/account/orvia_login_support.h"
#include "services/net/jwt_utility.h"
#include "services/net/log_redaction.h"
#include "services/net/server_settings.h"

namespace Orvia::SDK {

namespace {

// Capturing lambdas are named before they go into a co_await expression: GCC 12 destroys a
// closure temporary of a co_await operand twice, over-releasing what it captured.

engine::Task<void> AnswerAborted(engine::Completion<WebRequest> done) {
  co_await engine::NextFrame();
  WebRequest web;
  web.result = engine::HttpResult::ConnectionError;
  web.error = "Request aborted";
  done.TrySetResult(std::move(web));
}

// The answer of one SendRequest. Its request routine holds it through the two callbacks; a
// routine stopped before it answered (its component disabled or destroyed) releases it
// unanswered, and the caller then gets a connection error one frame later instead of
// waiting forever.
struct PendingAnswer {
  engine::Completion<WebRequest> done;
  ~PendingAnswer() {
    if (!done.IsDone()) AnswerAborted(done).Forget();
  }
};

engine::Task<void> LoginAgain() {
  try {
    co_await OrviaLoginSupport::LoginUser();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Login after a 401 answer failed: ") + error.what());
  }
}

}  // namespace

const std::string& OrviaHttpSupport::domain() {
  return ServerSettings::Current().domain;
}

const std::string& OrviaHttpSupport::ProbeAddress() {
  return ServerSettings::Current().probeAddress;
}

void OrviaHttpSupport::Awake() {
  Instance = this;
  isInternetConnected = false;
}

engine::Task<WebRequest> OrviaHttpSupport::SendRequest(std::string url, std::string method,
                                                       std::string jsonData, int timeout,
                                                       ResendHooks hooks) {
  co_await RefreshToken();
  OrviaHttpSupport* self = Instance.Get();
  if (!self) throw std::logic_error("OrviaHttpSupport: no component to send the request on");
  auto pending = std::make_shared<PendingAnswer>();
  engine::Task<WebRequest> answer = pending->done.GetTask();
  // The callbacks are temporaries: once the routine holds them, it alone keeps `pending`.
  self->StartCoroutine(self->RequestRoutine(
      std::move(url), std::move(method), std::move(jsonData),
      Callback([pending](WebRequest web) { pending->done.TrySetResult(std::move(web)); }),
      Callback([pending](WebRequest web) { pending->done.TrySetResult(std::move(web)); }), timeout,
      std::move(hooks)));
  pending.reset();
  co_return co_await answer;
}

engine::Task<void> OrviaHttpSupport::SendRequest(std::string url, std::string method,
                                                 std::string jsonData, Callback onSuccess,
                                                 Callback onFail, int timeout) {
  auto routine = RequestRoutine(std::move(url), std::move(method), std::move(jsonData),
                                std::move(onSuccess), std::move(onFail), timeout);
  StartCoroutine(routine);
  return routine;
}

engine::Task<void> OrviaHttpSupport::RequestRoutine(std::string url, std::string method,
                                                    std::string jsonData, Callback onSuccess,
                                                    Callback onFail, int timeout,
                                                    ResendHooks hooks) {
  std::string fullUrl;
  bool answered = false;
  try {
    if (OrviaConfig::Instance().isFakeServer) {
      co_await engine::NextFrame();
      // The in-process server never throws: an error inside it is code 4 with its text.
      WebRequest web = FakeServer::Instance().Answer(url, jsonData);
      if (OrviaConfig::Instance().isDebugMode) LogAnswer(web.text);
      answered = true;
      if (onSuccess) onSuccess(std::move(web));
      co_return;
    }
    fullUrl = domain() + url;
    // A 401 to the login itself is an answer: logging in again would only repeat it.
    const bool isLogin = url == OrviaConstants::Http::Login;
    for (int resends = 0;; ++resends) {
      auto request = engine::HttpRequest::Send(RequestOptions(fullUrl, method, jsonData, timeout));
      const auto done = [request] { return request->IsDone(); };
      co_await engine::WaitUntil(done);
      WebRequest web;
      web.result = request->Result();
      web.status = request->Status();
      if (web.Failed()) {
        if (request->Status() == 401 && !isLogin && resends < kMaxResendsAfter401) {
          request.reset();
          if (hooks.refused) hooks.refused();
          co_await LoginAgain();
          if (hooks.resending) hooks.resending();
          continue;
        }
        web.error = request->Error();
        request.reset();
        LogFailure(web.error, fullUrl);
        answered = true;
        if (onFail) onFail(std::move(web));
        co_return;
      }
      web.text = request->Text();
      request.reset();
      answered = true;
      if (onSuccess) onSuccess(web);
      if (OrviaConfig::Instance().isDebugMode) LogAnswer(web.text);
      co_return;
    }
  } catch (const std::exception& error) {
    // An error raised by a callback belongs to its caller.
    if (answered) throw;
    // A setting that cannot be read, or a request the engine cannot build.
    WebRequest web;
    web.result = engine::HttpResult::ConnectionError;
    web.error = error.what();
    LogFailure(web.error, fullUrl);
    if (onFail) onFail(std::move(web));
  }
}

WebRequest OrviaHttpSupport::SendRequestBlocking(const std::string& url, const std::string& method,
                                                 const std::string& jsonData,
                                                 double timeoutSeconds) {
  WebRequest web;
  std::string fullUrl;
  try {
    if (OrviaConfig::Instance().isFakeServer) {
      return FakeServer::Instance().Answer(url, jsonData);
    }
    fullUrl = domain() + url;
    auto request =
        engine::HttpRequest::Send(RequestOptions(fullUrl, method, jsonData, timeoutSeconds));
    // The request's own time-out ends this loop.
    while (!request->IsDone()) engine::HttpClient::Instance().Wait(10);
    web.result = request->Result();
    web.status = request->Status();
    if (web.Failed()) {
      web.error = request->Error();
      LogFailure(web.error, fullUrl);
    } else {
      web.text = request->Text();
    }
  } catch (const std::exception& error) {
    web.result = engine::HttpResult::ConnectionError;
    web.error = error.what();
    LogFailure(web.error, fullUrl);
  }
  return web;
}

engine::Task<void> OrviaHttpSupport::RefreshToken() {
  if (Token().empty()) co_return;
  try {
    if (!JwtUtility::IsTokenExpired(Token())) co_return;
    engine::Log::Info("Token Expired");
    SetToken("");
    co_await OrviaLoginSupport::LoginUser();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Token renewal failed: ") + error.what());
  }
}

engine::Task<bool> OrviaHttpSupport::CheckInternetConnection() {
  engine::HttpRequestOptions options;
  options.method = "HEAD";
  options.url = ProbeAddress();
  options.timeoutSeconds = 5;
  options.redirectLimit = 1;
  auto request = engine::HttpRequest::Send(std::move(options));
  const auto done = [request] { return request->IsDone(); };
  co_await engine::WaitUntil(done);
  co_return request->Result() == engine::HttpResult::Success;
}

engine::Task<void> OrviaHttpSupport::CheckInternet() {
  for (;;) {
    engine::HttpRequestOptions options;
    options.method = "GET";
    options.url = ProbeAddress();
    options.collectBody = false;
    auto request = engine::HttpRequest::Send(std::move(options));
    const auto done = [request] { return request->IsDone(); };
    co_await engine::WaitUntil(done);
    if (!request->Error().empty()) {
      if (isInternetConnected) {
        isInternetConnected = false;
        onInternetDisconnected.Invoke();
      }
    } else if (!isInternetConnected) {
      isInternetConnected = true;
      onInternetConnected.Invoke();
    }
    request.reset();
    co_await waitForSeconds;
  }
}

engine::HttpRequestOptions OrviaHttpSupport::RequestOptions(const std::string& fullUrl,
                                                            const std::string& method,
                                                            const std::string& jsonData,
                                                            double timeout) {
  engine::HttpRequestOptions options;
  options.method = method;
  options.url = fullUrl;
  options.body = jsonData;
  options.headers = {{"Authorization", "Bearer " + Token()}, {"Content-Type", "application/json"}};
  options.timeoutSeconds = timeout;
  options.maxBodyBytes = kMaxAnswerBytes;
  return options;
}

void OrviaHttpSupport::LogFailure(const std::string& error, const std::string& fullUrl) {
  if (error == "Request timeout") {
    engine::Log::Error("Error: Request timeout");
  } else {
    engine::Log::Error(RedactSecrets("Error: " + error + fullUrl, Token()));
  }
}

void OrviaHttpSupport::LogAnswer(const std::string& text) {
  engine::Log::Info(RedactSecrets(text, Token()));
}

}  // namespace Orvia::SDK
