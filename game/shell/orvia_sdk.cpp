/*
 * Adapts the static services (OrviaSupport, OrviaLoginSupport, Reachability) to the facade the
 * game talks to, with the player's values held in _user. Most awaited operations pass through
 * coroutines that log a std::exception and answer Fail or false, so their callers test a result.
 * Plain calls such as StartOfferWalls and ShowOpenAppAd let errors through to the caller. The
 * helper coroutines above the class do not use the component, and Login holds it only weakly, so
 * an operation in flight does not depend on it staying alive. Start keeps a probe loop running
 * that feeds the connection events.
 */
#include "game/shell/orvia_sdk.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/facade/orvia_support.h"
#include "services/net/reachability.h"
#include "services/offerwall/fyber_offer_wall.h"

namespace game {

namespace {

using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaResultRequest;
using Orvia::SDK::OrviaUser;
using Orvia::SDK::Ads::OrviaSupport;

// An empty optional counts as Fail, just like a result that reports no success.
RequestResult ToResult(const std::optional<OrviaResultRequest>& result) {
  return result && result->isSuccess ? RequestResult::Success : RequestResult::Fail;
}

// The member text is the name written to the log, so it should follow the method that failed.
void LogFailure(const char* member, const std::exception& error) {
  engine::Log::Error(std::string("OrviaSDK.") + member + " failed: " + error.what());
}

engine::Task<RequestResult> RefreshUser() {
  try {
    co_return ToResult(co_await OrviaSupport::RefreshUserAsync());
  } catch (const std::exception& error) {
    LogFailure("RefreshUserAsync", error);
  }
  co_return RequestResult::Fail;
}

// The countdown type is taken by value because the coroutine may still need it after the caller's
// string is gone. The position is cast without a range check, so it has to be a valid
// RewardAdsPosition.
engine::Task<RequestResult> ShowVideoReward(int position, std::string rewardCountDownType) {
  try {
    const auto result = co_await OrviaSupport::ShowVideoRewardAsync(
        static_cast<Orvia::SDK::Ads::RewardAdsPosition>(position), std::move(rewardCountDownType),
        "");
    co_return result.isSuccess ? RequestResult::Success : RequestResult::Fail;
  } catch (const std::exception& error) {
    LogFailure("ShowVideoRewardAsync", error);
  }
  co_return RequestResult::Fail;
}

// False stands for both an answer of false from the service and an error; only the error leaves a
// log line here.
engine::Task<bool> ShowInterstitial() {
  try {
    co_return co_await OrviaSupport::ShowInterstitialAdAsync("");
  } catch (const std::exception& error) {
    LogFailure("ShowInterstitialAdAsync", error);
  }
  co_return false;
}

engine::Task<bool> ShowFyber() {
  try {
    co_return co_await OrviaSupport::fyberOfferWall().ShowAsync();
  } catch (const std::exception& error) {
    LogFailure("ShowFyberAsync", error);
  }
  co_return false;
}

engine::Task<bool> ShowTapJoy() {
  try {
    co_return co_await OrviaSupport::ShowTapJoyAsync();
  } catch (const std::exception& error) {
    LogFailure("ShowTapJoyAsync", error);
  }
  co_return false;
}

}  // namespace

// The user is created with the object, before Awake, since GameData, SaveLocalPlayerData and
// others use _user without a null test.
OrviaSDK::OrviaSDK() : _user(std::make_unique<Orvia::SDK::OrviaSDKUser>()) {}

void OrviaSDK::Awake() {
  PersistentSingleton<OrviaSDK>::Awake();
}

void OrviaSDK::Start() {
  // A duplicate must not start a second probe loop beside that of the registered object.
  if (IsDuplicate()) return;
  StartCoroutine(Probe());
}

int OrviaSDK::Coin() {
  return GetUser().Coin();
}

// The user is written before the event, so listeners run after the change. The event is raised
// even when the value is the same as before.
void OrviaSDK::SetCoin(int value) {
  GetUser().SetCoin(value);
  onCoinChanged.Invoke(value);
}

// Gems are the user's Money, here as in the money operations below.
int OrviaSDK::Gem() {
  return GetUser().Money();
}

int OrviaSDK::HighScore() {
  return GetUser().HighRecord();
}

// Stores what it is given without comparing it with the old record, so a lower value replaces a
// higher one.
void OrviaSDK::SetHighScore(int value) {
  GetUser().SetHighRecord(value);
  onHighScoreChanged.Invoke(value);
}

bool OrviaSDK::IsLoggeds() {
  return OrviaSupport::IsLoggeds();
}

bool OrviaSDK::IsRewardedVideoAvailable() {
  return OrviaSupport::IsRewardedVideoAvailable();
}

bool OrviaSDK::IsHasTapJoy() {
  return OrviaSupport::IsHasTapJoy();
}

bool OrviaSDK::IsHasFyber() {
  return OrviaSupport::fyberOfferWall().isHas();
}

// The returned object is a new wrapper at each call around an event that belongs to the
// reachability state. That is why GameManager can add a listener through one wrapper and remove it
// by handle through another.
OrviaEvent<> OrviaSDK::onInternetConnected() {
  return OrviaEvent<>(Orvia::SDK::Reachability::Current().OnConnected());
}

OrviaEvent<> OrviaSDK::onInternetDisconnected() {
  return OrviaEvent<>(Orvia::SDK::Reachability::Current().OnDisconnected());
}

bool OrviaSDK::IsInternetConnected() {
  return OrviaSupport::IsInternetConnected();
}

bool OrviaSDK::IsLoadBanner() {
  return OrviaSupport::IsLoadBanner();
}

bool OrviaSDK::IsBannerDisplay() {
  return OrviaSupport::IsBannerDisplay();
}

std::shared_ptr<::GameData> OrviaSDK::GameData() {
  return _user->GameData();
}

void OrviaSDK::SetGameData(std::shared_ptr<::GameData> value) {
  _user->SetGameData(std::move(value));
}

// Hands over a weak reference in place of this, because the login may end after the component is
// destroyed.
engine::Task<RequestResult> OrviaSDK::LoginAsync() {
  return Login(engine::Ref<OrviaSDK>(this));
}

engine::Task<RequestResult> OrviaSDK::Login(engine::Ref<OrviaSDK> self) {
  RequestResult result = RequestResult::Fail;
  try {
    // An error here leaves the result at Fail, and the steps below still run.
    result = ToResult(co_await OrviaLoginSupport::LoginAsync());
  } catch (const std::exception& error) {
    LogFailure("LoginAsync", error);
  }
  // The component is looked up again only after the wait. The count rises and the account is
  // followed after a failed attempt too.
  if (OrviaSDK* sdk = self.Get()) {
    ++sdk->loginRunsFinished_;
    // The first attempt leaves the account: its listeners hear it from here on.
    sdk->_user->FollowAccount();
  }
  co_return result;
}

void OrviaSDK::SaveLocalPlayerData() {
  _user->SaveLocalUser();
}

int OrviaSDK::GetAdCountDownInfo(const std::string& countdownType) {
  return OrviaSupport::GetAdCountDownInfo(countdownType);
}

void OrviaSDK::ShowOpenAppAd() {
  OrviaSupport::ShowOpenAppAd();
}

// The placement is not passed on; position and countdown type alone reach the helper.
engine::Task<RequestResult> OrviaSDK::ShowVideoRewardAsync(int position,
                                                           std::string rewardCountDownType,
                                                           std::string /*placement*/) {
  return ShowVideoReward(position, std::move(rewardCountDownType));
}

engine::Task<RequestResult> OrviaSDK::RefreshUserAsync() {
  return RefreshUser();
}

// Errors of the save are not caught here, unlike in the operations that go through the helpers
// above.
engine::Task<RequestResult> OrviaSDK::PushGameData(std::string data) {
  return _user->SaveDataAsync(std::move(data));
}

engine::Task<bool> OrviaSDK::ShowFyberAsync() {
  return ShowFyber();
}

engine::Task<bool> OrviaSDK::ShowTapJoyAsync() {
  return ShowTapJoy();
}

engine::Task<bool> OrviaSDK::ShowInterstitialAdAsync() {
  return ShowInterstitial();
}

// This and the next three calls differ only in the kind they pass; the order of callbacks, the
// logging and the result are settled in MoneyOperation.
engine::Task<bool> OrviaSDK::AddCoinAsync(int coin, Action onTransactionStart,
                                          Action onTransactionEnd) {
  return MoneyOperation(MoneyKind::AddCoin, coin, std::move(onTransactionStart),
                        std::move(onTransactionEnd));
}

engine::Task<bool> OrviaSDK::UseGemAsync(int gem, Action onTransactionStart,
                                         Action onTransactionEnd) {
  return MoneyOperation(MoneyKind::UseGem, gem, std::move(onTransactionStart),
                        std::move(onTransactionEnd));
}

engine::Task<bool> OrviaSDK::AddGemAsync(int gem, Action onTransactionStart,
                                         Action onTransactionEnd) {
  return MoneyOperation(MoneyKind::AddGem, gem, std::move(onTransactionStart),
                        std::move(onTransactionEnd));
}

engine::Task<bool> OrviaSDK::SetHighRecordAsync(int highRecord, Action onTransactionStart,
                                                Action onTransactionEnd) {
  return MoneyOperation(MoneyKind::SetHighRecord, highRecord, std::move(onTransactionStart),
                        std::move(onTransactionEnd));
}

// Runs one account operation between its two actions. The start action comes before the account is
// looked up, so it is called even when there is no account, and the end action then follows with
// the result false. Either action may be empty.
engine::Task<bool> OrviaSDK::MoneyOperation(MoneyKind kind, int amount, Action onTransactionStart,
                                            Action onTransactionEnd) {
  // Indexed by the value of MoneyKind, so the names must stay in the order of its enumerators,
  // starting at 0; a new kind needs a name here and a case below.
  static constexpr const char* kNames[] = {"AddCoinAsync", "UseGemAsync", "AddGemAsync",
                                           "SetHighRecordAsync"};
  const char* name = kNames[static_cast<int>(kind)];
  if (onTransactionStart) onTransactionStart();
  bool isSuccess = false;
  try {
    // The record current now: a later login refreshes it in place.
    OrviaUser* user = OrviaLoginSupport::User();
    // Before an account exists the operation is refused with a log line, not an exception, and
    // isSuccess keeps its false.
    if (!user) {
      engine::Log::Error(std::string("OrviaSDK.") + name + ": no account yet");
    } else {
      OrviaResultRequest result;
      switch (kind) {
        case MoneyKind::AddCoin:
          result = co_await user->Own(user->AddCoinAsync(amount));
          break;
        case MoneyKind::UseGem:
          // The gem kinds work on the account's money: UseGem with 30 becomes UseMoneyAsync(30).
          result = co_await user->Own(user->UseMoneyAsync(amount));
          break;
        case MoneyKind::AddGem:
          result = co_await user->Own(user->AddMoneyAsync(amount));
          break;
        case MoneyKind::SetHighRecord:
          result = co_await user->Own(user->SetHighRecordAsync(amount));
          break;
      }
      isSuccess = result.isSuccess;
    }
  } catch (const std::exception& error) {
    LogFailure(name, error);
  }
  // Placed after the try block so that it follows success, refusal and a logged error alike. It
  // has finished before the awaiting caller gets the result.
  if (onTransactionEnd) onTransactionEnd();
  co_return isSuccess;
}

// The number is cast without a check, so callers must pass a value of OrviaBannerPosition;
// GameManager passes 2 for the bottom.
void OrviaSDK::ShowBanner(int position) {
  OrviaSupport::ShowBanner(static_cast<Orvia::SDK::Ads::OrviaBannerPosition>(position), "Banner");
}

// The returned registration is what UnRegisterORewardInterstitialAdEvent takes, so the caller has
// to keep it until then.
RewardInterstitialAdRegistration OrviaSDK::RegisterORewardInterstitialAdEvent(
    Action showPopUp, Action closePopup, Action ShowingAd,
    std::function<void(bool)> receiveAdRewardStatus) {
  return OrviaSupport::RegisterORewardInterstitialAdEvent(
      std::move(showPopUp), std::move(closePopup), std::move(ShowingAd),
      std::move(receiveAdRewardStatus));
}

void OrviaSDK::UnRegisterORewardInterstitialAdEvent(
    const RewardInterstitialAdRegistration& registration) {
  OrviaSupport::UnRegisterORewardInterstitialAdEvent(registration);
}

void OrviaSDK::HideBanner() {
  OrviaSupport::HideBanner();
}

// GameManager asks this repeatedly, frame by frame, while it waits at start-up.
bool OrviaSDK::IsAdNetworkReady() {
  return OrviaSupport::IsAdNetworkReady();
}

void OrviaSDK::StartOfferWalls() {
  OrviaSupport::StartOfferWalls();
}

// The overloads differ by the type of the value, so an int, a 64-bit integer, a double or a text
// is handed on as it is, without conversion.
void OrviaSDK::LogEvent(const std::string& name) {
  OrviaSupport::Analytics().LogEvent(name);
}

void OrviaSDK::LogEvent(const std::string& name, const std::string& parameterName,
                        const std::string& parameterValue) {
  OrviaSupport::Analytics().LogEvent(name, parameterName, parameterValue);
}

void OrviaSDK::LogEvent(const std::string& name, const std::string& parameterName,
                        int parameterValue) {
  OrviaSupport::Analytics().LogEvent(name, parameterName, parameterValue);
}

void OrviaSDK::LogEvent(const std::string& name, const std::string& parameterName,
                        std::int64_t parameterValue) {
  OrviaSupport::Analytics().LogEvent(name, parameterName, parameterValue);
}

void OrviaSDK::LogEvent(const std::string& name, const std::string& parameterName,
                        double parameterValue) {
  OrviaSupport::Analytics().LogEvent(name, parameterName, parameterValue);
}

void OrviaSDK::LogEvent(const std::string& name,
                        const std::vector<engine::AnalyticsParameter>& parameters) {
  OrviaSupport::Analytics().LogEvent(name, parameters);
}

// Has no end of its own and runs as a coroutine of the component. The wait begins after the update
// has finished, so two probes of this loop never overlap and a slow one delays the next: if a
// probe took 3 s and the wait 5 s, probes would start 8 s apart.
engine::Task<void> OrviaSDK::Probe() {
  for (;;) {
    co_await Orvia::SDK::Reachability::Update();
    co_await probeWait_;
  }
}

}  // namespace game
