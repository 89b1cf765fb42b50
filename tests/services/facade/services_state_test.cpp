// The services' process-wide state belongs to the runtime: a new runtime starts every part of
// it from its defaults, and state read before the first scene is the state the load-time
// hooks and the scenes see.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "services/account/game_data.h"
#include "services/account/orvia_core.h"
#include "services/account/orvia_login_support.h"
#include "services/ads/ads_reward_count_down_popup.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/ads/orvia_ads_base.h"
#include "services/ads/orvia_ads_null.h"
#include "services/analytics/orvia_fire_base_init.h"
#include "services/facade/orvia_support.h"
#include "services/facade/services_load_hooks.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/offerwall/orvia_support_tapjoy.h"
#include "services/store/data_save.h"
#include "tests/services/ads/test_ad_provider.h"
#include "tests/support/driver/test_driver.h"

namespace {

using ads_test::TestAdProvider;
using Orvia::SDK::DataSave;
using Orvia::SDK::OrviaConfig;
using Orvia::SDK::OrviaHttpSupport;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::Ads::AdsRewardCountDownPopup;
using Orvia::SDK::Ads::OrviaAdModAd;
using Orvia::SDK::Ads::OrviaAdsBase;
using Orvia::SDK::Ads::OrviaFireBaseInit;
using Orvia::SDK::Ads::OrviaSupport;
using Orvia::SDK::Ads::Tabjoy::OrviaSupportTapjoy;

// Reaches DataSave in two ways: through SetKey in the first test and through the environment
// variable in the second.
constexpr const char* kOtherKey = "0123456789abcdef";

// Signs in on the in-process server, so the sign-in state is that of a player.
void SignIn(test_support::TestDriver& driver) {
  // The server is chosen before the core object is created and before the login that uses it.
  OrviaConfig::Instance().isFakeServer = true;
  Orvia::SDK::OrviaCore::RegisterTemplates();
  engine::Instantiate(Orvia::SDK::OrviaCore::kTemplateName)->DontDestroyOnLoad();
  const auto login = OrviaLoginSupport::LoginAsync();
  ASSERT_TRUE(driver.RunUntil([&] { return login.IsDone(); }, 10));
  // A fatal failure here leaves only this helper and the caller goes on, which is why the caller
  // asserts on the user and the token itself.
  ASSERT_TRUE(login.Result() && login.Result()->isSuccess);
}

TEST(ServicesStateTest, ANewRuntimeStartsTheServicesFromACleanSlate) {
  test_support::TestDriver driver;
  SignIn(driver);
  ASSERT_NE(OrviaLoginSupport::User(), nullptr);
  ASSERT_FALSE(OrviaHttpSupport::Token().empty());
  OrviaConfig::Instance().isDebugMode = true;
  DataSave::SetKey(kOtherKey);
  // Held in memory only, so finding it after the restart would mean that the old store was still
  // in use.
  DataSave::SetString("unsaved", "1");  // never written to the settings file
  auto* provider = engine::GameObject::Create("Ads")->AddComponent<TestAdProvider>();
  OrviaSupport::SetOrviaAds(std::static_pointer_cast<TestAdProvider>(provider->shared_from_this()));
  OrviaAdModAd::SetIsInstall(true);
  // Like the other values set here, 8 differs from the default of 120 checked below; a setting
  // equal to its default could not show a reset.
  OrviaAdsBase::SetShowTimeoutForTests(8);
  AdsRewardCountDownPopup::SetCountDownTime(2);
  AdsRewardCountDownPopup::OnOpen().Add([] {});
  OrviaSupportTapjoy::TapJopyOnConnectSuccess() = [] {};
  OrviaFireBaseInit::AddNotProcessEvent({"open_shop", std::nullopt, {}});
  int muteEvents = 0;
  // Captures a local by reference, so a listener that outlived its runtime could be called after
  // the variable is gone.
  GameData::onMuteMusicChanged().Add([&muteEvents](bool) { ++muteEvents; });

  // Everything above changes state and everything below expects defaults, with nothing reset by
  // hand in between.
  driver.RestartRuntime();

  EXPECT_EQ(OrviaLoginSupport::User(), nullptr);
  EXPECT_FALSE(OrviaLoginSupport::IsLoggeds());
  EXPECT_EQ(OrviaLoginSupport::adMode(), Orvia::SDK::AdMode::IronSource);
  EXPECT_TRUE(OrviaHttpSupport::Token().empty());
  // This question tells the two transports apart: the network one answers true and the in-process
  // server false.
  EXPECT_TRUE(OrviaHttpSupport::Transport().UsesAccessToken()) << "the network transport";
  EXPECT_FALSE(OrviaConfig::Instance().isDebugMode);
  // The second argument is the fallback, returned because the key is no longer there.
  EXPECT_EQ(DataSave::GetString("unsaved", "none"), "none");
  // The cast gives a null pointer for any unrelated provider, so this proves which kind is in
  // place after the component was dropped.
  EXPECT_TRUE(dynamic_cast<Orvia::SDK::Ads::OrviaAdsNull*>(&OrviaSupport::orviaAds()));
  EXPECT_FALSE(OrviaAdModAd::IsInstall());
  EXPECT_EQ(OrviaAdsBase::ShowTimeoutSeconds(), 120);
  EXPECT_EQ(AdsRewardCountDownPopup::CountDownTime(), 6);
  EXPECT_TRUE(AdsRewardCountDownPopup::OnOpen().Empty());
  EXPECT_FALSE(OrviaSupportTapjoy::TapJopyOnConnectSuccess());
  EXPECT_TRUE(OrviaFireBaseInit::notProcessedEventNames().empty());
  // Changes the setting in the new runtime; a listener that had survived would raise the counter
  // from 0.
  GameData::SetIsMuteMusic(true);
  EXPECT_EQ(muteEvents, 0) << "the listener went with its runtime";
}

TEST(ServicesStateTest, StateSetBeforeTheFirstSceneIsWhatTheLoadTimeHooksSee) {
  test_support::TestDriver driver;
  driver.Host().GetGraphics().SetDrawingEnabled(false);
  // Has to come before the first use of DataSave, because the variable is read then and not again.
  setenv(DataSave::kKeyVariable, kOtherKey, 1);
  OrviaConfig::Instance().isFakeServer = true;  // read before any hook, as the game does
  DataSave::SetString("early", "1");
  unsetenv(DataSave::kKeyVariable);  // the key was read on first use

  // Added only after the state above was set, so the hooks must work with that state instead of
  // starting over.
  Orvia::SDK::AddServicesLoadHooks(driver.Runtime());
  engine::SceneManager::Register("Start", [] {});
  engine::SceneManager::LoadScene("Start");
  // The step carries out the scene load, and with it the hooks, before anything is checked.
  driver.Step();
  ASSERT_NE(Orvia::SDK::OrviaCore::Instance.Get(), nullptr);
  // The choice made before any hook ran decided which transport was installed.
  EXPECT_FALSE(OrviaHttpSupport::Transport().UsesAccessToken()) << "the in-process server";
  EXPECT_EQ(DataSave::GetString("early"), "1");
  // Drops the loaded values, so the next read has to load the store again. Without this, the "1"
  // could come from memory and would say nothing about the key.
  DataSave::Unload();
  EXPECT_EQ(DataSave::GetString("early"), "1") << "still read under the configured key";
  engine::SceneManager::Register("Start", {});
}

}  // namespace
