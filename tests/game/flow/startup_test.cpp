// GameManager's start-up over a scripted facade: the three tasks, the start-up panel, the
// game scene, and what follows (the rewarded-interstitial handlers, the app-open ad, the
// reconnection login and the disconnection popup); the faults: a login that raises, an ad
// network that never gets ready, no internet.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/device/ad_network_full_screen.h"
#include "engine/device/device_dispatch.h"
#include "engine/net/http_client.h"
#include "game/boot/shell_panel_hooks.h"
#include "game/shell/busy_scope.h"
#include "game/shell/scenes_controller.h"
#include "game/shell/shell_panels.h"
#include "game/ui/reward_panel.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/offerwall/orvia_fyber_init.h"
#include "services/offerwall/orvia_support_tapjoy.h"
#include "tests/game/flow/menu_fixture.h"

namespace flow_test {
namespace {

using game::GameManager;

class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() {
    game::ShellPanelHooks::Install();
    game::GenericPanels::Register();
    engine::SceneManager::Register("GameScene", [] {
      engine::GameObject::Create("GameSceneMarker");
      game::PanelManager::Create(game::GenericPanels::Ids());
    });
    engine::SceneManager::Register("StartUpScene", [this] { Build(); });
    driver.Host().GetGraphics().SetDrawingEnabled(false);
  }

  // The ad-network provider, its SDK initialised, with an app-open advertisement loaded
  // `after` seconds from now.
  void ReadyAdNetwork(double after) {
    using Orvia::SDK::Ads::OrviaAdModAd;
    auto* ads = engine::GameObject::Create("Orvia Ad Mod")->AddComponent<OrviaAdModAd>();
    OrviaAdModAd::SetIsInstall(true);
    engine::Ref<OrviaAdModAd> held(ads);
    auto load = [held] {
      if (OrviaAdModAd* live = held.Get()) {
        live->appOpenAd = std::make_shared<engine::AppOpenAd>("app-open-1");
      }
    };
    if (after <= 0) {
      load();
    } else {
      engine::DeviceDispatch::PostAfter(after, engine::DeviceTime::Real, load);
    }
  }

  void Build() {
    sdk = engine::GameObject::Create("FakeSdk")->AddComponent<FakeSdk>();
    sdk->GetGameObject().DontDestroyOnLoad();
    if (configure) configure(*sdk);
    engine::GameObject::Create("ScenesController")->AddComponent<Bellmoor::ScenesController>();
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->SetOrviaSDK(sdk);
    game::PanelManager::Create(game::GenericPanels::Ids());
    if (withOfferWalls) {
      Orvia::SDK::Ads::Fyber::OrviaFyberInit::Initialization();
      Orvia::SDK::Ads::Tabjoy::OrviaSupportTapjoy::InitializeOnLoad();
    }
  }
  // Loads the start-up scene; its objects start with the next step.
  void Launch(bool step = true) {
    engine::SceneManager::LoadScene("StartUpScene");
    if (step) driver.Step();
  }
  // A login that answers after a network round trip's worth of frames, as a real one does.
  void SlowLogin(RequestResult result = RequestResult::Success) {
    auto login = std::make_shared<engine::Completion<RequestResult>>();
    configure = [login](FakeSdk& fake) { fake.heldLogin = login; };
    answerLogin = [login, result] { login->TrySetResult(result); };
  }
  bool InGameScene() const { return driver.Find("GameSceneMarker") != nullptr; }
  // Seconds of clock time until the game scene has loaded; -1 past `limit`.
  double RunUntilGameScene(double limit = 30) {
    const double start = driver.Clock().RealSeconds();
    int frames = 0;
    const bool loaded = driver.RunUntil(
        [&] {
          if (answerLogin && ++frames == 30) answerLogin();
          return InGameScene();
        },
        limit);
    if (!loaded) return -1;
    driver.Step();  // the load's completion runs in the frame after the load
    return driver.Clock().RealSeconds() - start;
  }
  bool Visible(const std::string& id) {
    game::PanelManager* panels = game::PanelManager::Instance();
    game::BasePanel* panel = panels ? panels->Find(id) : nullptr;
    return panel && panel->GetGameObject().ActiveInHierarchy();
  }

