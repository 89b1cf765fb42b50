// The executable's command line: --dev opens the developer scene with its panel in place of
// the game's first scene, and the other flags keep their meaning beside it.
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_entry.h"
#include "engine/core/scene.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

struct OptionsCase {
  std::vector<std::string> args;
  bool developer;
  bool headless;
  const char* firstScene;
};

class AppOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(AppOptionsTest, PicksTheFirstScene) {
  std::string error;
  const auto options = app::ParseOptions(GetParam().args, error);
  // The test stops here on a refused command line, because the checks below dereference the
  // optional; the parser's message then shows which argument it refused.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->developer, GetParam().developer);
  EXPECT_EQ(options->headless, GetParam().headless);
  EXPECT_EQ(app::StartSceneName(*options), GetParam().firstScene);
}

// The rows cover the four combinations of the two flags: only --dev changes the scene, with or
// without --headless. The third row also puts --dev before a flag that takes its value as a
// separate argument.
INSTANTIATE_TEST_SUITE_P(
    Table, AppOptionsTest,
    ::testing::Values(OptionsCase{{}, false, false, "LaunchScene"},
                      OptionsCase{{"--dev"}, true, false, "DeveloperScene"},
                      OptionsCase{
                          {"--headless", "--dev", "--frames", "3"}, true, true, "DeveloperScene"},
                      OptionsCase{{"--headless"}, false, true, "LaunchScene"}));

TEST(AppOptions, TheFlagIsNamedInTheUsageAndTakesNoValue) {
  // The trailing space keeps a longer flag that merely begins with --dev from satisfying the
  // search.
  EXPECT_NE(std::string(app::Usage()).find("--dev "), std::string::npos);
  std::string error;
  EXPECT_FALSE(app::ParseOptions({"--dev=1"}, error));
  // The message has to quote the whole argument, value included, not just the part before the
  // equals sign.
  EXPECT_EQ(error, "unknown argument '--dev=1'");
}

class DeveloperFlagTest : public flow_test::FlowTest {};

TEST_F(DeveloperFlagTest, OpensTheDeveloperPanel) {
  std::string error;
  const auto options = app::ParseOptions({"--headless", "--dev"}, error);
  ASSERT_TRUE(options);
  app::RegisterGame();
  engine::SceneManager::LoadScene(app::StartSceneName(*options));
  driver.Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "DeveloperScene");
  EXPECT_NE(driver.Find("DeveloperPanel"), nullptr);
  EXPECT_TRUE(driver.ScreenRect("TestAdsMode/LoginButton"));
  EXPECT_TRUE(driver.ScreenRect("TestComponents/SendEventButton"));
  // This shows that the developer scene replaces the game's: its own panel would also be found if
  // it had been loaded on top of the main menu.
  EXPECT_EQ(driver.Find("MainMenuPanel"), nullptr);
}

}  // namespace
