/*
 * Turns a JSON object into four checked numbers for rock spacing. Load fetches the JSON, FromJson
 * reads it as doubles, and the constructor keeps the values as floats. FromJson and the
 * constructor share FindProblem, so a bad value breaks the same rule in both, but a file reports
 * it through the reader while a direct caller gets std::invalid_argument.
 */
#include "game/play/obstacle_spawn_config_sao.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/resources.h"
#include "game/shell/designer_asset.h"

namespace {

using engine::AssetReader;

// These names serve both as the JSON keys and as the field names in error texts, so changing one
// changes the file format too.
constexpr const char* kTime = "_timeToSpawnOneOrTwoObstacles";
constexpr const char* kMin = "_obstaclesSpacingMin";
constexpr const char* kMax = "_obstaclesSpacingMax";
constexpr const char* kDamped = "_obstaclesDampedSpacing";

// The first bad value as (member, problem); none when all are fine.
std::optional<std::pair<const char*, std::string>> FindProblem(double time, double min, double max,
                                                               double damped) {
  const double limit = ObstacleSpawnConfigSAO::kMaxValue;
  if (auto p = AssetReader::RangeProblem(time, 0, limit)) return std::pair(kTime, *p);
  if (auto p = AssetReader::RangeProblem(min, 0, limit)) return std::pair(kMin, *p);
  if (auto p = AssetReader::RangeProblem(max, 0, limit)) return std::pair(kMax, *p);
  // Checked once both spacings are in range, and blamed on the maximum: min 5 with max 3 yields
  // "_obstaclesSpacingMax must not be below _obstaclesSpacingMin". Equal values pass.
  if (max < min) return std::pair(kMax, std::string("must not be below ") + kMin);
  if (auto p = AssetReader::RangeProblem(damped, 0, limit)) return std::pair(kDamped, *p);
  return std::nullopt;
}

}  // namespace

ObstacleSpawnConfigSAO::ObstacleSpawnConfigSAO(float timeToSpawnOneOrTwoObstacles,
                                               float obstaclesSpacingMin, float obstaclesSpacingMax,
                                               float obstaclesDampedSpacing)
    : _timeToSpawnOneOrTwoObstacles(timeToSpawnOneOrTwoObstacles),
      _obstaclesSpacingMin(obstaclesSpacingMin),
      _obstaclesSpacingMax(obstaclesSpacingMax),
      _obstaclesDampedSpacing(obstaclesDampedSpacing) {
  // Throwing here means no object with bad values comes into being.
  if (auto problem = FindProblem(timeToSpawnOneOrTwoObstacles, obstaclesSpacingMin,
                                 obstaclesSpacingMax, obstaclesDampedSpacing)) {
    throw std::invalid_argument(std::string(kAssetName) + ": " + problem->first + " " +
                                problem->second);
  }
}

ObstacleSpawnConfigSAO ObstacleSpawnConfigSAO::Load(const std::string& assetName) {
  // The path is built a second time for error messages; the JSON is already loaded by then.
  return FromJson(engine::Resources::LoadJson(assetName),
                  engine::Resources::AssetsDir() + "/" + assetName + ".json");
}

ObstacleSpawnConfigSAO ObstacleSpawnConfigSAO::FromJson(const nlohmann::ordered_json& json,
                                                        const std::string& file) {
  engine::AssetReader reader(json, file);
  game::designer_asset::ExpectMembers(reader, {kTime, kMin, kMax, kDamped});
  double time = reader.Number(kTime);
  double min = reader.Number(kMin);
  double max = reader.Number(kMax);
  double damped = reader.Number(kDamped);
  // Checked as doubles before the narrowing below, so 10000.0000001 is rejected although as a
  // float it would round to 10000.
  if (auto problem = FindProblem(time, min, max, damped)) {
    reader.Fail(problem->first, problem->second);
  }
  return ObstacleSpawnConfigSAO(static_cast<float>(time), static_cast<float>(min),
                                static_cast<float>(max), static_cast<float>(damped));
}
