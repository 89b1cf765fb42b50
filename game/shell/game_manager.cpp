/*
 * Drives the game from launch to the first scene and stays the way to the services facade
 * afterwards. Start runs StartLogin, whose three tasks are already running when the panel, or
 * Await in its place, waits for them; the completion then changes the scene, and the scene
 * callback does the steps that need it loaded. Later network events come back through OnConnected,
 * which runs the same Login again. Accessors go through Sdk(), which throws without a facade,
 * while code that can do without one asks OrviaSDK() and tests for null. Callbacks hold the
 * manager weakly because they can fire after it is gone.
 */
#include "game/shell/game_manager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/shell/drill_skin_hook.h"
#include "game/shell/internet_checker.h"
#include "game/shell/scenes_controller.h"
#include "game/shell/shell_panels.h"
#include "game/shell/shop_assets.h"
#include "services/net/reachability.h"

namespace game {

namespace {

constexpr int kBannerBottom = 2;  // OrviaBannerPosition BOTTOM

}  // namespace

// sdk_ is a raw pointer that does not notice the component's destruction, so the weak reference
// stored beside it is tested first; returning sdk_ alone could hand out a dangling pointer.
IOrviaSDK<::GameData>* GameManager::OrviaSDK() const {
  return _orviaSDK ? sdk_ : nullptr;
}

IOrviaAnalytics* GameManager::OrviaAnalytics() const {
  return _orviaSDK ? analytics_ : nullptr;
}

IOrviaSDK<::GameData>& GameManager::Sdk() const {
  IOrviaSDK<::GameData>* sdk = OrviaSDK();
  if (!sdk) throw std::logic_error("GameManager: no services facade is set");
  return *sdk;
}

int GameManager::Coin() const {
  return Sdk().GetUser().Coin();
}
// The gem balance is what the user record calls Money.
int GameManager::Gem() const {
  return Sdk().GetUser().Money();
}
int GameManager::HighScore() const {
  return Sdk().GetUser().HighRecord();
}
int GameManager::LastScore() const {
  return Sdk().GameData()->lastScore;
}
int GameManager::EquippedSkin() const {
  return Sdk().GameData()->equippedSkin;
}
// Changes only the field in the game data. It calls neither WearEquippedSkin nor PushPlayerData,
// so the drill's look and the stored copy do not follow by themselves.
void GameManager::SetEquippedSkin(int skin) {
  Sdk().GameData()->equippedSkin = skin;
}
const ::GameData::SkinList& GameManager::SkinInfos() const {
  return Sdk().GameData()->SkinInfos();
}
const ::GameData::SkinMap& GameManager::SkinMap() const {
  return Sdk().GameData()->SkinDict();
}

// An index outside the list falls back to the first skin: with five skins, 3 wears skins[3], while
// 7 or -1 wears skins[0]. An empty list changes nothing. Errors end here in the log, as this runs
// as an event listener; a missing facade arrives as the logic_error of Sdk().
void GameManager::WearEquippedSkin() {
  try {
    const std::vector<SkinSO>& skins = ShopAssets::Get().Skins();
    const int index = EquippedSkin();
    const bool known = index >= 0 && static_cast<size_t>(index) < skins.size();
    if (!skins.empty()) DrillSkinHook::Wear(skins[known ? static_cast<size_t>(index) : 0]);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameManager: the equipped skin: ") + e.what());
  }
}

// The JSON text is made before the facade is called, so changes to the game data during the push
// are not in it.
engine::Task<RequestResult> GameManager::PushPlayerData() {
  IOrviaSDK<::GameData>& sdk = Sdk();
  co_return co_await sdk.PushGameData(sdk.GameData()->ToJsonText());
}

bool GameManager::IsAdNetworkReady() const {
  IOrviaSDK<::GameData>* sdk = OrviaSDK();
  return sdk && sdk->IsAdNetworkReady();
}

void GameManager::Start() {
  if (runStartUp) StartLogin();
  if (IOrviaSDK<::GameData>* sdk = OrviaSDK()) {
    engine::Ref<GameManager> self = this;
    // The events can outlive this object, hence the weak reference tested in each listener. The
    // handles are kept for OnDestroy, where 0 means nothing was registered.
    connectedHandle_ = sdk->onInternetConnected().Add([self] {
      if (GameManager* manager = self.Get()) manager->OnConnected();
    });
    disconnectedHandle_ = sdk->onInternetDisconnected().Add([self] {
      if (GameManager* manager = self.Get()) manager->OnDisconnected();
    });
    reLoadHandle_ = sdk->GetUser().onReLoadGameData().Add([self] {
      if (GameManager* manager = self.Get()) manager->WearEquippedSkin();
    });
  }
}

void GameManager::OnDestroy() {
  if (IsDuplicate()) return;
  // When the facade is destroyed first there is nothing left to ask for removal; a listener that
  // stays behind finds its weak reference empty and does nothing.
  IOrviaSDK<::GameData>* sdk = OrviaSDK();
  if (!sdk) return;
  if (connectedHandle_) sdk->onInternetConnected().Remove(connectedHandle_);
  if (disconnectedHandle_) sdk->onInternetDisconnected().Remove(disconnectedHandle_);
  if (reLoadHandle_) sdk->GetUser().onReLoadGameData().Remove(reLoadHandle_);
  rewardPopups_.Unregister(*sdk);
}

void GameManager::StartLogin() {
  ShellPanels& shown = ShellPanels::Get();
  ShellPanels::StartUp startUp;
  if (shown.showStartUp) startUp = shown.showStartUp();
  // Creating the tasks starts them: they run side by side up to their first waits.
  std::vector<engine::Task<void>> tasks;
  tasks.push_back(Own(CheckInternet()));
  tasks.push_back(Own(Login()));
  tasks.push_back(Own(WaitForAdMobInstalled()));

  engine::Ref<GameManager> self = this;
  // The hide action is copied into the callback because startUp is a local that is gone by the
  // time the scene has loaded.
  auto sceneLoaded = [self, hide = startUp.hide] {
    GameManager* manager = self.Get();
    if (!manager) return;
    if (hide) hide();
    manager->RegisterOpenPopupAdReward();
    manager->ShowOpenAppAd();
  };
  // Takes no login result, so the game scene is loaded after a failed login too.
  auto completion = [sceneLoaded] {
    if (auto* scenes = Bellmoor::ScenesController::Instance()) {
      scenes->ChangeMainScene(sceneLoaded);
    } else {
      engine::Log::Error("GameManager: no ScenesController; the game scene cannot be loaded");
    }
  };
  if (startUp.startLoading) {
    startUp.startLoading(std::move(tasks), completion);
  } else {
    engine::Log::Error("GameManager: no \"InitPanel\" to show the start-up on");
    StartCoroutine(Await(std::move(tasks), completion));
  }
}

// Waiting in turn costs the longest task, not the sum, because they already run: tasks of 2, 5 and
// 3 seconds are through after about 5. Each has its own try block, so one failure skips neither
// the later tasks nor done. The parameters are taken by value to live in the coroutine as long as
// it waits.
engine::Task<void> GameManager::Await(std::vector<engine::Task<void>> tasks,
                                      std::function<void()> done) {
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      engine::Log::Error("GameManager: a start-up task failed: " +
                         engine::DescribeError(std::current_exception()));
    }
  }
  if (done) done();
}

