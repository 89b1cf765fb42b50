#pragma once
// The seam between the game and the services: the game's view of the services
// (IOrviaSDK), of the signed-in user (IOrviaUser) and of event logging (IOrviaAnalytics).
// The game's facades implement them; every other part of the game reaches the services
// through these types only. Main thread only.
//
// Asynchronous members return an engine::Task that starts at once; implementations are
// coroutines, so they take their arguments by value. Listener arguments may be empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "services/account/orvia_event.h"
#include "services/account/request_result.h"

namespace engine {
// One typed parameter of the analytics service (a name with an integer, floating-point or
// text value), declared by the analytics stand-in.
struct AnalyticsParameter;
}  // namespace engine

// The listeners one RegisterORewardInterstitialAdEvent added, for the matching removal.
// A handle of 0 stands for a listener that was absent. `provider` is the one that took the
// listeners (handles are per provider), so that the removal goes to it also after another
// provider has been installed; implementations without providers leave it empty.
struct RewardInterstitialAdRegistration {
  int showPopUp = 0;
  int closePopup = 0;
  int showingAd = 0;
  int receiveAdRewardStatus = 0;
  std::weak_ptr<void> provider;
};

template <class TGameData>
class IOrviaUser {
 public:
  virtual ~IOrviaUser() = default;

  // Each carries the new value.
  virtual OrviaEvent<int> onChangeCoin() = 0;
  virtual OrviaEvent<int> onChangeMoney() = 0;
  virtual OrviaEvent<int> onChangeHighRecord() = 0;

  virtual int Money() = 0;  // gems
  virtual int Coin() = 0;
  virtual void SetCoin(int value) = 0;
  virtual int HighRecord() = 0;  // best score
  virtual void SetHighRecord(int value) = 0;
  virtual int LevelMapCurrent() = 0;
  virtual void SetLevelMapCurrent(int value) = 0;
  // The game's own data. The record is shared: changes the game makes to it are seen by
  // every later reader and are what the next save sends.
  virtual std::shared_ptr<TGameData> GameData() = 0;
  virtual void SetGameData(std::shared_ptr<TGameData> value) = 0;

  // Writes the local save.
  virtual void SaveLocalUser() = 0;
  // Loads the local save and binds the account; returns this same user.
  virtual IOrviaUser& LoadUser() = 0;

  // One entry of the server-supplied game configuration converted to T; T's default when
  // there is no such entry, and also (logged) when it does not convert. A number goes
  // through the range-checked conversion: a fraction, a text, a boolean, null or a value
  // outside T's range gives the default.
  template <class T>
  T GetConfig(const std::string& configName) {
    std::optional<nlohmann::ordered_json> entry = GetConfigEntry(configName);
    if (!entry) return T{};
    const std::string what = "Game config \"" + configName + "\"";
    if constexpr (std::is_arithmetic_v<T>) {
      return engine::JsonNumberOr<T>(*entry, T{}, what);
    } else {
      try {
        return entry->template get<T>();
      } catch (const nlohmann::json::exception& e) {
        engine::Log::Error(what + ": " + e.what());
        return T{};
      }
    }
  }

  // Stores the game data text locally and arms the account's auto-save, which sends it to
  // the server later; Success means stored, not yet sent.
  virtual engine::Task<RequestResult> SaveDataAsync(std::string data) = 0;

  // Raised when a login, refresh or merge has replaced the content of the record GameData()
  // returns, which then holds the account's new data: whatever the game took from it (skin
  // records, the equipped skin) is to be taken again. A user whose game data changes only
  // through the game never raises it.
  OrviaEvent<> onReLoadGameData() { return OrviaEvent<>(reLoadGameData_); }

 protected:
  // The raw entry behind GetConfig (a null entry included); none when the configuration has
  // no such entry (a failure to read the configuration is the implementation's to log or
  // raise).
  virtual std::optional<nlohmann::ordered_json> GetConfigEntry(const std::string& configName) = 0;
  void RaiseReLoadGameData() const { reLoadGameData_.Invoke(); }

 private:
  engine::Event<> reLoadGameData_;
};

template <class TGameData>
class IOrviaSDK {
 public:
  using Action = std::function<void()>;

