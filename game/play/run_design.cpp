/*
 * Turns the designer JSON into the structs the game scene runs on. Each Load reads the JSON by
 * asset name and hands it to FromJson with the file path, which wraps it in an AssetReader, checks
 * the member names of an object and then reads its values with their ranges. GameSceneConfig::Load
 * runs the loaders one after another and gathers the results.
 */
#include "game/play/run_design.h"

#include "engine/core/resources.h"
#include "game/shell/designer_asset.h"

namespace Bellmoor {

namespace {

namespace designer_asset = game::designer_asset;

// The range is checked on the double, before the narrowing to float.
float Float(const engine::AssetReader& reader, const char* member, double min, double max) {
  return static_cast<float>(reader.Number(member, min, max));
}

// Reads the integer first and checks it afterwards; a value outside the range is reported through
// Fail, never clamped into it.
int Whole(const engine::AssetReader& reader, const char* member, int min, int max) {
  const int value = reader.Int(member);
  if (auto problem = engine::AssetReader::RangeProblem(value, min, max))
    reader.Fail(member, *problem);
  return value;
}

// Both coordinates share one range. For the drill size (0.05 to 100), {"x": 2, "y": 0.01} is
// refused because of y.
engine::Vec2 Point(const engine::AssetReader& reader, const char* member, double min, double max) {
  engine::AssetReader point = reader.Child(member);
  designer_asset::ExpectMembers(point, {"x", "y"});
  return {Float(point, "x", min, max), Float(point, "y", min, max)};
}

// Only labels errors: "run" gives the assets directory followed by "/run.json". The loading itself
// goes by the asset name.
std::string FileOf(const std::string& assetName) {
  return engine::Resources::AssetsDir() + "/" + assetName + ".json";
}

}  // namespace

RunDesign RunDesign::Load(const std::string& assetName) {
  return FromJson(engine::Resources::LoadJson(assetName), FileOf(assetName));
}

// Works on JSON already in memory; `file` is passed on to the reader and never opened here.
RunDesign RunDesign::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
  engine::AssetReader reader(json, file);
  // These lists mirror the reads below them. A new field needs its name in the list as well as a
  // read, or assets that hold it are refused as having an unknown member.
  designer_asset::ExpectMembers(reader, {"fixedDeltaTime", "world", "rows", "drill", "countdown"});
  RunDesign d;
  d.fixedDeltaTime = Float(reader, "fixedDeltaTime", 0.001, 0.1);

  engine::AssetReader world = reader.Child("world");
  designer_asset::ExpectMembers(
      world,
      {"speedValue", "speedMax", "speedChangeByPercent", "distanceToChangeValues", "playerAngle",
       "playerAtDistanceMax", "worldWidth", "setCoinAfter", "setRockAfterStart"});
  d.speedValue = Float(world, "speedValue", 0, 100);
  d.speedMax = Float(world, "speedMax", 0, 100);
  d.speedChangeByPercent = Float(world, "speedChangeByPercent", 0, 100);
  // The lower bound of 0.1 keeps the distance between speed steps above zero.
  d.distanceToChangeValues = Float(world, "distanceToChangeValues", 0.1, 10000);
  d.playerAngle = Float(world, "playerAngle", -180, 180);
  d.playerAtDistanceMax = Float(world, "playerAtDistanceMax", 0.01, 1000);
  d.worldWidth = Whole(world, "worldWidth", 1, 64);
  d.setCoinAfter = Whole(world, "setCoinAfter", 0, 100000);
  // Unlike setCoinAfter, this one may be negative.
  d.setRockAfterStart = Whole(world, "setRockAfterStart", -100000, 100000);

  engine::AssetReader rows = reader.Child("rows");
  designer_asset::ExpectMembers(
      rows, {"firstRowY", "generatorDistance", "blockScaler", "removeWhenDistanceMoreThan"});
  d.firstRowY = Float(rows, "firstRowY", -1000, 1000);
  d.generatorDistance = Float(rows, "generatorDistance", 0, 1000);
  d.blockScaler = Float(rows, "blockScaler", 0.1, 10);
  d.removeWhenDistanceMoreThan = Float(rows, "removeWhenDistanceMoreThan", 0, 1000);

  engine::AssetReader drill = reader.Child("drill");
  designer_asset::ExpectMembers(drill, {"start", "size", "colliderRadius", "colliderOffset"});
  d.drillStart = Point(drill, "start", -1000, 1000);
  d.drillSize = Point(drill, "size", 0.05, 100);
  d.drillColliderRadius = Float(drill, "colliderRadius", 0.01, 100);
  d.drillColliderOffset = Point(drill, "colliderOffset", -100, 100);

  engine::AssetReader countdown = reader.Child("countdown");
  designer_asset::ExpectMembers(countdown, {"isWaitToStart", "timeAnimationWait", "timeToStart",
                                            "increaseScoreSound", "increaseCoinsSound"});
  d.isWaitToStart = countdown.Bool("isWaitToStart");
  d.timeAnimationWait = Float(countdown, "timeAnimationWait", 0, 60);
  d.timeToStart = Float(countdown, "timeToStart", 0, 60);
  d.increaseScoreSound = countdown.Bool("increaseScoreSound");
  d.increaseCoinsSound = countdown.Bool("increaseCoinsSound");
  return d;
}

CameraDesign CameraDesign::Load(const std::string& assetName) {
  return FromJson(engine::Resources::LoadJson(assetName), FileOf(assetName));
}

CameraDesign CameraDesign::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
  engine::AssetReader reader(json, file);
  designer_asset::ExpectMembers(reader,
                                {"orthographicSize", "followSpeed", "followByX", "followByY"});
  CameraDesign d;
  d.orthographicSize = Float(reader, "orthographicSize", 0.5, 500);
  d.followSpeed = Float(reader, "followSpeed", 0, 1000);
  d.followByX = reader.Bool("followByX");
  d.followByY = reader.Bool("followByY");
  return d;
}

// The order decides which error shows when several assets are bad: a fault in the run asset is
// reported before the camera's is even looked for.
GameSceneConfig GameSceneConfig::Load() {
  GameSceneConfig config;
  config.run = RunDesign::Load();
  config.camera = CameraDesign::Load();
  config.obstacles = ObstacleSpawnConfigSAO::Load();
  config.scale = ScaleSAO::Load();
  config.particles = ParticleDesign::Load();
  return config;
}

}  // namespace Bellmoor
