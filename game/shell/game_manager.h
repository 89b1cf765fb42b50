#pragma once
// The game's central object, a persistent singleton of the first scene. At start it shows
// "InitPanel" and runs the three start-up tasks side by side (internet probe; login, which
// starts both offer walls when it succeeds online; a wait of at most 15 s for the ad network),
// which the panel awaits in that order; then it loads "GameScene", hides the start-up panel,
// registers the rewarded-interstitial popups and shows an app-open advertisement. It holds the
// services facade, through which every game component reaches the player's currencies, scores and
// skins, logs in again whenever the facade reports that the network came back, and pushes the game
// data on request. When a login, refresh or merge reloads the game data, the drill wears the
// equipped skin it names. The rewarded-interstitial popups themselves (the busy overlay while the
// advertisement shows, the reward panel after it) are RewardInterstitialPopups, which it owns.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "game/shell/currency_type.h"
#include "game/shell/reward_interstitial_popups.h"
#include "game/shell/singleton.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "services/account/request_result.h"

namespace game {

class GameManager : public PersistentSingleton<GameManager> {
 public:
  enum class SceneState : int { Init = 0, Main = 1, Gameplay = 2 };

  // Budget of the ad-network wait, in seconds of unscaled frame time, and the pause when the
  // network is ready at once.
  static constexpr double kAdNetworkBudgetSeconds = 15;
  static constexpr double kAdNetworkReadyPauseSeconds = 2;
  // One-second waits of game time after an error while starting the offer walls.
  static constexpr int kOfferWallErrorWaits = 10;

  // The current stage of the app: Main from the first load of the game scene, Gameplay from
  // the start of a run.
  SceneState state = SceneState::Init;

  // Designer-set: the facade, a component implementing both game-facing interfaces. Held
  // weakly; the accessors give null once it is destroyed.
  template <class Facade>
  void SetOrviaSDK(Facade* facade) {
    _orviaSDK = facade;
    sdk_ = facade;
    if constexpr (std::is_base_of_v<IOrviaAnalytics, Facade>) {
      analytics_ = facade;
    } else {
      analytics_ = nullptr;  // a facade without analytics
    }
  }
  // Designer-set currency assets.
  CurrencyType _gem;
  CurrencyType _coin;
  // Designer-set: the start step runs the start-up sequence. A scene that needs only the
  // facade and the events (a tool or test scene) turns it off.
  bool runStartUp = true;

  // The facade, or null when none is set (or it is gone).
  IOrviaSDK<::GameData>* OrviaSDK() const;
  IOrviaAnalytics* OrviaAnalytics() const;
  const CurrencyType& CoinType() const { return _coin; }
  const CurrencyType& GemType() const { return _gem; }
  engine::Event<>& OnLoginSuccess() { return _onLoginSuccess; }
  engine::Event<>& OnLoginFail() { return _onLoginFail; }
  bool IsLogged() const { return _isLogged; }
  // The reachability state (Orvia::SDK::Reachability) is known to be unreachable: the
  // start-up probe failed or the facade reported the connection lost, and nothing since
  // reported it back.
  bool IsOffline() const;

  // The facade user's values. Without a facade they throw std::logic_error.
  int Coin() const;
  int Gem() const;
  int HighScore() const;
  int LastScore() const;
  int EquippedSkin() const;
  void SetEquippedSkin(int skin);
  const ::GameData::SkinList& SkinInfos() const;
  const ::GameData::SkinMap& SkinMap() const;

  // Hands the facade's game data in its JSON form to the facade; the facade's result. The
  // online facade stores it and arms the account's auto-save, which sends it to the server
  // later; the offline one keeps nothing.
  engine::Task<RequestResult> PushPlayerData();

  void Start() override;
  void OnDestroy() override;

 private:
  IOrviaSDK<::GameData>& Sdk() const;
  void StartLogin();
  engine::Task<void> Await(std::vector<engine::Task<void>> tasks, std::function<void()> done);
  engine::Task<void> CheckInternet();
  engine::Task<void> Login();
  // Online: starts the offer walls through the facade; true when they started or the game
  // is offline. After an error: logged, ten 1 s waits, false.
  engine::Task<bool> StartOfferWalls();
  engine::Task<void> WaitForAdMobInstalled();
  // The facade's answer; false without a facade.
  bool IsAdNetworkReady() const;
  // Registers the rewarded-interstitial popups with the facade, once; without a facade, nothing.
  void RegisterOpenPopupAdReward();
  void ShowOpenAppAd();
  void LoadBanner();
  void OnConnected();
  engine::Task<void> Reconnect();
  void OnDisconnected();
  void WearEquippedSkin();

  engine::Ref<engine::Component> _orviaSDK;
  IOrviaSDK<::GameData>* sdk_ = nullptr;
  IOrviaAnalytics* analytics_ = nullptr;
  engine::Event<> _onLoginSuccess;
  engine::Event<> _onLoginFail;
  bool _isLogged = false;

  int connectedHandle_ = 0;
  int disconnectedHandle_ = 0;
  int reLoadHandle_ = 0;
  RewardInterstitialPopups rewardPopups_{[this]() -> IOrviaSDK<::GameData>& { return Sdk(); },
                                         _gem};
};

}  // namespace game
