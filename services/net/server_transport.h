#pragma once
// What carries the HTTP layer's requests: the network, or the in-process server. One is
// chosen at start-up and installed with OrviaHttpSupport::SetTransport; the HTTP layer sends
// every request through it without asking which one it is.
#include <functional>
#include <string>

#include "engine/async/task.h"
#include "services/net/web_request.h"

namespace Orvia::SDK {

// Told about a request answered 401 and sent again after a new login: `refused` when the
// 401 arrives (the server handled nothing of it), `resending` after the login, just before
// it goes again. Either may be empty.
struct ResendHooks {
  std::function<void()> refused;
  std::function<void()> resending;
};

// One request as the HTTP layer hands it over.
struct ServerCall {
  std::string method;
  std::string path;  // without the base address
  std::string body;  // "" for none
  double timeoutSeconds = 20;
  ResendHooks hooks;  // used by a transport that re-sends after a 401
};

class ServerTransport {
 public:
  using Callback = std::function<void(WebRequest)>;

  virtual ~ServerTransport() = default;

  // The request routine of one call: exactly one callback runs (either may be empty) unless
  // the routine is stopped first. An error raised by a callback reaches the routine's owner.
  virtual engine::Task<void> Run(ServerCall call, Callback onSuccess, Callback onFail) = 0;
  // One call, blocking until it completes or its time-out passes; no re-login on 401.
  virtual WebRequest RunBlocking(const ServerCall& call) = 0;
  // Whether the requests carry the access token (and are refused without a valid one).
  virtual bool UsesAccessToken() const = 0;
};

// How the HTTP layer renews the access token: the account side installs one with
// OrviaHttpSupport::SetTokenSource. The login stores the new token with
// OrviaHttpSupport::SetToken.
class AccessTokenSource {
 public:
  virtual ~AccessTokenSource() = default;
  // Logs in again; its outcome is not read here.
  virtual engine::Task<void> LogInAgain() = 0;
};

}  // namespace Orvia::SDK
