#pragma once
// The whole game on the test driver's manual clock, from its first scene: the game's own
// registration, the in-process server or the publisher's stand-in server on loopback, the
// internet probe answered by a loopback site, and helpers that play it as a player would
// (press buttons by name, steer the drill with a finger).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/device/ad_network.h"
#include "engine/device/analytics_service.h"
#include "engine/render/camera.h"
#include "game/boot/game_registration.h"
#include "game/play/block.h"
#include "game/play/game_controller.h"
#include "game/play/generator.h"
#include "game/play/run_hooks.h"
#include "game/shell/game_manager.h"
#include "game/shell/internet_checker.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/ads/ads_reward_count_down_popup.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/facade/orvia_support.h"
#include "services/net/orvia_config.h"
#include "services/net/reachability.h"
#include "services/net/server_settings.h"
#include "services/store/data_save.h"
#include "tests/game/flow/menu_fixture.h"
#include "tests/support/driver/frame_pixels.h"
#include "tests/support/play/nearest_rock.h"
#include "tests/support/publisher/publisher_server.h"

namespace flow_test {

enum class Server { InProcess, Publisher };

class FlowTest : public ::testing::Test {
 protected:
  // Frame time of the long waits (start-up, auto-saves): coarser than a frame, as the
  // manual clock allows, to keep the tests quick.
  static constexpr double kCoarse = 1.0 / 20;

  explicit FlowTest(Server server = Server::InProcess) {
    if (server == Server::Publisher) {
      publisher = std::make_unique<test_support::PublisherServer>();
      EXPECT_TRUE(publisher->Start());
      setenv(Orvia::SDK::OrviaConfig::kFakeServerVariable, "0", 1);
      setenv(Orvia::SDK::ServerSettings::kDomainVariable, publisher->Url().c_str(), 1);
    } else {
      setenv(Orvia::SDK::OrviaConfig::kFakeServerVariable, "1", 1);
    }
    Orvia::SDK::ServerSettings::Reload();  // the probe site has read them before
    if (publisher) {
      // The ad network confirms watched rewards to the server, which credits only those.
      publisher->Api().SetRewardNeedsAdNetworkConfirmation(true);
      engine::AdNetworkControl::SetVerificationListener(
          [api = &publisher->Api()](const engine::VerificationNotice& notice) {
            api->ConfirmAdReward(notice.options.UserId);
          });
    }
    // Frames are drawn only for screenshots: drawing is most of a frame's cost headless.
    driver.Host().GetGraphics().SetDrawingEnabled(false);
  }
  ~FlowTest() override {
    unsetenv(Orvia::SDK::OrviaConfig::kFakeServerVariable);
    unsetenv(Orvia::SDK::ServerSettings::kDomainVariable);
    Bellmoor::RunHooks::Reset();
  }

