#include "services/account/orvia_login_support.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/platform_info.h"
#include "services/account/advertise_id_manager.h"
#include "services/account/json_reads.h"
#include "services/net/jwt_utility.h"
#include "services/net/orvia_http_support.h"
#include "services/net/server_answer.h"

namespace Orvia::SDK {

namespace {

// The access token of an accepted login answer.
std::string AccessToken(const nlohmann::ordered_json& data) {
  const auto* token = FindMember(data, "accessToken");
  if (!token || !token->is_string() || token->get_ref<const std::string&>().empty()) {
    throw AnswerError("the login answer has no access token");
  }
  return token->get<std::string>();
}

class LoginTokenSource : public AccessTokenSource {
 public:
  engine::Task<void> LogInAgain() override { co_await OrviaLoginSupport::LoginUser(); }
};

}  // namespace

OrviaLoginSupport::State& OrviaLoginSupport::state() {
  return engine::Runtime::Owned<State>();
}

OrviaUser* OrviaLoginSupport::User() {
  return state()._userInfo.get();
}

bool OrviaLoginSupport::IsLoggeds() {
  return state().isLoggeds_;
}

AdMode OrviaLoginSupport::adMode() {
  return state().adMode;
}

void OrviaLoginSupport::SetAdMode(AdMode mode) {
  state().adMode = mode;
}

void OrviaLoginSupport::SetAfterLogin(std::function<void()> action) {
  state().afterLogin_ = std::move(action);
}

AccessTokenSource& OrviaLoginSupport::TokenSource() {
  static LoginTokenSource source;
  return source;
}

engine::Task<std::optional<OrviaResultRequest>> OrviaLoginSupport::LoginAsync() {
  co_return co_await LoginUser();
}

engine::Task<std::optional<OrviaResultRequest>> OrviaLoginSupport::LoginUser() {
  const std::optional<std::string> adsId = co_await GetAdsID();
  state().lastAdsId_ = adsId;
  // Saves acknowledged while the login is out make its answer older than the record.
  const std::uint64_t acksBefore = state()._userInfo ? state()._userInfo->AcknowledgedSaves() : 0;
  WebRequest web;
  try {
    const std::string body = LoginBody(adsId);
    web = co_await OrviaHttpSupport::SendRequest(OrviaRoutes::kLogin, body, kRequestTimeout);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Login failed: ") + error.what());
    EnsureRecord();
    state().isLoggeds_ = false;
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
  if (web.Failed()) {
    EnsureRecord();
    state().isLoggeds_ = false;
    co_return OrviaResultRequest::CreateResultFail(web.error);
  }
  if (web.result != engine::HttpResult::Success) {
    EnsureRecord();
    co_return std::nullopt;
  }
  try {
    const auto answer = ParseServerAnswer(web.text);
    auto result = OrviaResultRequest::Parse(answer);
    if (!result.isSuccess) {
      // A refusal changes nothing, except that the first attempt leaves a record.
      EnsureRecord();
      co_return result;
    }
    const auto* data = ReadObject(answer, "data");
    if (!data) throw AnswerError("the login answer has no user object");
    OrviaHttpSupport::SetToken(AccessToken(*data));
    if (state()._userInfo) {
      state()._userInfo->LoadUser(*data, acksBefore);
    } else {
      state()._userInfo = std::make_shared<OrviaUser>(*data);
    }
    state().isLoggeds_ = true;
    if (state().afterLogin_) state().afterLogin_();
    co_return result;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Login failed: ") + error.what());
    EnsureRecord();
    state().isLoggeds_ = false;
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

engine::Task<std::optional<OrviaResultRequest>> OrviaLoginSupport::LoadUser() {
  if (OrviaHttpSupport::Token().empty()) co_return OrviaResultRequest::CreateResultFail("No Token");
  if (JwtUtility::IsTokenExpired(OrviaHttpSupport::Token())) {
    OrviaHttpSupport::SetToken("");
    co_return OrviaResultRequest::CreateResultFail("Token Expired");
  }
  const std::uint64_t acksBefore = state()._userInfo ? state()._userInfo->AcknowledgedSaves() : 0;
  const WebRequest web =
      co_await OrviaHttpSupport::SendRequest(OrviaRoutes::kInfo, "", kRequestTimeout);
  try {
    nlohmann::ordered_json answer;
    auto result = ReadResult(web, &answer);
    if (result && result->isSuccess && !web.Failed()) {
      const auto* data = ReadObject(answer, "data");
      if (!data) throw AnswerError("the user info answer has no user object");
      if (state()._userInfo) {
        state()._userInfo->LoadUser(*data, acksBefore);
      } else {
        state()._userInfo = std::make_shared<OrviaUser>(*data);
      }
      state().isLoggeds_ = true;
    }
    co_return result;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("User refresh failed: ") + error.what());
    co_return OrviaResultRequest::CreateResultFail(error.what());
  }
}

bool OrviaLoginSupport::RenewTokenBlocking(double timeoutSeconds) {
  try {
    const WebRequest web = OrviaHttpSupport::SendRequestBlocking(
        OrviaRoutes::kLogin, LoginBody(state().lastAdsId_), timeoutSeconds);
    if (web.result != engine::HttpResult::Success) {
      throw AnswerError(web.error.empty() ? "the login answer could not be processed" : web.error);
    }
    const auto answer = ParseServerAnswer(web.text);
    if (!OrviaResultRequest::Parse(answer).isSuccess) throw AnswerError("the login was refused");
    const auto* data = ReadObject(answer, "data");
    if (!data) throw AnswerError("the login answer has no user object");
    OrviaHttpSupport::SetToken(AccessToken(*data));
    engine::Log::Info("The access token is renewed");
    return true;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The access token could not be renewed: ") + error.what());
    return false;
  }
}

void OrviaLoginSupport::Reset() {
  state()._userInfo.reset();
  state().lastAdsId_.reset();
  state().isLoggeds_ = false;
  state().adMode = AdMode::IronSource;
  OrviaHttpSupport::SetToken("");
}

engine::Task<std::optional<std::string>> OrviaLoginSupport::GetAdsID() {
  // Without an advertising id the login goes on: the server accepts "adsId" null.
  try {
    AdvertiseIdManager* manager = AdvertiseIdManager::Instance();
    if (!manager) throw std::runtime_error("no AdvertiseIdManager in the scene");
    co_return co_await manager->Own(manager->GetAdvertisingIdForAndroid());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Advertising id lookup failed: ") + error.what());
  }
  co_return std::nullopt;
}

std::string OrviaLoginSupport::LoginBody(const std::optional<std::string>& adsId) {
  const std::string gamePackageId = engine::PlatformInfo::ApplicationIdentifier();
  const std::string deviceId = engine::PlatformInfo::DeviceUniqueIdentifier();
  state().adMode = AdMode::Admob;
  nlohmann::ordered_json body;
  body["adsId"] = adsId ? nlohmann::ordered_json(*adsId) : nlohmann::ordered_json(nullptr);
  body["gamePackageId"] = gamePackageId;
  body["deviceId"] = deviceId;
  body["platform"] = static_cast<int>(Platform::Android);
  body["adMode"] = true;
  return body.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void OrviaLoginSupport::EnsureRecord() {
  if (!state()._userInfo) state()._userInfo = std::make_shared<OrviaUser>();
}

}  // namespace Orvia::SDK
