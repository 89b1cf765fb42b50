/*
 * Checks how two asset types are read from JSON: the shipped assets load, each field reaches its
 * getter, and bad input yields an error that names the source. Bad values go in through FromJson,
 * which takes a name to report, while absent or broken files go through Load, which finds its
 * folder from an environment variable. The last test changes that variable for the whole process
 * and puts it back before it checks anything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/play/obstacle_spawn_config_sao.h"
#include "game/play/scale_sao.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Json = nlohmann::ordered_json;

Json Obstacles() {
  return Json::parse(R"({"_timeToSpawnOneOrTwoObstacles": 25, "_obstaclesSpacingMin": 1.5,
                         "_obstaclesSpacingMax": 6, "_obstaclesDampedSpacing": 0.08})");
}

// Turns a load into the text of its AssetError. A load that succeeds gives "no error", which
// contains none of the texts the callers search for, so it fails their checks. Other exception
// types pass through.
std::string ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const engine::AssetError& e) {
    return e.what();
  }
  return "no error";
}

TEST(WorldAssetsTest, ShippedAssetsLoad) {
  auto obstacles = ObstacleSpawnConfigSAO::Load();
  EXPECT_GT(obstacles.ObstaclesSpacingMin(), 0.0f);
  EXPECT_LE(obstacles.ObstaclesSpacingMin(), obstacles.ObstaclesSpacingMax());
  EXPECT_GT(ScaleSAO::Load().Scale(), 0.0f);

  auto read = ObstacleSpawnConfigSAO::FromJson(Obstacles(), "o.json");
  EXPECT_EQ(read.TimeToSpawnOneOrTwoObstacles(), 25.0f);
  EXPECT_EQ(read.ObstaclesSpacingMin(), 1.5f);
  EXPECT_EQ(read.ObstaclesSpacingMax(), 6.0f);
  EXPECT_EQ(read.ObstaclesDampedSpacing(), 0.08f);
}

TEST(WorldAssetsTest, BadValuesNameTheFileAndTheMember) {
  struct Case {
    const char* member;
    Json value;  // null removes the member
    std::string expected;
  };
  // Each row spoils one member of the valid set. The fifth is a legal number alone, but 1 lies
  // below the unchanged minimum of 1.5.
  const std::vector<Case> cases = {
      {"_obstaclesSpacingMin", nullptr, "o.json: member \"_obstaclesSpacingMin\" is missing"},
      {"_obstaclesSpacingMax", "6", "o.json: member \"_obstaclesSpacingMax\" must be a number"},
      {"_obstaclesDampedSpacing", -0.1, "\"_obstaclesDampedSpacing\" must lie between 0 and"},
      {"_timeToSpawnOneOrTwoObstacles", 1e30, "\"_timeToSpawnOneOrTwoObstacles\" must lie"},
      {"_obstaclesSpacingMax", 1, "\"_obstaclesSpacingMax\" must not be below"},
      {"_obstaclesSpacingMaxx", 6, "o.json: member \"_obstaclesSpacingMaxx\" is not a member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    Json json = Obstacles();
    if (c.value.is_null()) {
      json.erase(c.member);
    } else {
      // operator[] adds a key that is absent, so the misspelled name ends up beside the intact
      // members and triggers just the unknown-member error.
      json[c.member] = c.value;
    }
    std::string error = ErrorOf([&] { ObstacleSpawnConfigSAO::FromJson(json, "o.json"); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  EXPECT_NE(ErrorOf([] {
              ScaleSAO::FromJson(Json::parse(R"({"_scale": -1})"), "s.json");
            }).find("s.json: member \"_scale\" must lie between 0 and 1000"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] { ScaleSAO::FromJson(Json::array(), "s.json"); }).find("s.json"),
            std::string::npos);
  // The constructor reports a bad value as std::invalid_argument, since it has no file to name;
  // 1001 is just past the upper limit of 1000.
  EXPECT_THROW(ScaleSAO(1001), std::invalid_argument);
  EXPECT_THROW(ObstacleSpawnConfigSAO(0, 3, 2, 0), std::invalid_argument);
}

TEST(WorldAssetsTest, MissingOrDamagedFilesNameTheFile) {
  test_support::TempFolder folder;
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(folder.Path() / "ScaleSAO.json") << R"({"_scale": })";
  const char* previous = std::getenv("DIGGER_ASSETS_DIR");
  // Copied because setenv may invalidate the pointer getenv returned; after that, `previous`
  // serves just as a was-it-set flag.
  std::string saved = previous ? previous : "";
  setenv("DIGGER_ASSETS_DIR", folder.Path().c_str(), 1);

  std::string damaged = ErrorOf([] { ScaleSAO::Load(); });
  std::string missing = ErrorOf([] { ObstacleSpawnConfigSAO::Load(); });

  if (previous) {
    setenv("DIGGER_ASSETS_DIR", saved.c_str(), 1);
  } else {
    unsetenv("DIGGER_ASSETS_DIR");
  }
  EXPECT_NE(damaged.find((folder.Path() / "ScaleSAO.json").string() + " is not valid JSON"),
            std::string::npos)
      << damaged;
  EXPECT_NE(missing.find((folder.Path() / "ObstacleSpawnConfigSAO.json").string() + " is missing"),
            std::string::npos)
      << missing;
}

}  // namespace
