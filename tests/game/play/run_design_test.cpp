// The scene's designer files: the shipped ones load, and a bad value is refused with the file
// and member named; a scene whose files are bad is logged and stays empty.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/particle_burst.h"
#include "tests/game/play/run_fixture.h"

namespace {

// Returns the JSON by value, so a case can spoil its copy without touching the next one.
nlohmann::ordered_json Asset(const char* name) {
  return engine::Resources::LoadJson(name);
}

// Gives the text of the refusal, or an empty string when the values were accepted. An accepted bad
// value then fails the search for the expected text. Exceptions of other types pass through and
// fail the test.
std::string RunError(const nlohmann::ordered_json& json) {
  try {
    Bellmoor::RunDesign::FromJson(json, "run.json");
  } catch (const engine::AssetError& error) {
    return error.what();
  }
  return "";
}

}  // namespace

// These numbers repeat the designer files on purpose: whoever retunes a shipped value has to
// change its line here as well.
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

// Each case changes one thing in a valid file, so the error can only come from that change. The
// file name grows with the nesting, as in run.json.world. A width of 2.5 is refused and not cut to
// 2, a 1 does not pass for true, and an unknown member is an error even though the correctly spelt
// one is still there.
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
  // The cell size is worked out from the camera's height, so a size of 0 would leave the rows with
  // cells of no width.
  camera["orthographicSize"] = 0;
  EXPECT_THROW(Bellmoor::CameraDesign::FromJson(camera, "camera.json"), engine::AssetError);
}

// The camera file is cut off in the middle of a member, so it is not valid JSON. Loading must log
// one line that names the scene and the camera, and create no player.
TEST(RunDesign, ASceneWithBadFilesIsLoggedAndStaysEmpty) {
  test_support::TestDriver driver;
  test_support::TempFolder assets;
  // A copy of the assets folder whose camera file is damaged.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::AssetsDir()))
    std::filesystem::copy(entry.path(), assets.Path() / entry.path().filename());
  {
    std::ofstream out(assets.Path() / "camera.json", std::ios::trunc);
    out << "{\"orthographicSize\": ";
  }
  // Set only after the copy above, which still needs the shipped folder. It has to be in place
  // before the scene is registered and loaded.
  setenv("DIGGER_ASSETS_DIR", assets.Path().c_str(), 1);
  // Called without a config, unlike in RunTest::Load, so that the scene reads the designer files
  // itself.
  Bellmoor::RegisterGameScene();
  engine::SceneManager::LoadScene("GameScene");
  // The variable belongs to the whole process; left set, it would send later tests to the damaged
  // folder.
  unsetenv("DIGGER_ASSETS_DIR");
  EXPECT_EQ(driver.Log().CountContaining("GameScene: "), 1) << driver.Log().Dump();
  EXPECT_TRUE(driver.Log().HasContaining("camera"));
  EXPECT_EQ(driver.Find("Player"), nullptr);
  // Frames must also run with the scene empty.
  driver.RunFor(0.5);
}

// The names are compared as a sequence, so the bursts must keep their order in the file.
// TheScenesBurstsAreBuiltFromTheParticleAsset relies on it when it takes the last explosion burst
// for the sparks and the first dig burst for the chunks.
TEST(ParticleDesign, TheShippedBurstsLoadAndABadOneNamesItsFileAndMember) {
  const Bellmoor::ParticleDesign shipped = Bellmoor::ParticleDesign::Load();
  std::vector<std::string> names;
  for (const auto& burst : shipped.explosion) names.push_back(burst.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Flash", "Fire", "Smoke", "Shards", "Sparks"}));
  ASSERT_EQ(shipped.digBurst.size(), 2u);
  EXPECT_EQ(shipped.digBurst[0].name, "Chunks");
  EXPECT_EQ(shipped.digBurst[0].count, 7);
  EXPECT_FLOAT_EQ(shipped.digBurst[0].spawnRadiusPerBlock, 0.3f);
  EXPECT_EQ(shipped.digBurst[1].color, engine::Color::RGBA8(190, 150, 110, 150));

  struct Case {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> spoil;
    const char* expected;
  } cases[] = {
      {"no particles", [](auto& j) { j["explosion"]["Fire"]["count"] = 0; },
       "particles.json.explosion.Fire: member \"count\""},
      {"min above max", [](auto& j) { j["digBurst"]["Dust"]["speed"]["min"] = 2; },
       "particles.json.digBurst.Dust: member \"speed\" has its min above its max"},
      {"not a colour", [](auto& j) { j["explosion"]["Smoke"]["color"] = "grey"; },
       "member \"color\" must be a colour"},
      {"unknown picture", [](auto& j) { j["explosion"]["Flash"]["picture"] = "glitter"; },
       "member \"picture\" must be one of"},
      {"missing", [](auto& j) { j["explosion"]["Sparks"].erase("shrink"); },
       "particles.json.explosion.Sparks: member \"shrink\" is missing"},
      {"no bursts", [](auto& j) { j["digBurst"] = nlohmann::ordered_json::object(); },
       "member \"digBurst\" must be an object holding at least one burst"},
  };
  // The case with the min above the max sets only the min, to 2, and so works as long as the
  // shipped max for the dust stays below 2.
  for (const Case& c : cases) {
    nlohmann::ordered_json json = Asset("particles");
    c.spoil(json);
    // Stays empty when nothing is thrown, and the search below then fails.
    std::string error;
    try {
      Bellmoor::ParticleDesign::FromJson(json, "particles.json");
    } catch (const engine::AssetError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

// The counts are changed before Load, which hands the config to the scene. Fire keeps its shipped
// 22, which shows that the changes reach only their own bursts.
TEST_F(RunTest, TheScenesBurstsAreBuiltFromTheParticleAsset) {
  config.particles.explosion.back().count = 3;  // the sparks
  config.particles.digBurst.front().count = 4;  // the chunks
  Load();
  driver.Step();
  for (auto [name, count] : {std::pair{"Sparks", 3}, {"Chunks", 4}, {"Fire", 22}}) {
    engine::GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto* burst = object->GetComponent<engine::ParticleBurst>();
    ASSERT_NE(burst, nullptr) << name;
    EXPECT_EQ(burst->count, count) << name;
  }
}
