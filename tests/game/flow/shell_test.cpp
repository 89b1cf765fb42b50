// The internet probe (with its time-out) and the scene set-up: the device class of the safe
// area, scene changes by name, the delayed change without an animation holder.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/storage/settings_store.h"
#include "game/shell/internet_checker.h"
#include "game/shell/scenes_controller.h"
#include "game/shell/screen_setup.h"
#include "services/net/reachability.h"
#include "tests/game/flow/menu_fixture.h"

namespace flow_test {
namespace {

using Bellmoor::SettingsGlobal;
using Device = SettingsGlobal::DeviceType;

// Fixture for the probe and scene tests. It holds only the driver and a loopback server, so a test
// that needs a component creates its object itself.
class ShellTest : public ::testing::Test {
 protected:
  // Awaits a probe on the frame loop; nullopt when it has not ended within `limit` seconds.
  std::optional<bool> Probe(double limit = 3) {
    // The task is polled while the driver runs frames, and Result is read only once it is done. An
    // unfinished probe gives nullopt, which equals neither true nor false, so a hang fails either
    // expectation.
    engine::Task<bool> probe = game::InternetChecker::IsConnect();
    if (!driver.RunUntil([&] { return probe.IsDone(); }, limit)) return std::nullopt;
    return probe.Result();
  }
  test_support::TestDriver driver;
  test_support::LoopbackServer site;
};

TEST_F(ShellTest, ProbeCountsConnectionAndHttpErrorsAsNoInternet) {
  test_support::LoopbackAnswer ok, down;
  ok.status = 204;
  down.status = 503;
  site.Handle("GET", "/ok", ok);
  site.Handle("GET", "/down", down);
  struct Case {
    std::string url;
    bool connected;
  };
  // A 204 answer counts as connected. A 503 answer and a connection refused on port 1 both count
  // as no internet.
  for (const Case& c : {Case{site.Url("/ok"), true}, Case{site.Url("/down"), false},
                        Case{"http://127.0.0.1:1/refused", false}}) {
    SCOPED_TRACE(c.url);
    // Must outlive both the probe and the checks below, since its destructor unsets the address at
    // the end of the round.
    ProbeAddress address(c.url);
    EXPECT_EQ(Probe(), c.connected);
    // Check reports only a change from what the caller believed. For /down, believed true gives
    // down = 1 and up = 0, while believed false gives 0 and 0.
    for (bool believed : {true, false}) {
      driver.Log().Clear();
      int up = 0, down = 0;
      engine::Task<void> check = game::InternetChecker::Check(
          believed, [&] { ++up; }, [&] { ++down; });
      ASSERT_TRUE(driver.RunUntil([&] { return check.IsDone(); }, 3));
      EXPECT_EQ(down, believed && !c.connected ? 1 : 0);
      EXPECT_EQ(up, !believed && c.connected ? 1 : 0);
      // The log is cleared each round, so these counts show that a message is written exactly when
      // its callback runs.
      EXPECT_EQ(driver.Log().Count("Internet disconnected"), down);
      EXPECT_EQ(driver.Log().Count("Internet connection available"), up);
    }
  }
}

TEST_F(ShellTest, AProbeThatDoesNotEndWithinTheTimeOutIsNoInternet) {
  EXPECT_EQ(Orvia::SDK::Reachability::TimeoutSeconds(), 10);
  test_support::LoopbackAnswer slow;
  slow.status = 204;
  // Longer than the default 10 s as well as the 2 s set below, so the time-out ends the probe and
  // not the answer.
  slow.delay = std::chrono::milliseconds(20000);
  site.Handle("GET", "/slow", slow);
  ProbeAddress address(site.Url("/slow"));
  Orvia::SDK::Reachability::SetTimeoutSeconds(2);
  const double start = driver.Clock().RealSeconds();
  // The 5 s limit leaves room for the 2 s time-out, so false here means the probe itself gave up.
  EXPECT_EQ(Probe(5), false);
  EXPECT_NEAR(driver.Clock().RealSeconds() - start, 2, 0.1);
  // Zero brings back the default of 10 s, so the short time-out does not carry over to later
  // tests.
  Orvia::SDK::Reachability::SetTimeoutSeconds(0);
  EXPECT_EQ(Orvia::SDK::Reachability::TimeoutSeconds(), 10);
}

TEST(DeviceClass, FromTheShapeOfTheSafeAreaInEitherOrientation) {
  struct Case {
    float w, h;
    Device type;
  };
  // Long side over short side decides: 1.33 and 1.5 are iPad, 1.78 and 1.8 classic, 2.17 modern.
  // The second expectation swaps the sides and must give the same class.
  for (const Case& c :
       {Case{1536, 2048, Device::iPad}, Case{1000, 1500, Device::iPad},
        Case{1080, 1920, Device::iPhoneClassic}, Case{1000, 1800, Device::iPhoneClassic},
        Case{1125, 2436, Device::iPhoneModern}}) {
    EXPECT_EQ(SettingsGlobal::Classify(c.w, c.h), c.type) << c.w << "x" << c.h;
    EXPECT_EQ(SettingsGlobal::Classify(c.h, c.w), c.type) << c.h << "x" << c.w;
  }
}

TEST_F(ShellTest, SettingsInitStoresTheDeviceClassAndCanWipeTheStore) {
  engine::PlayerPrefs::SetInt("highScore", 9);
  engine::Screen::SetSafeArea(engine::Rect{0, 80, 1125, 2436});
  engine::GameObject::Create("SettingsInit")->AddComponent<Bellmoor::SettingsInit>();
  EXPECT_EQ(SettingsGlobal::GetCurrentDeviceType(), Device::iPhoneModern);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("highScore"), 9);

