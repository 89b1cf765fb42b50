/*
 * Clicks at screen points and reads back pixels to check which layer gets the pointer and which is
 * drawn on top when overlays cover a game screen. Each test builds the driver first, then the game
 * or the overlays, and steps a frame after showing a view before it looks for it. A DeviceOverlay
 * value owns its view: hiding keeps the view, while Reset or the end of the value's life removes
 * it.
 */
#include "engine/device/device_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::Color;
using engine::DeviceOverlay;
using test_support::TestDriver;
namespace ui = engine::ui;

// A game screen with a full-screen button under the overlays.
struct GameScreen {
  int clicks = 0;
  GameScreen() {
    auto* canvas = ui::CreateCanvas("GameCanvas", 100);
    auto* button = ui::CreateButton("GameButton", &canvas->GetGameObject(), engine::UiSprite{},
                                    {{0, 0}, {2000, 4000}, ui::kCenter});
    // The listener keeps this object's address, so a GameScreen must stay where it was built for
    // as long as its button can be clicked.
    button->onClick.AddListener([this] { ++clicks; });
  }
};

TEST(DeviceOverlay, AFullScreenViewTakesThePointerFirstAndItsButtonWorks) {
  TestDriver driver;
  GameScreen game;
  int closes = 0;
  DeviceOverlay overlay = DeviceOverlay::FullScreen("TestOverlay", Color::Black());
  overlay.AddLabel("Title", "Test", 60, {{0, 0}, {800, 100}, ui::kCenter});
  overlay.AddButton("CloseButton", "X", {{-40, -40}, {120, 120}, ui::kTopRight}, Color::White(),
                    [&] { ++closes; });
  driver.Step();
  EXPECT_FALSE(overlay.Shown());
  EXPECT_EQ(driver.Find("TestOverlay"), nullptr) << "hidden until shown";

  overlay.Show();
  driver.Step();
  EXPECT_EQ(DeviceOverlay::FullScreenShownCount(), 1);
  ASSERT_TRUE(driver.ScreenRect("TestOverlay/Panel/Title"));
  driver.ClickAt({50, 50});  // on the backdrop, over the game's button
  EXPECT_EQ(game.clicks, 0) << "the game below gets no press while the view is shown";
  ASSERT_TRUE(driver.Click("TestOverlay/Panel/CloseButton"));
  EXPECT_EQ(closes, 1);

  overlay.Hide();
  driver.Step();
  EXPECT_EQ(DeviceOverlay::FullScreenShownCount(), 0);
  // The point that gave no click under the view now gives one, which proves that it does lie on
  // the game's button.
  driver.ClickAt({50, 50});
  EXPECT_EQ(game.clicks, 1);
}

TEST(DeviceOverlay, AStripTakesOnlyItsOwnPressesAndIsDrawnOverTheGame) {
  TestDriver driver;
  GameScreen game;
  DeviceOverlay strip =
      DeviceOverlay::Strip("TestStrip", ui::kBottom, {1080, 170}, Color{1, 0, 0, 1});
  strip.Show();
  driver.Step();
  const auto rect = driver.ScreenRect("TestStrip/Panel");
  ASSERT_TRUE(rect);
  EXPECT_NEAR(rect->y, 0, 1) << "at the bottom edge";
  driver.ClickAt({rect->x + 10, rect->y + 10});
  EXPECT_EQ(game.clicks, 0);
  driver.ClickAt({rect->x + 10, rect->y + rect->height + 50});
  EXPECT_EQ(game.clicks, 1);
  EXPECT_EQ(DeviceOverlay::FullScreenShownCount(), 0) << "a strip is not full-screen";

  // The strip's red is drawn over the game's white button.
  const engine::PixelImage frame = driver.Host().Backend().ReadPixels();
  const int px = static_cast<int>(rect->x + rect->width / 2);
  // Screen rects count y up from the bottom, while image rows count down from the top. In a frame
  // 1000 rows high, a strip from y 0 to 100 has its centre at 50, which is row 1000 - 1 - 50 =
  // 949.
  const int py = frame.Height() - 1 - static_cast<int>(rect->y + rect->height / 2);
  const auto pixel = frame.At(px, py);
  EXPECT_GT(pixel.r, 200);
  EXPECT_LT(pixel.g, 60);
}

TEST(DeviceOverlay, TheViewShownLastIsOnTopAndSurvivesASceneLoad) {
  TestDriver driver;
  int first = 0, second = 0;
  DeviceOverlay a = DeviceOverlay::FullScreen("OverlayA", Color::Black());
  a.AddButton("Button", "A", {{0, 0}, {400, 400}, ui::kCenter}, Color::White(), [&] { ++first; });
  DeviceOverlay b = DeviceOverlay::FullScreen("OverlayB", Color::Black());
  b.AddButton("Button", "B", {{0, 0}, {400, 400}, ui::kCenter}, Color::White(), [&] { ++second; });
  // B is shown before A, against the order in which they were built, so A's place on top must come
  // from the order of the Show calls.
  b.Show();
  a.Show();
  engine::SceneManager::Register("DeviceOverlayTestScene", [] {});
  engine::SceneManager::LoadScene("DeviceOverlayTestScene");
  driver.Step();
  driver.Step();
  ASSERT_TRUE(a.Shown());
  const auto rect = driver.ScreenRect("OverlayA/Panel/Button");
  ASSERT_TRUE(rect);
  driver.ClickAt({rect->x + rect->width / 2, rect->y + rect->height / 2});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  a.Reset();
  driver.Step();
  EXPECT_FALSE(a.Exists());
  EXPECT_EQ(driver.Find("OverlayA"), nullptr);
  {
    // The move leaves b empty and hands the view to moved, whose scope ends while the view is
    // still shown; the full-screen count must fall even without a Hide.
    DeviceOverlay moved = std::move(b);
    EXPECT_FALSE(b.Exists());
    EXPECT_TRUE(moved.Shown());
  }
  driver.Step();
  EXPECT_EQ(driver.Find("OverlayB"), nullptr) << "the value owns its view";
  EXPECT_EQ(DeviceOverlay::FullScreenShownCount(), 0);
}

}  // namespace