bool GameManager::IsOffline() const {
  return Orvia::SDK::Reachability::Current().IsDisconnected();
}

engine::Task<void> GameManager::CheckInternet() {
  co_await Orvia::SDK::Reachability::Update();
}

// _isLogged tells that a login run has ended, whatever its result; the result itself is told by
// the two events. Both try blocks exist so that the last line is reached after an error as well.
engine::Task<void> GameManager::Login() {
  _isLogged = false;
  RequestResult result = RequestResult::Fail;
  try {
    result = co_await Sdk().LoginAsync();
  } catch (...) {
    engine::Log::Error("GameManager: the login raised an error: " +
                       engine::DescribeError(std::current_exception()));
    result = RequestResult::Fail;
  }
  try {
    // There are three outcomes: a failed login raises the fail event, a login with its offer walls
    // started loads the banner and raises the success event, and a login whose offer walls failed
    // raises neither.
    if (result != RequestResult::Success) {
      engine::Log::Info("<color=red>Login fail</color>");
      _onLoginFail.Invoke();
    } else if (co_await StartOfferWalls()) {
      engine::Log::Info("<color=green>Login success</color>");
      LoadBanner();
      _onLoginSuccess.Invoke();
    }
  } catch (...) {
    engine::Log::Error("GameManager: after the login: " +
                       engine::DescribeError(std::current_exception()));
  }
  _isLogged = true;
}

