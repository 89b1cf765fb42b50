#include "services/net/orvia_http_support.h"

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "services/net/jwt_utility.h"
#include "services/net/log_redaction.h"
#include "services/net/network_transport.h"
#include "services/net/reachability.h"
#include "services/net/server_settings.h"

namespace Orvia::SDK {

namespace {

constexpr double kCheckTimeoutSeconds = 5;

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

// What the HTTP layer keeps for the current runtime.
struct HttpState {
  std::string _token;
  ServerTransport* transport = nullptr;
  AccessTokenSource* tokenSource = nullptr;
};

HttpState& State() {
  return engine::Runtime::Owned<HttpState>();
}

}  // namespace

const std::string& OrviaHttpSupport::Token() {
  return State()._token;
}

void OrviaHttpSupport::SetToken(std::string token) {
  State()._token = std::move(token);
}

const std::string& OrviaHttpSupport::domain() {
  return ServerSettings::Current().domain;
}

void OrviaHttpSupport::Awake() {
  Instance = this;
}

ServerTransport& OrviaHttpSupport::Transport() {
  ServerTransport* transport = State().transport;
  return transport ? *transport : NetworkTransport::Instance();
}

void OrviaHttpSupport::SetTransport(ServerTransport* transport) {
  State().transport = transport;
}

void OrviaHttpSupport::SetTokenSource(AccessTokenSource* source) {
  State().tokenSource = source;
}

engine::Task<void> OrviaHttpSupport::LogInAgain() {
  AccessTokenSource* source = State().tokenSource;
  if (!source) throw std::logic_error("no login is installed to renew the token");
  co_await source->LogInAgain();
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

engine::Task<WebRequest> OrviaHttpSupport::SendRequest(const ServerRoute& route,
                                                       std::string jsonData, int timeout,
                                                       ResendHooks hooks) {
  return SendRequest(route.path, route.method, std::move(jsonData), timeout, std::move(hooks));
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
  ServerCall call{std::move(method), std::move(url), std::move(jsonData),
                  static_cast<double>(timeout), std::move(hooks)};
  return Transport().Run(std::move(call), std::move(onSuccess), std::move(onFail));
}

WebRequest OrviaHttpSupport::SendRequestBlocking(const ServerRoute& route,
                                                 const std::string& jsonData,
                                                 double timeoutSeconds) {
  return Transport().RunBlocking(
      ServerCall{route.method, route.path, jsonData, timeoutSeconds, {}});
}

engine::Task<void> OrviaHttpSupport::RefreshToken() {
  if (Token().empty()) co_return;
  try {
    if (!JwtUtility::IsTokenExpired(Token())) co_return;
    engine::Log::Info("Token Expired");
    SetToken("");
    co_await LogInAgain();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Token renewal failed: ") + error.what());
  }
}

engine::Task<bool> OrviaHttpSupport::CheckInternetConnection() {
  ProbeRequest probe;
  probe.method = "HEAD";
  probe.timeoutSeconds = kCheckTimeoutSeconds;
  probe.redirectLimit = 1;
  return Reachability::Probe(std::move(probe));
}

engine::Task<void> OrviaHttpSupport::CheckInternet() {
  for (;;) {
    co_await Reachability::Update();
    co_await waitForSeconds;
  }
}

engine::Event<>& OrviaHttpSupport::onInternetConnected() {
  return Reachability::Current().OnConnected();
}

engine::Event<>& OrviaHttpSupport::onInternetDisconnected() {
  return Reachability::Current().OnDisconnected();
}

bool OrviaHttpSupport::isInternetConnected() const {
  return Reachability::Current().IsConnected();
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
