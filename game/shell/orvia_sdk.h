#pragma once
// The one door between the game and the services library: a persistent component that
// implements the game-facing interfaces on top of the library's static facade (OrviaSupport),
// the login holder and its account record, and its own user adapter (OrviaSDKUser). It
// turns the library's results into RequestResult values or booleans, and runs the game's
// reachability probe loop: one probe, then 2 s of real time, each outcome reported to the one
// reachability state (Orvia::SDK::Reachability), whose connected and disconnected events are
// this facade's.
//
// Every asynchronous member settles: a result the library leaves absent, or an error raised
// inside it, is logged and gives Fail or false; a money operation always calls its end
// callback. Members that read the account answer 0, false or Fail while no account exists.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/shell/singleton.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "services/account/orvia_sdk_user.h"

namespace game {

class OrviaSDK : public PersistentSingleton<OrviaSDK>,
                 public IOrviaSDK<::GameData>,
                 public IOrviaAnalytics {
 public:
  // Real time between the end of one probe and the start of the next.
  static constexpr float kProbePeriodSeconds = 2;

  OrviaSDK();

  // Raised by the Coin and HighScore setters with the new value.
  engine::Event<int> onCoinChanged;
  engine::Event<int> onHighScoreChanged;

  OrviaEvent<> onInternetConnected() override;
  OrviaEvent<> onInternetDisconnected() override;

  int Coin() override;
  void SetCoin(int value);
  int Gem() override;
  int HighScore() override;
  void SetHighScore(int value);
  bool IsLoggeds() override;
  bool IsRewardedVideoAvailable() override;
  bool IsHasTapJoy() override;
  // The account carries a Fyber key.
  bool IsHasFyber() override;
  // The library's reachability flag: the state this facade's probe loop reports to.
  bool IsInternetConnected() override;
  bool IsLoadBanner() override;
  bool IsBannerDisplay() override;
  std::shared_ptr<::GameData> GameData() override;
  void SetGameData(std::shared_ptr<::GameData> value);

  // Success when the server accepted the login, else Fail; always completes and counts a
  // finished login run.
  engine::Task<RequestResult> LoginAsync() override;
  IOrviaUser<::GameData>& GetUser() override { return *_user; }
  void SaveLocalPlayerData() override;
  int GetAdCountDownInfo(const std::string& countdownType) override;
  void ShowOpenAppAd() override;
  // The placement is not passed on.
  engine::Task<RequestResult> ShowVideoRewardAsync(int position, std::string rewardCountDownType,
                                                   std::string placement) override;
  engine::Task<RequestResult> RefreshUserAsync() override;
  engine::Task<RequestResult> PushGameData(std::string data) override;
  // One show of an offer wall: true once the player closed a wall that was shown.
  engine::Task<bool> ShowFyberAsync() override;
  engine::Task<bool> ShowTapJoyAsync() override;
  engine::Task<bool> ShowInterstitialAdAsync() override;
  // Money operations: onTransactionStart, the account's operation, onTransactionEnd (also on
  // failure, an error or no account), then the operation's success. Amounts pass unchanged.
  engine::Task<bool> AddCoinAsync(int coin, Action onTransactionStart = {},
                                  Action onTransactionEnd = {}) override;
  engine::Task<bool> UseGemAsync(int gem, Action onTransactionStart = {},
                                 Action onTransactionEnd = {}) override;
  engine::Task<bool> AddGemAsync(int gem, Action onTransactionStart = {},
                                 Action onTransactionEnd = {}) override;
  engine::Task<bool> SetHighRecordAsync(int highRecord, Action onTransactionStart = {},
                                        Action onTransactionEnd = {}) override;
  // The banner at `position` (an OrviaBannerPosition, not range-checked), placement "Banner".
  void ShowBanner(int position) override;
  RewardInterstitialAdRegistration RegisterORewardInterstitialAdEvent(
      Action showPopUp, Action closePopup, Action ShowingAd,
      std::function<void(bool)> receiveAdRewardStatus) override;
  void UnRegisterORewardInterstitialAdEvent(
      const RewardInterstitialAdRegistration& registration) override;
  void HideBanner() override;
  // Both through the services facade: the ad-network provider, and Fyber's and Tapjoy's
  // start for the signed-in account.
  bool IsAdNetworkReady() override;
  void StartOfferWalls() override;

  // Analytics: each goes to the library's analytics wrapper unchanged.
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue) override;
  void LogEvent(const std::string& name, const std::string& parameterName,
                int parameterValue) override;
  void LogEvent(const std::string& name, const std::string& parameterName,
                std::int64_t parameterValue) override;
  void LogEvent(const std::string& name, const std::string& parameterName,
                double parameterValue) override;
  // The typed parameters reach the analytics service once it is installed; until then the
  // event is queued by name only (logged).
  void LogEvent(const std::string& name,
                const std::vector<engine::AnalyticsParameter>& parameters) override;

  // Login runs that have ended, whatever their outcome.
  int LoginRunsFinished() const { return loginRunsFinished_; }

  void Awake() override;
  void Start() override;

 private:
  enum class MoneyKind { AddCoin, UseGem, AddGem, SetHighRecord };
  static engine::Task<bool> MoneyOperation(MoneyKind kind, int amount, Action onTransactionStart,
                                           Action onTransactionEnd);
  static engine::Task<RequestResult> Login(engine::Ref<OrviaSDK> self);
  engine::Task<void> Probe();

  engine::WaitForSecondsRealtime probeWait_{kProbePeriodSeconds};
  std::unique_ptr<Orvia::SDK::OrviaSDKUser> _user;
  int loginRunsFinished_ = 0;
};

}  // namespace game