  virtual ~IOrviaSDK() = default;

  virtual OrviaEvent<> onInternetConnected() = 0;
  virtual OrviaEvent<> onInternetDisconnected() = 0;

  virtual int Coin() = 0;
  virtual int Gem() = 0;  // the account's money
  virtual int HighScore() = 0;
  virtual bool IsLoggeds() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual bool IsHasTapJoy() = 0;
  virtual bool IsHasFyber() = 0;
  virtual bool IsInternetConnected() = 0;
  virtual bool IsLoadBanner() = 0;
  virtual bool IsBannerDisplay() = 0;
  // Never empty once a user exists.
  virtual std::shared_ptr<TGameData> GameData() = 0;

  // Success when the server accepted the login, Fail otherwise.
  virtual engine::Task<RequestResult> LoginAsync() = 0;
  // The user adapter the facade holds (and owns).
  virtual IOrviaUser<TGameData>& GetUser() = 0;
  // Writes the local save at once.
  virtual void SaveLocalPlayerData() = 0;
  // Seconds before the rewarded offer of that cooldown type may be used again; 0 or below
  // means available.
  virtual int GetAdCountDownInfo(const std::string& countdownType) = 0;
  virtual void ShowOpenAppAd() = 0;
  // `position` is a RewardAdsPosition. Success when the advertisement was watched and the
  // server credited the reward.
  virtual engine::Task<RequestResult> ShowVideoRewardAsync(int position,
                                                           std::string rewardCountDownType,
                                                           std::string placement) = 0;
  virtual engine::Task<RequestResult> RefreshUserAsync() = 0;
  // `data` is the JSON text of the game data, stored as the user's SaveDataAsync stores it:
  // Success means taken, not that the server holds it yet.
  virtual engine::Task<RequestResult> PushGameData(std::string data) = 0;
  virtual engine::Task<bool> ShowFyberAsync() = 0;
  virtual engine::Task<bool> ShowTapJoyAsync() = 0;
  virtual engine::Task<bool> ShowInterstitialAdAsync() = 0;
  // Money operations: onTransactionStart before the operation, onTransactionEnd after it
  // completes; true on success.
  virtual engine::Task<bool> AddCoinAsync(int coin, Action onTransactionStart = {},
                                          Action onTransactionEnd = {}) = 0;
  virtual engine::Task<bool> UseGemAsync(int gem, Action onTransactionStart = {},
                                         Action onTransactionEnd = {}) = 0;
  virtual engine::Task<bool> AddGemAsync(int gem, Action onTransactionStart = {},
                                         Action onTransactionEnd = {}) = 0;
  virtual engine::Task<bool> SetHighRecordAsync(int highRecord, Action onTransactionStart = {},
                                                Action onTransactionEnd = {}) = 0;
  // `position` is an OrviaBannerPosition.
  virtual void ShowBanner(int position) = 0;
  // Adds the listeners of the idle rewarded-interstitial flow; pass the result to
  // UnRegisterORewardInterstitialAdEvent to remove them again.
  virtual RewardInterstitialAdRegistration RegisterORewardInterstitialAdEvent(
      Action showPopUp, Action closePopup, Action ShowingAd,
      std::function<void(bool)> receiveAdRewardStatus) = 0;
  virtual void UnRegisterORewardInterstitialAdEvent(
      const RewardInterstitialAdRegistration& registration) = 0;
  virtual void HideBanner() = 0;

  // Start-up steps the game takes through the facade, so that it never reaches the ad
  // network or the offer walls itself.
  // The ad network can show an app-open advertisement: the start-up waits for this.
  virtual bool IsAdNetworkReady() = 0;
  // Starts the offer walls; the game calls it after each successful login while online.
  // Raises when a wall cannot be started.
  virtual void StartOfferWalls() = 0;
};

class IOrviaAnalytics {
 public:
  virtual ~IOrviaAnalytics() = default;

  // Each sends one event of that name with the given parameter(s).
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        const std::string& parameterValue) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        int parameterValue) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        std::int64_t parameterValue) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameterName,
                        double parameterValue) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<engine::AnalyticsParameter>& parameters) = 0;
};
