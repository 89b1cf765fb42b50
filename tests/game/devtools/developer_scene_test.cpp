// The developer scene itself: every button of the panel on the screen, the picture a
// developer sees (kept as docs/devtools.png) with its native ad filled in, the button that
// opens the older screens' scene (or says clearly that it is missing), and the player's
// menus, pressed through, never leading there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/pixel_image.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_query.h"
#include "tests/game/devtools/developer_fixture.h"

namespace devtools_test {
namespace {

const std::vector<std::string>& PanelButtons() {
  static const std::vector<std::string> buttons = {"Login",
                                                   "ShowVideo",
                                                   "ShowUser",
                                                   "ReceivedReward",
                                                   "GetData",
                                                   "SetData",
                                                   "GetAdsId",
                                                   "ShowToken",
                                                   "ShowBanner",
                                                   "ShowInterstitial",
                                                   "HideBanner",
                                                   "ShowNativeAd",
                                                   "SendEvent",
                                                   "FyberShow",
                                                   "TapjoyLogin",
                                                   "TapjoyShowOfferWall",
                                                   "NotificationTest",
                                                   "ClassicScene"};
  return buttons;
}

TEST_F(DeveloperSceneTest, EveryButtonIsOnTheScreenWithoutOverlapping) {
  OpenAndLogIn();
  std::vector<engine::Rect> rects;
  for (const std::string& caption : PanelButtons()) {
    const auto rect = driver.ScreenRect(caption + "Button");
    ASSERT_TRUE(rect) << caption;
    EXPECT_GE(rect->x, 0) << caption;
    EXPECT_GE(rect->y, 0) << caption;
    EXPECT_LE(rect->x + rect->width, engine::kDefaultWindowWidth) << caption;
    EXPECT_LE(rect->y + rect->height, engine::kDefaultWindowHeight) << caption;
    for (const engine::Rect& other : rects) {
      const bool apart = rect->x >= other.x + other.width || other.x >= rect->x + rect->width ||
                         rect->y >= other.y + other.height || other.y >= rect->y + rect->height;
      EXPECT_TRUE(apart) << caption;
    }
    rects.push_back(*rect);
  }
}

// Pixels of `frame` inside `rect` (output pixels) that differ from `before` by more than a
// little in some channel.
int Changed(const engine::PixelImage& before, const engine::PixelImage& frame, engine::Rect rect) {
  int changed = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
      const engine::Rgba8 p = before.At(x, y), q = frame.At(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30) ++changed;
    }
  }
  return changed;
}

TEST_F(DeveloperSceneTest, ThePanelLooksAsDesignedAndShowsTheNativeAdWhenAsked) {
  OpenAndLogIn();
  driver.Host().GetGraphics().SetDrawingEnabled(true);
  driver.Step();
  const engine::PixelImage before = driver.Host().Backend().ReadPixels();
  ASSERT_EQ(before.Width(), engine::kDefaultWindowWidth);

  // The dark background at the left edge, half-way down.
  const engine::Rgba8 edge = before.At(3, before.Height() / 2);
  EXPECT_NEAR(edge.r, 33, 6);
  EXPECT_NEAR(edge.g, 36, 6);
  EXPECT_NEAR(edge.b, 48, 6);
  // A blue service button and the orange scene button, sampled beside their captions.
  const auto login = engine::UiQuery::PixelRect("LoginButton");
  ASSERT_TRUE(login);
  const engine::Rgba8 blue =
      before.At(static_cast<int>(login->x + 6), static_cast<int>(login->y + login->height * 0.4f));
  EXPECT_GT(blue.b, blue.r + 60);
  const auto classic = engine::UiQuery::PixelRect("ClassicSceneButton");
  ASSERT_TRUE(classic);
  const engine::Rgba8 orange = before.At(static_cast<int>(classic->x + 6),
                                         static_cast<int>(classic->y + classic->height * 0.4f));
  EXPECT_GT(orange.r, orange.b + 80);
  EXPECT_GT(orange.r, orange.g);

  const auto area = engine::UiQuery::PixelRect("NativeAdArea");
  ASSERT_TRUE(area);
  Press("ShowNativeAd");
  ASSERT_TRUE(WaitFor([this] { return Ads()->orviaAdmobNative.Get()->NativeAd() != nullptr; }, 5));
  driver.RunFor(0.2);
  const engine::PixelImage after = driver.Host().Backend().ReadPixels();
  EXPECT_GT(Changed(before, after, *area), static_cast<int>(area->width * area->height / 4))
      << "the native ad's card fills its area";
  EXPECT_FALSE(driver.Screenshot("devtools.png").empty());
  driver.Host().GetGraphics().SetDrawingEnabled(false);
}

