#pragma once
// Designer asset for the rocks of a run: when rock rows may hold a second rock and how the
// spacing between rock rows shrinks from its largest to its smallest value. Loaded from
// assets/<name>.json, an object with exactly the four members named after the fields.
#include <nlohmann/json.hpp>
#include <string>

class ObstacleSpawnConfigSAO {
 public:
  static constexpr const char* kAssetName = "ObstacleSpawnConfigSAO";
  // Upper bound of every value; larger ones are taken for typing errors.
  static constexpr float kMaxValue = 10000;

  // A new asset: every value 0.
  ObstacleSpawnConfigSAO() = default;
  // Throws std::invalid_argument naming the field for a value that is negative, above
  // kMaxValue, or a minimum spacing above the maximum.
  ObstacleSpawnConfigSAO(float timeToSpawnOneOrTwoObstacles, float obstaclesSpacingMin,
                         float obstaclesSpacingMax, float obstaclesDampedSpacing);

  // Throws engine::AssetError naming the file (and the member) when the file is missing,
  // is not JSON, lacks a member, holds an unknown one or a bad value.
  static ObstacleSpawnConfigSAO Load(const std::string& assetName = kAssetName);
  static ObstacleSpawnConfigSAO FromJson(const nlohmann::ordered_json& json,
                                         const std::string& file);

  // Seconds of scaled time after the scene starts before a rock row may hold two rocks.
  float TimeToSpawnOneOrTwoObstacles() const { return _timeToSpawnOneOrTwoObstacles; }
  // Smallest spacing of rock rows, world units of drill descent.
  float ObstaclesSpacingMin() const { return _obstaclesSpacingMin; }
  // Starting and largest spacing, world units of drill descent.
  float ObstaclesSpacingMax() const { return _obstaclesSpacingMax; }
  // How fast the spacing shrinks, world units per second.
  float ObstaclesDampedSpacing() const { return _obstaclesDampedSpacing; }

 private:
  float _timeToSpawnOneOrTwoObstacles = 0;
  float _obstaclesSpacingMin = 0;
  float _obstaclesSpacingMax = 0;
  float _obstaclesDampedSpacing = 0;
};
