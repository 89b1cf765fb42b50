#pragma once
// The only client of the publisher's server. Every server call of the services library goes
// through SendRequest: one JSON request with the bearer token, the token renewed first when
// it has expired, a new login and a re-send when the server answers 401, and a WebRequest
// record instead of an error. The requests travel through the transport chosen at start-up
// (the network, or the in-process server that the account side installs when OrviaConfig's
// isFakeServer is set), and the token is renewed through the token source the account side
// installs. The component lives on the services root object ("OrviaPlugin"). Main thread
// only.
#include <functional>
#include <string>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "services/net/orvia_routes.h"
#include "services/net/server_transport.h"
#include "services/net/web_request.h"

namespace Orvia::SDK {

class OrviaHttpSupport : public engine::Component {
 public:
  using Callback = std::function<void(WebRequest)>;

  // A request re-sent after a 401 answer and a new login is re-sent at most this often.
  static constexpr int kMaxResendsAfter401 = 2;
  // Largest answer body read from the server; a larger one ends as a data processing error.
  static constexpr std::size_t kMaxAnswerBytes = std::size_t{4} << 20;

  // The component, set at creation; SendRequest runs its requests on it.
  static inline engine::Ref<OrviaHttpSupport> Instance;

  // The server's base address (a setting, see ServerSettings).
  static const std::string& domain();

  // The signed-in player's access token, in memory only (kept by the current runtime); empty
  // when there is none.
  static const std::string& Token();
  static void SetToken(std::string token);

  // Told about a request answered 401 and sent again after a new login: `refused` when the
  // 401 arrives (the server handled nothing of it), `resending` after the login, just before
  // it goes again. Either may be empty.
  using ResendHooks = Orvia::SDK::ResendHooks;

  // One request to `url` (a path such as "/api/v1/user/login", appended to domain()).
  // `jsonData` is the body ("" for none), `timeout` whole seconds. Failures come back in the
  // record; the task fails only when no component exists.
  static engine::Task<WebRequest> SendRequest(std::string url, std::string method,
                                              std::string jsonData, int timeout,
                                              ResendHooks hooks = {});
  // The same, to an endpoint of the route table.
  static engine::Task<WebRequest> SendRequest(const ServerRoute& route, std::string jsonData,
                                              int timeout, ResendHooks hooks = {});
  // Starts the request routine on this component; returns its handle.
  engine::Task<void> SendRequest(std::string url, std::string method, std::string jsonData,
                                 Callback onSuccess, Callback onFail, int timeout);
  // One request; exactly one callback runs (either may be empty) unless the routine is
  // stopped first.
  engine::Task<void> RequestRoutine(std::string url, std::string method, std::string jsonData,
                                    Callback onSuccess, Callback onFail, int timeout,
                                    ResendHooks hooks = {});

  // Sends one request and blocks until it completes or `timeoutSeconds` pass: for the last
  // save while the app quits, when the frame loop no longer runs. No re-login on 401.
  static WebRequest SendRequestBlocking(const ServerRoute& route, const std::string& jsonData,
                                        double timeoutSeconds);

  // Renews an expired token by a new login before a request.
  static engine::Task<void> RefreshToken();
  // A new login through the installed token source; fails the task when none is installed.
  static engine::Task<void> LogInAgain();

  // The transport every request goes through: the one installed in the current runtime, else
  // the network.
  static ServerTransport& Transport();
  // Installs the transport chosen at start-up; null goes back to the network.
  static void SetTransport(ServerTransport* transport);
  // Installs how the token is renewed (the account's login); null for none.
  static void SetTokenSource(AccessTokenSource* source);

  // The debug log of an answer text, with the access token left out.
  static void LogAnswer(const std::string& text);
  // The error line of a failed request to `fullUrl`.
  static void LogFailure(const std::string& error, const std::string& fullUrl);

  // One reachability probe (Reachability's), as a HEAD request with a 5 s time-out that
  // follows one redirect; reports nothing.
  engine::Task<bool> CheckInternetConnection();
  // The periodic probe, endlessly: one probe reported to the reachability state, then
  // `waitForSeconds`.
  engine::Task<void> CheckInternet();

  engine::WaitForSeconds waitForSeconds{5};
  // The reachability state's events and its connected flag.
  engine::Event<>& onInternetConnected();
  engine::Event<>& onInternetDisconnected();
  bool isInternetConnected() const;

  void Awake() override;
};

}  // namespace Orvia::SDK