  test_support::TestDriver driver;
  ProbeSite site;
  std::function<void(FakeSdk&)> configure;
  std::function<void()> answerLogin;
  bool withOfferWalls = true;
  FakeSdk* sdk = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(StartUpTest, ShowsInitPanelRunsTheTasksThenLoadsTheGameScene) {
  Launch();
  EXPECT_TRUE(Visible("InitPanel"));
  EXPECT_EQ(manager->state, GameManager::SceneState::Init);
  const double took = RunUntilGameScene();
  // The ad network never gets ready: its wait takes the whole 15 s budget.
  EXPECT_GT(took, 15.0);
  EXPECT_LT(took, 18.0);
  EXPECT_TRUE(driver.Log().Has("<color=red>AdMob not installed</color>"));
  EXPECT_TRUE(driver.Log().Has("<color=green>Login success</color>"));
  // Online, the login started the offer walls (the scripted account has no Tapjoy key).
  EXPECT_EQ(driver.Log().CountContaining("the account has no Tapjoy key"), 1);
  driver.Step();
  EXPECT_EQ(driver.Find("InitPanel"), nullptr);
  EXPECT_EQ(manager->state, GameManager::SceneState::Main);
  EXPECT_TRUE(manager->IsLogged());
  EXPECT_FALSE(manager->IsOffline());
  EXPECT_EQ(sdk->logins, 1);
  EXPECT_EQ(sdk->banners, std::vector<int>{2});
  EXPECT_EQ(sdk->registrations, 1);
  EXPECT_EQ(sdk->openAppAds, 1);
  EXPECT_TRUE(driver.Log().Has("<color=green>+++++Call Ad Open Login++++++</color>"));
}

TEST_F(StartUpTest, TheStartUpProbesAreSentOnceTheFirstFrameHasBeenDrawn) {
  Launch();  // the first frame: the start-up tasks begin
  engine::HttpClient& http = engine::HttpClient::Instance();
  EXPECT_EQ(http.InFlight(), 0);
  EXPECT_EQ(site.Server().RequestCount(), 0u);
  driver.Step();
  EXPECT_EQ(http.InFlight(), 2);  // the connection check and the ad network's gate
  ASSERT_TRUE(driver.RunUntil([&] { return http.InFlight() == 0; }, 2));
  EXPECT_EQ(site.Server().RequestCount(), 2u);
  EXPECT_FALSE(manager->IsOffline());
}

TEST_F(StartUpTest, WithoutTheMenusHooksTheStartUpRunsWithoutAPanelAndTheSceneStillLoads) {
  game::ShellPanels::Reset();
  Launch();
  EXPECT_FALSE(Visible("InitPanel"));
  EXPECT_TRUE(driver.Log().HasContaining("GameManager: no \"InitPanel\" to show the start-up on"));
  EXPECT_GT(RunUntilGameScene(), 15.0);
  driver.Step();
  EXPECT_EQ(manager->state, GameManager::SceneState::Main);
  EXPECT_TRUE(manager->IsLogged());
  EXPECT_EQ(sdk->openAppAds, 1);
  // A disconnection at the menu has no notice to show; nothing else happens.
  sdk->disconnected.Invoke();
  driver.RunFor(0.5);
  EXPECT_TRUE(manager->IsOffline());
  EXPECT_FALSE(Visible("InternetNotAvailablePopup"));
}

TEST_F(StartUpTest, AnAdNetworkReadyAtOncePausesTwoSecondsOneReadyLaterEndsTheWait) {
  ReadyAdNetwork(0);
  Launch();
  const double atOnce = RunUntilGameScene();
  EXPECT_GT(atOnce, 2.0);
  EXPECT_LT(atOnce, 4.0);
  EXPECT_EQ(driver.Log().CountContaining("AdMob"), 0);

  driver.RestartRuntime();
  driver.Host().GetGraphics().SetDrawingEnabled(false);
  ReadyAdNetwork(3);
  Launch();
  EXPECT_GT(RunUntilGameScene(), 0);
  EXPECT_TRUE(driver.Log().Has("<color=green>AdMob installed</color>"));
}

TEST_F(StartUpTest, OfflineTheAdWaitEndsAtOnceAndTheLoginStillRuns) {
  site.internet = false;
  SlowLogin();
  Launch();
  const double took = RunUntilGameScene();
  EXPECT_GT(took, 0);
  EXPECT_LT(took, 3.0);
  EXPECT_TRUE(manager->IsOffline());
  EXPECT_EQ(sdk->logins, 1);
  EXPECT_TRUE(driver.Log().Has("<color=green>Login success</color>"));
  EXPECT_TRUE(sdk->banners.empty());
  EXPECT_EQ(driver.Log().CountContaining("AdMob"), 0);
  EXPECT_EQ(driver.Log().CountContaining("the account has no Tapjoy key"), 0) << "no wall starts";
}

TEST_F(StartUpTest, WithoutTheOfferWallObjectsTheLoginEndsTenSecondsLaterWithoutSuccess) {
  withOfferWalls = false;
  ReadyAdNetwork(0);
  int successes = 0;
  Launch(false);
  manager->OnLoginSuccess().Add([&] { ++successes; });
  driver.RunFor(9.5);
  EXPECT_FALSE(manager->IsLogged());
  EXPECT_EQ(driver.Log().CountContaining("the offer walls did not start"), 1);
  driver.RunFor(1);
  EXPECT_TRUE(manager->IsLogged());
  EXPECT_FALSE(driver.Log().Has("<color=green>Login success</color>"));
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(sdk->banners.empty());
}

TEST_F(StartUpTest, ALoginThatRaisesCountsAsFailedAndTheStartUpGoesOn) {
  site.internet = false;
  configure = [](FakeSdk& fake) { fake.loginThrows = true; };
  int failures = 0;
  Launch(false);
  manager->OnLoginFail().Add([&] { ++failures; });
  EXPECT_GT(RunUntilGameScene(), 0);
  EXPECT_TRUE(driver.Log().Has("<color=red>Login fail</color>"));
  EXPECT_EQ(driver.Log().CountContaining("the login raised an error: login blew up"), 1);
  EXPECT_TRUE(manager->IsLogged());
  EXPECT_EQ(failures, 1);
}

TEST_F(StartUpTest, ReconnectionLogsInAgainAndADisconnectionAtTheMenuShowsTheNotice) {
  site.internet = false;
  SlowLogin();
  Launch();
  ASSERT_GT(RunUntilGameScene(), 0);
  sdk->connected.Invoke();
  driver.RunFor(0.5);
  EXPECT_EQ(sdk->logins, 2);
  EXPECT_EQ(sdk->banners, std::vector<int>{2});  // online again: the banner comes
  EXPECT_FALSE(manager->IsOffline());

  sdk->disconnected.Invoke();
  driver.RunFor(0.5);
  EXPECT_TRUE(Visible("InternetNotAvailablePopup"));
  game::PanelManager::Instance()->HidePanel("InternetNotAvailablePopup");
  manager->state = GameManager::SceneState::Gameplay;
  driver.RunFor(0.5);
  sdk->disconnected.Invoke();
  driver.RunFor(0.5);
  EXPECT_FALSE(Visible("InternetNotAvailablePopup"));
  EXPECT_TRUE(manager->IsOffline());
}

TEST_F(StartUpTest, ARewardedInterstitialWithGemsShowsTheConfiguredAmount) {
  site.internet = false;
  Launch();
  ASSERT_GT(RunUntilGameScene(), 0);
  sdk->user.money = 10;
  sdk->user.config["rateRewardedInterstitial"] = 5;
  sdk->showingAd();
  EXPECT_TRUE(Visible("InGameLoadingPanel"));
  sdk->user.money = 12;
  sdk->rewardStatus(true);
  driver.RunFor(0.5);
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
  ASSERT_TRUE(Visible("RewardPanel"));
  auto* reward = game::PanelManager::Instance()->Get<game::RewardPanel>("RewardPanel");
  EXPECT_EQ(reward->_rewardAmount->Text(), "x5");

  game::PanelManager::Instance()->HidePanel("RewardPanel");
  driver.RunFor(0.5);
  sdk->showingAd();
  sdk->rewardStatus(false);
  driver.RunFor(0.5);
  EXPECT_TRUE(driver.Log().Has("<color=red>Ad reward fail</color>"));
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
  EXPECT_FALSE(Visible("RewardPanel"));
}

// The rewarded interstitial's outcome ends only the hold that its start of showing took, and
// one still held goes with the game manager.
TEST_F(StartUpTest, ARewardedInterstitialTakesDownOnlyTheOverlayItPutUp) {
  site.internet = false;
  Launch();
  ASSERT_GT(RunUntilGameScene(), 0);
  {
    const game::BusyScope otherFlow = game::BusyScope::Take();
    sdk->rewardStatus(false);  // an outcome without a start of showing
    sdk->showingAd();
    sdk->rewardStatus(false);
    driver.RunFor(0.5);
    EXPECT_TRUE(Visible("InGameLoadingPanel"));
  }
  driver.RunFor(0.5);
  EXPECT_FALSE(Visible("InGameLoadingPanel"));

  sdk->showingAd();  // and no outcome before the game manager goes
  driver.RunFor(0.5);
  EXPECT_TRUE(Visible("InGameLoadingPanel"));
  engine::Destroy(&manager->GetGameObject());
  driver.RunFor(0.5);
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
}

}  // namespace
}  // namespace flow_test