  engine::Screen::SetSafeArea(engine::Rect{0, 0, 1536, 2048});
  // Created inactive so that cleanAllValues is set before the component initialises on SetActive.
  auto* object = engine::GameObject::Create("Wipe", nullptr, false);
  object->AddComponent<Bellmoor::SettingsInit>()->cleanAllValues = true;
  object->SetActive(true);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("highScore"));
  // The default of -1 would show if the wipe came after the store, so the class must be written
  // once the old values are gone.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_deviceType", -1), 0);
  engine::Screen::SetSafeArea(std::nullopt);
}

TEST_F(ShellTest, SceneChangesByNameAndTheirCallbacks) {
  engine::SceneManager::Register("ShellTestScene", [] { engine::GameObject::Create("Marker"); });
  auto* scenes =
      engine::GameObject::Create("ScenesController")->AddComponent<Bellmoor::ScenesController>();
  driver.Step();
  int called = 0;
  // An unknown name is logged and its callback never runs.
  scenes->ChangeScene("NoSuchScene", [&] { ++called; });
  driver.RunFor(0.2);
  EXPECT_EQ(driver.Log().CountContaining("no scene named \"NoSuchScene\""), 1);
  EXPECT_EQ(called, 0);

  scenes->ChangeScene("ShellTestScene", [&] { ++called; });
  // The change does not finish inside the call; the callback comes as later frames run.
  EXPECT_EQ(called, 0);
  driver.RunFor(0.1);
  EXPECT_EQ(called, 1);
  EXPECT_NE(driver.Find("Marker"), nullptr);
  EXPECT_NE(driver.Find("ScenesController"), nullptr);  // kept across the load
}

TEST_F(ShellTest, ADelayedChangeWithoutAnAnimationHolderWarnsAndStillChanges) {
  engine::SceneManager::Register("ShellTestScene", [] { engine::GameObject::Create("Marker"); });
  engine::Resources::RegisterTemplate("SceneOff", [](engine::GameObject&) {});
  auto* scenes =
      engine::GameObject::Create("ScenesController")->AddComponent<Bellmoor::ScenesController>();
  auto* animation = engine::GameObject::Create("AnimationController")
                        ->AddComponent<Bellmoor::AnimationController>();
  animation->animateSceneOn = false;
  animation->animationSceneOff = "SceneOff";
  // No object named AnimationHolder exists in this test, which leads to the warning expected
  // below.
  animation->isSetToAnimationHolder = true;
  driver.Step();
  scenes->ChangeSceneWithDelay("ShellTestScene");
  // Checked before any further frame: the warning and the SceneOff object both come from the call
  // itself.
  EXPECT_EQ(driver.Log().CountContaining("no \"AnimationHolder\""), 1);
  EXPECT_NE(driver.Find("SceneOff"), nullptr);
  // The scene is still unchanged after 0.8 s and changed by 1.0 s, which brackets the delay.
  driver.RunFor(0.8);
  EXPECT_EQ(driver.Find("Marker"), nullptr);
  driver.RunFor(0.2);
  EXPECT_NE(driver.Find("Marker"), nullptr);
}

}  // namespace
}  // namespace flow_test
