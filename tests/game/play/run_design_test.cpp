// The scene's designer files: the shipped ones load, and a bad value is refused with the file
// and member named; a scene whose files are bad is logged and stays empty.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/resources.h"
#include "tests/game/play/run_fixture.h"

namespace {

nlohmann::ordered_json Asset(const char* name) {
  return engine::Resources::LoadJson(name);
}

std::string RunError(const nlohmann::ordered_json& json) {
  try {
    Bellmoor::RunDesign::FromJson(json, "run.json");
  } catch (const engine::AssetError& error) {
    return error.what();
  }
  return "";
}

}  // namespace

TEST(RunDesign, TheShippedValuesLoad) {
  // The values the README's configuration table gives, read from the shipped files.
  Bellmoor::GameSceneConfig config = Bellmoor::GameSceneConfig::Load();
  EXPECT_FLOAT_EQ(config.run.fixedDeltaTime, 0.02f);
  EXPECT_EQ(config.run.worldWidth, 10);
  EXPECT_FLOAT_EQ(config.run.speedValue, 2.5f);
  EXPECT_FLOAT_EQ(config.run.speedMax, 4.5f);
  EXPECT_FLOAT_EQ(config.run.speedChangeByPercent, 2);
  EXPECT_FLOAT_EQ(config.run.distanceToChangeValues, 10);
  EXPECT_FLOAT_EQ(config.run.firstRowY, 1.9f);
  EXPECT_FLOAT_EQ(config.run.drillStart.x, 0);
  EXPECT_FLOAT_EQ(config.run.drillStart.y, 3);
  EXPECT_FLOAT_EQ(config.run.drillSize.x, 1);
  EXPECT_FLOAT_EQ(config.run.drillSize.y, 1.5f);
  EXPECT_FLOAT_EQ(config.run.drillColliderRadius, 0.25f);
  EXPECT_FLOAT_EQ(config.camera.orthographicSize, 8);
  EXPECT_FLOAT_EQ(config.camera.followSpeed, 10);
  EXPECT_FALSE(config.camera.followByX);
  EXPECT_TRUE(config.camera.followByY);
  EXPECT_FLOAT_EQ(config.obstacles.ObstaclesSpacingMax(), 6);
  EXPECT_FLOAT_EQ(config.obstacles.ObstaclesSpacingMin(), 1.5f);
  EXPECT_FLOAT_EQ(config.scale.Scale(), 0.1f);
}

TEST(RunDesign, ABadValueNamesItsFileAndMember) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> spoil;
    const char* expected;
  } cases[] = {
      {"out of range", [](auto& j) { j["fixedDeltaTime"] = 0.5; },
       "run.json: member \"fixedDeltaTime\""},
      {"not whole", [](auto& j) { j["world"]["worldWidth"] = 2.5; },
       "run.json.world: member \"worldWidth\""},
      {"no columns", [](auto& j) { j["world"]["worldWidth"] = 0; }, "member \"worldWidth\""},
      {"missing", [](auto& j) { j["drill"].erase("size"); },
       "run.json.drill: member \"size\" is missing"},
      {"misspelt", [](auto& j) { j["countdown"]["timeToStrat"] = 1; },
       "member \"timeToStrat\" is not a member"},
      {"wrong type", [](auto& j) { j["countdown"]["isWaitToStart"] = 1; },
       "member \"isWaitToStart\""},
      {"not an object", [](auto& j) { j["rows"] = 3; }, "member \"rows\" must be an object"},
  };
  for (const Case& c : cases) {
    nlohmann::ordered_json json = Asset("run");
    c.spoil(json);
    EXPECT_NE(RunError(json).find(c.expected), std::string::npos)
        << c.what << ": " << RunError(json);
  }
  nlohmann::ordered_json camera = Asset("camera");
  camera["orthographicSize"] = 0;
  EXPECT_THROW(Bellmoor::CameraDesign::FromJson(camera, "camera.json"), engine::AssetError);
}

TEST(RunDesign, ASceneWithBadFilesIsLoggedAndStaysEmpty) {
  testing_support::TestDriver driver;
  testing_support::TempFolder assets;
  // A copy of the assets folder whose camera file is damaged.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::AssetsDir()))
    std::filesystem::copy(entry.path(), assets.Path() / entry.path().filename());
  {
    std::ofstream out(assets.Path() / "camera.json", std::ios::trunc);
    out << "{\"orthographicSize\": ";
  }
  setenv("DIGGER_ASSETS_DIR", assets.Path().c_str(), 1);
  game::RegisterGameScene();
  engine::SceneManager::LoadScene("GameScene");
  unsetenv("DIGGER_ASSETS_DIR");
  EXPECT_EQ(driver.Log().CountContaining("GameScene: "), 1) << driver.Log().Dump();
  EXPECT_TRUE(driver.Log().HasContaining("camera"));
  EXPECT_EQ(driver.Find("Player"), nullptr);
  driver.RunFor(0.5);
}