engine::Task<bool> GameManager::StartOfferWalls() {
  // Offline counts as success, so the success event is still raised; LoadBanner makes its own
  // offline test.
  if (IsOffline()) co_return true;
  try {
    Sdk().StartOfferWalls();
    co_return true;
  } catch (const std::exception& error) {
    // A handler cannot contain co_await, so the error is only logged here and the waits follow
    // after the block.
    engine::Log::Error(std::string("GameManager: the offer walls did not start: ") + error.what());
  }
  // The login run then ends without its success effects, after ten seconds of game time.
  for (int i = 0; i < kOfferWallErrorWaits; ++i)
    co_await engine::Delay(1, engine::TimeKind::Scaled);
  co_return false;
}

engine::Task<void> GameManager::WaitForAdMobInstalled() {
  if (!co_await InternetChecker::IsConnect()) co_return;
  double elapsed = 0;
  for (;;) {
    // Only the first pass can end here, since nothing suspends between the failed test below and
    // this one. Readiness at once earns the pause; readiness after a frame returns directly.
    if (IsAdNetworkReady()) {
      co_await engine::Delay(kAdNetworkReadyPauseSeconds, engine::TimeKind::Scaled);
      co_return;
    }
    co_await engine::NextFrame();
    if (IsAdNetworkReady()) {
      engine::Log::Info("<color=green>AdMob installed</color>");
      co_return;
    }
    elapsed += engine::Time::UnscaledDeltaTime();
    // The limit itself still passes: with frames of 0.5 s the sum is 15.0 after 30 frames and the
    // wait ends on the 31st, at 15.5.
    if (elapsed > kAdNetworkBudgetSeconds) {
      engine::Log::Info("<color=red>AdMob not installed</color>");
      co_return;
    }
  }
}

void GameManager::RegisterOpenPopupAdReward() {
  if (IOrviaSDK<::GameData>* sdk = OrviaSDK()) rewardPopups_.Register(*sdk, this);
}

// A missing facade and an error of the advertisement both end in the log, so the scene callback
// that calls this is not interrupted.
void GameManager::ShowOpenAppAd() {
  engine::Log::Info("<color=green>+++++Call Ad Open Login++++++</color>");
  try {
    Sdk().ShowOpenAppAd();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameManager: the app-open advertisement: ") + e.what());
  }
}

// An error from the facade goes up to Login, which logs it and then does not raise the success
// event.
void GameManager::LoadBanner() {
  if (!IsOffline()) Sdk().ShowBanner(kBannerBottom);
}

// The facade's events come from the reachability state, where reporting them again changes
// nothing; a facade with events of its own has them recorded there.
void GameManager::OnConnected() {
  // Must come before the login: StartOfferWalls and LoadBanner ask IsOffline and would skip their
  // work on the old state.
  Orvia::SDK::Reachability::Current().Report(true);
  StartCoroutine(Reconnect());
}

engine::Task<void> GameManager::Reconnect() {
  co_await Own(Login());
}

void GameManager::OnDisconnected() {
  Orvia::SDK::Reachability::Current().Report(false);
  // The loss is recorded in each state, but the popup belongs to Main; during start-up or a run
  // nothing is shown.
  if (state != SceneState::Main) return;
  if (const auto& showPanel = ShellPanels::Get().showPanel) showPanel("InternetNotAvailablePopup");
}

}  // namespace game
