#pragma once
// The offline twin of the services facade: it answers the game-facing services interface
// without the services library. Logins, refreshes, advertisements and offer walls succeed
// after a fixed delay and only log a line; coin and high-score changes go to an in-memory
// DummyUser and are saved to "playerdata.json" (MS-NRBF, the PlayerData layout); its
// reachability loop reports to the one reachability state (Orvia::SDK::Reachability), whose
// connected flag and events are this facade's. Members it does not
// provide raise NotImplemented at the call. It has no analytics side. Main thread only.
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/shell/dummy_user.h"
#include "game/shell/singleton.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"

namespace game {

class DummyOrviaSDK : public PersistentSingleton<DummyOrviaSDK>, public IOrviaSDK<::GameData> {
 public:
  // The local save file in the persistent data folder.
  static constexpr const char* kPlayerDataFile = "playerdata.json";
  // Seconds of every fixed delay, and of the coin operation's.
  static constexpr float kDelaySeconds = 1;
  static constexpr float kAddCoinDelaySeconds = 3;
  static constexpr float kProbePeriodSeconds = 2;
  static constexpr int kAdCountDown = 600;

  DummyOrviaSDK();

  OrviaEvent<> onInternetConnected() override;
  OrviaEvent<> onInternetDisconnected() override;

  int Coin() override { return _user->Coin(); }
  int Gem() override { return _user->Money(); }
  int HighScore() override;
  bool IsLoggeds() override;
  bool IsRewardedVideoAvailable() override;
  bool IsHasTapJoy() override;
  bool IsHasFyber() override;
  bool IsInternetConnected() override;
  bool IsLoadBanner() override;
  bool IsBannerDisplay() override;
  std::shared_ptr<::GameData> GameData() override { return _gameData; }
  void SetGameData(std::shared_ptr<::GameData> value) { _gameData = std::move(value); }

  engine::Task<RequestResult> LoginAsync() override;
  IOrviaUser<::GameData>& GetUser() override { return *_user; }
  DummyUser& User() { return *_user; }
  // Writes "playerdata.json" from the user's coins and high record and the game data.
  void SaveLocalPlayerData() override;
  int GetAdCountDownInfo(const std::string&) override { return kAdCountDown; }
  void ShowOpenAppAd() override;
  engine::Task<RequestResult> ShowVideoRewardAsync(int position, std::string rewardCountDownType,
                                                   std::string placement) override;
  engine::Task<RequestResult> RefreshUserAsync() override;
  // Waits on scaled game time: held while the time scale is 0.
  engine::Task<RequestResult> PushGameData(std::string data) override;
  engine::Task<bool> ShowFyberAsync() override;
  engine::Task<bool> ShowTapJoyAsync() override;
  engine::Task<bool> ShowInterstitialAdAsync() override;
  // Start callback, three seconds of real time, coins set to the sum (0 when negative), end
  // callback, save; true.
  engine::Task<bool> AddCoinAsync(int coin, Action onTransactionStart = {},
                                  Action onTransactionEnd = {}) override;
  // One second, a log line; no callback and no change.
  engine::Task<bool> UseGemAsync(int gem, Action onTransactionStart = {},
                                 Action onTransactionEnd = {}) override;
  engine::Task<bool> AddGemAsync(int gem, Action onTransactionStart = {},
                                 Action onTransactionEnd = {}) override;
  // Start callback, one second, the record set as given (no comparison), end callback, save.
  engine::Task<bool> SetHighRecordAsync(int highRecord, Action onTransactionStart = {},
                                        Action onTransactionEnd = {}) override;
  void ShowBanner(int position) override;
  RewardInterstitialAdRegistration RegisterORewardInterstitialAdEvent(
      Action showPopUp, Action closePopup, Action ShowingAd,
      std::function<void(bool)> receiveAdRewardStatus) override;
  void UnRegisterORewardInterstitialAdEvent(
      const RewardInterstitialAdRegistration& registration) override;
  void HideBanner() override;
  // It has no ad network and no offer walls of its own: the ad network is never ready (the
  // start-up waits its whole budget, as for a network that does not come up), and there is
  // no wall to start.
  bool IsAdNetworkReady() override { return false; }
  void StartOfferWalls() override {}

  void Awake() override;
  // Starts the reachability loop.
  void Start() override;

 private:
  static engine::Task<bool> AddCoin(engine::Ref<DummyOrviaSDK> self, int coin, Action start,
                                    Action end);
  static engine::Task<bool> SetHighRecord(engine::Ref<DummyOrviaSDK> self, int highRecord,
                                          Action start, Action end);
  engine::Task<void> CheckInternetLoop();

  // Present from construction, so the coin and score members always have a user.
  std::unique_ptr<DummyUser> _user;
  std::shared_ptr<::GameData> _gameData;
};

}  // namespace game
