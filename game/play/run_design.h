#pragma once
// The game scene's designer values, read from assets/run.json (the world, the rows, the drill
// and the countdown) and assets/camera.json (the view), together with the rock and coin
// assets. Every member is required and checked against its range; errors name the file and
// the member.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"
#include "game/play/obstacle_spawn_config_sao.h"
#include "game/play/particle_design.h"
#include "game/play/scale_sao.h"

namespace Bellmoor {

struct RunDesign {
  // No member has a number of its own: every value comes from the asset (Load), so nothing
  // can run on a stale copy of it.
  static constexpr const char* kAssetName = "run";

  float fixedDeltaTime{};  // seconds per physics step

  // The world (the scene's GameValues).
  float speedValue{};              // fall speed at the start, world units per second
  float speedMax{};                // fall speed it grows toward
  float speedChangeByPercent{};    // growth per speed step, percent
  float distanceToChangeValues{};  // descent between speed steps, world units
  float playerAngle{};             // tilt, degrees, at ...
  float playerAtDistanceMax{};     // ... this steering offset, world units
  int worldWidth{};                // block columns
  int setCoinAfter{};              // rows between coin picks
  int setRockAfterStart{};

  // The rows.
  float firstRowY{};                   // y of the surface row's centre
  float generatorDistance{};           // rows are laid this far below the camera
  float blockScaler{};                 // drawn size relative to the cell
  float removeWhenDistanceMoreThan{};  // blocks go once this far above the drill

  // The drill.
  engine::Vec2 drillStart{};           // world position at the start
  engine::Vec2 drillSize{};            // drawn size, world units
  float drillColliderRadius{};         // its digging bit, world units
  engine::Vec2 drillColliderOffset{};  // from the drill's centre

  // The start countdown.
  bool isWaitToStart{};  // count down at once (no main menu to press start on)
  float timeAnimationWait{};
  float timeToStart{};
  bool increaseScoreSound{};
  bool increaseCoinsSound{};

  static RunDesign Load(const std::string& assetName = kAssetName);
  static RunDesign FromJson(const nlohmann::ordered_json& json, const std::string& file);
};

struct CameraDesign {
  static constexpr const char* kAssetName = "camera";

  float orthographicSize{};  // half the visible height, world units
  float followSpeed{};       // world units per second
  bool followByX{};
  bool followByY{};

  static CameraDesign Load(const std::string& assetName = kAssetName);
  static CameraDesign FromJson(const nlohmann::ordered_json& json, const std::string& file);
};

// Everything the game scene reads from the assets.
struct GameSceneConfig {
  RunDesign run;
  CameraDesign camera;
  ObstacleSpawnConfigSAO obstacles;
  ScaleSAO scale;
  ParticleDesign particles;

  // Throws engine::AssetError naming the file and member of the first bad value.
  static GameSceneConfig Load();
};

}  // namespace Bellmoor