  // The game's registration and its first scene, as the app starts them.
  void Launch() {
    game::RegisterGame();
    engine::SceneManager::LoadScene(game::FirstSceneName());
    driver.Step();
  }
  // Launch, then run until the main menu shows and the app-open advertisement (online) has
  // closed, as a player would wait for it.
  void StartUp() {
    Launch();
    ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel"); }, 40)) << driver.Log().Dump();
    driver.RunFor(0.3);
    ASSERT_TRUE(WaitFor([] { return !engine::AdNetworkControl::Shown(); }, 20));
    driver.RunFor(0.1);
  }
  // Exception lines other than the ad provider's "no adMob record" (the in-process server's
  // account has none, so ads stay off there).
  int UnexpectedExceptions() {
    int count = 0;
    for (const auto& line : driver.Log().Lines()) {
      if (line.level == engine::LogLevel::Exception &&
          line.text.rfind("OrviaAdModAd.Init", 0) != 0) {
        ++count;
      }
    }
    return count;
  }
  // Draws one frame, writes it to `file` in the screenshot folder and returns it.
  engine::PixelImage Shoot(const char* file) {
    engine::PixelImage frame = driver.DrawFrame();
    EXPECT_FALSE(driver.Screenshot(file).empty()) << file;
    return frame;
  }
  // The screen rect of a UI path or an object, or of a part of it (in fractions of its size
  // from its bottom-left corner); an empty rect, with a test failure, when it has none.
  engine::Rect On(const std::string& path, engine::Rect part = {0, 0, 1, 1}) const {
    const auto rect = driver.ScreenRect(path);
    EXPECT_TRUE(rect) << path << " is not on the screen";
    return rect ? test_support::PartOf(*rect, part) : engine::Rect{};
  }
  engine::Rect On(const engine::GameObject* object, engine::Rect part = {0, 0, 1, 1}) const {
    const auto rect = object ? driver.ScreenRect(*object) : std::nullopt;
    EXPECT_TRUE(rect) << (object ? object->Name() : std::string("a missing element"))
                      << " is not on the screen";
    return rect ? test_support::PartOf(*rect, part) : engine::Rect{};
  }
  engine::Rect On(const engine::Component* component, engine::Rect part = {0, 0, 1, 1}) const {
    return On(component ? &component->GetGameObject() : nullptr, part);
  }
  // What a screen must show: at least `share` of an area looks like `look`.
  struct Shows {
    const char* what;
    engine::Rect where;
    test_support::Look look;
    double share;
  };
  void ExpectShows(const engine::PixelImage& frame, std::initializer_list<Shows> parts) const {
    for (const Shows& part : parts) {
      const double got = test_support::LookShare(frame, part.where, part.look);
      EXPECT_GE(got, part.share) << part.what << ": " << got * 100 << " % of it looks "
                                 << test_support::ToString(part.look);
    }
  }
  // An area drawn over with a dim: its mean brightness in `after` is at most `ratio` of that in
  // `before`, and not black.
  static void ExpectDimmed(const engine::PixelImage& before, const engine::PixelImage& after,
                           const engine::Rect& where, double ratio, const char* what) {
    const int was = test_support::Brightness(test_support::MeanColor(before, where));
    const int now = test_support::Brightness(test_support::MeanColor(after, where));
    EXPECT_LE(now, was * ratio) << what << ": brightness " << was << " -> " << now;
    EXPECT_GT(now, 0) << what;
  }
  bool WaitFor(const std::function<bool()>& done, double limit, double dt = kCoarse) {
    return driver.RunUntil(done, limit, dt);
  }

  game::PanelManager* Panels() const { return game::PanelManager::Instance(); }
  bool Visible(const std::string& id) const {
    game::PanelManager* panels = Panels();
    game::BasePanel* panel = panels ? panels->Find(id) : nullptr;
    return panel && panel->GetGameObject().ActiveInHierarchy() && !panel->IsDestroyPending();
  }
  template <class T>
  T* Panel(const std::string& id) const {
    return Panels() ? Panels()->Get<T>(id) : nullptr;
  }
  // Clicks a button and lets the screen settle.
  void Press(const std::string& path, double settle = 0.3) {
    ASSERT_TRUE(driver.Click(path)) << path;
    driver.RunFor(settle);
  }
  // Clicks a button found through its panel's field (names of generic templates may change).
  void Press(engine::Button* button, double settle = 0.3) {
    ASSERT_NE(button, nullptr);
    auto rect = driver.ScreenRect(button->GetGameObject());
    ASSERT_TRUE(rect) << button->GetGameObject().Name();
    driver.ClickAt({rect->x + rect->width / 2, rect->y + rect->height / 2});
    driver.RunFor(settle);
  }
  Bellmoor::GameController* Controller() const { return Bellmoor::GameController::Instance(); }
  game::GameManager* Manager() const { return game::GameManager::Instance(); }
  Orvia::SDK::OrviaUser* Account() const { return Orvia::SDK::OrviaLoginSupport::User(); }
  // The device id the game logged in with.
  std::string DeviceId() const {
    if (!publisher) return {};
    auto logins = publisher->Requests().For("POST /api/v1/user/login");
    if (logins.empty()) return {};
    auto body = nlohmann::json::parse(logins.front().body, nullptr, false);
    return body.is_object() ? body.value("deviceId", std::string()) : std::string();
  }
  std::optional<test_support::PublisherAccount> ServerAccount() const {
    return publisher ? publisher->Api().Account(DeviceId()) : std::nullopt;
  }
  int ExpectedCoins(int score) const {
    return Bellmoor::GameController::EarnedCoins(Controller()->Scale().Scale(), score);
  }