TEST_F(DeveloperSceneTest, TheClassicSceneButtonOpensTheOlderScreens) {
  OpenAndLogIn();
  Press("ClassicScene");
  ASSERT_TRUE(WaitFor(
      [] { return engine::SceneManager::GetActiveScene()->Name() == game::kClassicSceneName; }, 2));
  driver.RunFor(1);
  EXPECT_EQ(driver.Find("DeveloperPanel"), nullptr);
  EXPECT_EQ(UnexpectedExceptions(), 0) << driver.Log().Dump();
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}

TEST_F(DeveloperSceneTest, WithoutTheClassicSceneTheButtonSaysSoAndNothingChanges) {
  // Only the developer scene: the older screens' scene is not registered (an earlier test
  // in this process may have registered it).
  engine::SceneManager::Register(game::kClassicSceneName, {});
  game::RegisterDeveloperScene();
  engine::SceneManager::LoadScene(game::kDeveloperSceneName);
  driver.Step();
  ASSERT_FALSE(engine::SceneManager::IsRegistered(game::kClassicSceneName));
  Press("ClassicScene");
  driver.RunFor(0.2);
  EXPECT_EQ(driver.Log().Count(engine::LogLevel::Error,
                               "DeveloperPanel: the scene \"ClassicScene\" is not registered; "
                               "there is nothing to open"),
            1)
      << driver.Log().Dump();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), game::kDeveloperSceneName);
  EXPECT_NE(driver.Find("DeveloperPanel"), nullptr);
}

class PlayerMenusTest : public flow_test::FlowTest {};

// Visible, interactable buttons of the game scene's panels, each under its panel id and
// object name.
std::vector<std::pair<std::string, engine::Button*>> MenuButtons(
    const test_support::TestDriver& driver) {
  std::vector<std::pair<std::string, engine::Button*>> buttons;
  game::PanelManager* panels = game::PanelManager::Instance();
  if (!panels) return buttons;
  for (const std::string& id : game::GameScenePanelIds()) {
    game::BasePanel* panel = panels->Find(id);
    if (!panel || !panel->GetGameObject().ActiveInHierarchy() || panel->IsDestroyPending())
      continue;
    for (engine::Button* button :
         panel->GetGameObject().GetComponentsInChildren<engine::Button>()) {
      if (button->IsInteractable() && driver.ScreenRect(button->GetGameObject())) {
        buttons.emplace_back(id + "/" + button->GetGameObject().Name(), button);
      }
    }
  }
  return buttons;
}

TEST_F(PlayerMenusTest, PressingThroughThePlayersMenusNeverLeadsToTheDeveloperScene) {
  auto loaded = std::make_shared<std::vector<std::string>>();
  engine::SceneManager::AddSceneLoadedListener(
      [loaded](engine::Scene& scene) { loaded->push_back(scene.Name()); });
  StartUp();
  ASSERT_TRUE(engine::SceneManager::IsRegistered(game::kDeveloperSceneName))
      << "the scene is built into the game";

  // Each button once: those of a panel over the main menu first (the one a click reaches),
  // then that panel's close button again, then the next of the main menu; the start of a run
  // last.
  auto rank = [](const std::string& path, bool done) {
    const bool menu = path.starts_with("MainMenuPanel/");
    if (!menu) return done ? (path.ends_with("/CloseButton") ? 1 : 9) : 0;
    if (done) return 9;
    return path == "MainMenuPanel/StartButton" ? 3 : 2;
  };
  std::set<std::string> pressed;
  for (int step = 0; step < 60; ++step) {
    std::pair<std::string, engine::Button*> next{"", nullptr};
    int best = 9;
    for (const auto& [path, button] : MenuButtons(driver)) {
      const int r = rank(path, pressed.count(path) > 0);
      if (r < best) {
        best = r;
        next = {path, button};
      }
    }
    if (!next.second) break;
    pressed.insert(next.first);
    Press(next.second, 0.8);
    EXPECT_EQ(driver.Find("DeveloperPanel"), nullptr) << "after " << next.first;
  }
  std::string list;
  for (const std::string& path : pressed) list += path + " ";
  EXPECT_GE(pressed.size(), 8u) << list;
  EXPECT_TRUE(pressed.count("MainMenuPanel/StartButton")) << list;
  EXPECT_EQ(std::count(loaded->begin(), loaded->end(), game::kDeveloperSceneName), 0);
  EXPECT_EQ(driver.Find("DeveloperPanel"), nullptr);
}

}  // namespace
}  // namespace devtools_test
