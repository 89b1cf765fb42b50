// The older screens' scene as the executable opens it with its flag, and as it draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_options.h"
#include "app/game_entry.h"
#include "engine/render/image_file.h"
#include "engine/storage/settings_store.h"
#include "tests/game/classic/classic_fixture.h"

namespace classic_test {
namespace {

// The first half checks option parsing alone, without a driver. The second half feeds the parsed
// options to the real start sequence, so the scene name must also be one that registration makes
// loadable.
TEST(ClassicFlagTest, TheClassicFlagOpensTheOlderScreensScene) {
  std::string error;
  auto plain = app::ParseOptions({"--headless"}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(app::StartSceneName(*plain), "LaunchScene");
  auto options = app::ParseOptions({"--headless", "--classic", "--frames", "3"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->classic);
  EXPECT_EQ(app::StartSceneName(*options), "ClassicScene");
  EXPECT_NE(std::string(app::Usage()).find("--classic"), std::string::npos);
  // Parsing must refuse the pair and leave its reason in `error`, which the next line compares
  // word for word.
  EXPECT_FALSE(app::ParseOptions({"--classic", "--dev"}, error));
  EXPECT_EQ(error, "--dev and --classic open different scenes; give one of them");

  test_support::TestDriver driver;
  // Registration comes before LoadScene, which finds the scene by name. The driver already exists
  // at this point, as in the other tests here.
  app::RegisterGame();
  engine::SceneManager::LoadScene(app::StartSceneName(*options));
  driver.RunFor(1);
  ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "ClassicScene");
  for (const char* name : {"StoreController", "TextCoin", "UISwitch", "EndGameController",
                           "CellLeaderboard1", "Coin"}) {
    EXPECT_NE(driver.Find(name), nullptr) << name;
  }
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}

class ClassicPictureTest : public ClassicTest {
 protected:
  // Drawing is switched on for one step and off again, so frames run between later shots are not
  // drawn. That step also advances the game by a frame. The picture is written to disk and read
  // back; if reading fails, the failure is recorded and an empty image returned, which is why the
  // test checks the first shot's width before sampling it.
  engine::PixelImage Shoot(const std::string& name) {
    driver.Host().GetGraphics().SetDrawingEnabled(true);
    driver.Step();
    driver.Host().GetGraphics().SetDrawingEnabled(false);
    const auto file = driver.Screenshot("classic/" + name + ".png");
    auto image = engine::LoadImageFile(file.string());
    EXPECT_TRUE(image) << file;
    return image ? *image : engine::PixelImage{};
  }
  // The pixel at a screen point (bottom-left origin, as the input's).
  static engine::Rgba8 At(const engine::PixelImage& image, engine::Vec2 screen) {
    // Image rows count from the top, so y is flipped: in a picture 720 high, screen y 0 is row 719
    // and y 719 is row 0. Fractions are cut off.
    return image.At(static_cast<int>(screen.x), image.Height() - 1 - static_cast<int>(screen.y));
  }
  static engine::Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Sum of the three channel differences, from 0 to 765, with alpha left out. (42, 24, 20) against
  // (40, 26, 18) gives 6, the largest distance the test still accepts as background.
  static int Distance(engine::Rgba8 a, engine::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
};

TEST_F(ClassicPictureTest, TheSceneDrawsItsScreensTheCoinGoesWhenCollectedAndTheAlertDims) {
  // A won first level and a few stored numbers, so every screen has something to show.
  for (auto [key, value] : {std::pair{"scoreResult", 120},
                            {"highScore", 340},
                            {"coin", 75},
                            {"currentSkin", 1},
                            {"_loadedId", 1},
                            {"_isGameWin", 1}}) {
    // The numbers are stored before Open, so objects that read them while starting already see
    // them.
    engine::PlayerPrefs::SetInt(key, value);
  }
  Open();
  driver.RunFor(1);
  const engine::PixelImage first = Shoot("classic");
  ASSERT_GT(first.Width(), 0);
  const engine::Rgba8 background{40, 26, 18, 255};
  // The coin sits over the bare background on the right of the bottom row.
  const auto coin = driver.ScreenRect("Coin");
  ASSERT_TRUE(coin);
  // The point is kept from before the collection, because afterwards there is no coin to look up.
  // The same point is then sampled in both pictures.
  const engine::Vec2 coinCentre = Centre(*coin);
  // More than 60 here against at most 6 after collecting leaves a wide gap, so small differences
  // in drawing cannot confuse the two results.
  EXPECT_GT(Distance(At(first, coinCentre), background), 60);

  ASSERT_TRUE(driver.Click("ButtonCollectCoin"));
  driver.RunFor(2);  // past the collect effect
  const engine::PixelImage collected = Shoot("classic_collected");
  EXPECT_LE(Distance(At(collected, coinCentre), background), 6);

  // A purchase without coins: the alert and its dim cover the screens.
  ASSERT_TRUE(driver.Click("ButtonNext"));
  ASSERT_TRUE(driver.Click("ButtonNext"));
  // Two steps from card 1 bring card 3, priced at 150, to the front. The 75 stored coins and the
  // one just collected make 76, so the purchase is refused and the alert opens.
  ASSERT_TRUE(driver.Click("ButtonSelect"));
  ASSERT_TRUE(AllertShown());
  const engine::PixelImage alert = Shoot("classic_alert");
  const engine::Vec2 labels = Centre(*driver.ScreenRect("LabelsPanel"));
  // The first shot serves as the undimmed reference for the same point. The channel sum must fall
  // below half: 600 before means under 300 behind the alert.
  const engine::Rgba8 bright = At(first, labels), dimmed = At(alert, labels);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (bright.r + bright.g + bright.b) / 2);
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}

}  // namespace
}  // namespace classic_test