  // Presses start and runs the countdown until play is on.
  void StartRun() {
    Press("MainMenuPanel/StartButton", 0);
    ASSERT_TRUE(driver.RunUntil([this] { return Controller() && Controller()->isPlay; }, 5));
  }
  // Lets the drill dig straight down for `digSeconds`, then steers it into the nearest rock
  // ahead; returns once the run has ended (false when no rock was hit in time).
  bool DigThenHitARock(double digSeconds = 1.5, double limit = 40) {
    driver.RunFor(digSeconds);
    if (!Controller()->isPlay) return true;
    engine::Vec2 finger = ToScreen(Drill()->WorldPosition() + engine::Vec2{0, -2});
    driver.PointerDown(finger, test_support::Pointer::Touch);
    driver.Step();
    double clock = 0;
    while (Controller()->isPlay && clock < limit) {
      const float targetX = NearestRockX().value_or(Drill()->WorldPosition().x);
      const engine::Vec2 goal = ToScreen({targetX, Drill()->WorldPosition().y - 2});
      finger = {finger.x + std::clamp(goal.x - finger.x, -30.0f, 30.0f), goal.y};
      driver.PointerMove(finger, test_support::Pointer::Touch);
      driver.Step();
      clock += test_support::TestDriver::kFrame;
    }
    driver.PointerUp(finger, test_support::Pointer::Touch);
    driver.Step();
    return !Controller()->isPlay;
  }
  // Runs until the game-over panel shows, past its fade-in.
  game::GameOverPanel* RunUntilGameOver() {
    if (!WaitFor([this] { return Visible("GameOver"); }, 10, test_support::TestDriver::kFrame))
      return nullptr;
    driver.RunFor(0.3);
    return Panel<game::GameOverPanel>("GameOver");
  }
  // The reward panel's close, and the reload back to the menu.
  void CloseRewardAndBackToTheMenu() {
    auto* reward = Panel<game::RewardPanel>("RewardPanel");
    ASSERT_NE(reward, nullptr);
    Press(reward->_closeButton.Get(), 0);
    ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel") && !Visible("RewardPanel"); }, 5,
                        test_support::TestDriver::kFrame));
    driver.RunFor(0.3);
  }
  // One whole run from the menu to the menu, claimed plainly; the run's score.
  int PlayAndClaim() {
    StartRun();
    EXPECT_TRUE(DigThenHitARock(0.5));
    const int score = Controller()->score;
    EXPECT_NE(RunUntilGameOver(), nullptr);
    Press("GameOver/ClaimButton");
    EXPECT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 5));
    driver.RunFor(0.3);
    CloseRewardAndBackToTheMenu();
    return score;
  }

  engine::GameObject* Drill() const { return driver.Find("Player"); }
  engine::Vec2 ToScreen(engine::Vec2 world) const {
    return engine::Camera::main()->WorldToScreenPoint(world);
  }
  // The x of the nearest rock below the drill's bit, within 8 world units.
  std::optional<float> NearestRockX() const {
    return test_support::NearestRockX(Drill()->WorldPosition());
  }

  std::unique_ptr<test_support::PublisherServer> publisher;
  test_support::TestDriver driver;
  ProbeSite site;
};

class OnlineFlowTest : public FlowTest {
 protected:
  OnlineFlowTest() : FlowTest(Server::Publisher) {}
};

// Online advertisement flows: the account offers no idle rewarded interstitial, so none
// starts during a flow.
class OnlineAdFlowTest : public OnlineFlowTest {
 protected:
  OnlineAdFlowTest() {
    auto adMob = test_support::PublisherApiSettings{}.adMob;
    adMob["rewardedInterstitialWaiting"] = 0;
    publisher->Api().SetKeyRecord("adMob", adMob);
  }

  // How many analytics events `name` were sent with `parameter` as their first parameter.
  static int SentCount(const std::string& name, const std::string& parameter) {
    int count = 0;
    for (const auto& event : engine::AnalyticsService::Sent()) {
      if (event.name == name && !event.parameters.empty() && event.parameters[0].name == parameter)
        ++count;
    }
    return count;
  }
};

}  // namespace flow_test
