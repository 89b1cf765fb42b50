#pragma once
// The sign-in state of the process: logs in with the device's identifiers, keeps the access
// token for the HTTP client, builds or refreshes the one account record and runs the
// after-login action (the ad side installs the initialisation of the current ad provider
// there); also refreshes the record on demand. Main thread only.
//
// The first login attempt always leaves a record: when it does not succeed, for any reason,
// a record is built from the local store. Later logins refresh that same record.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "services/account/orvia_result_request.h"
#include "services/account/orvia_user.h"
#include "services/account/platform.h"
#include "services/net/server_transport.h"

namespace Orvia::SDK {

class OrviaLoginSupport {
 public:
  static constexpr int kRequestTimeout = 20;

  // The login; absent when the HTTP layer reports code 0 or 4.
  static engine::Task<std::optional<OrviaResultRequest>> LoginAsync();
  static engine::Task<std::optional<OrviaResultRequest>> LoginUser();
  // The user refresh (GET of the user info). Fails the task for a token that cannot be
  // decoded.
  static engine::Task<std::optional<OrviaResultRequest>> LoadUser();

  // The sign-in state below is kept by the current runtime, so a new one starts signed out.
  // The account record; null until the first login attempt has ended.
  static OrviaUser* User();
  static bool IsLoggeds();

  // The ad mode announced at login.
  static AdMode adMode();
  static void SetAdMode(AdMode mode);

  // Logs in again blocking, for up to `timeoutSeconds`, when the frame loop no longer runs
  // (the save at quit): only the token is renewed; the record is not refreshed. False
  // (logged) when no new token came.
  static bool RenewTokenBlocking(double timeoutSeconds);

  // Run after each successful login, once the record is up to date; empty for nothing. Kept
  // across Reset.
  static void SetAfterLogin(std::function<void()> action);

  // The login as the HTTP layer's way to renew the token (LoginUser, its result not read).
  static AccessTokenSource& TokenSource();

  // Forgets the record, the sign-in state and the token, as a restart of the app does.
  static void Reset();

 private:
  static engine::Task<std::optional<std::string>> GetAdsID();
  static std::string LoginBody(const std::optional<std::string>& adsId);
  static void EnsureRecord();

  struct State {
    std::shared_ptr<OrviaUser> _userInfo;
    bool isLoggeds_ = false;
    AdMode adMode = AdMode::IronSource;
    std::optional<std::string> lastAdsId_;  // of the last login
    std::function<void()> afterLogin_;
  };
  static State& state();
};

}  // namespace Orvia::SDK
