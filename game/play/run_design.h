#pragma once
// The game scene's designer values, read from assets/run.json (the world, the rows, the drill
// and the countdown) and assets/camera.json (the view), together with the rock and coin
// assets. Every member is required and checked against its range; errors name the file and
// the member.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"
#include "game/play/obstacle_spawn_config_sao.h"
#include "game/play/scale_sao.h"

namespace Bellmoor {

struct RunDesign {
  static constexpr const char* kAssetName = "run";

  float fixedDeltaTime = 0.02f;  // seconds per physics step

  // The world (the scene's GameValues).
  float speedValue = 2;               // fall speed at the start, world units per second
  float speedMax = 4;                 // fall speed it grows toward
  float speedChangeByPercent = 2;     // growth per speed step, percent
  float distanceToChangeValues = 10;  // descent between speed steps, world units
  float playerAngle = 45;             // tilt, degrees, at ...
  float playerAtDistanceMax = 10;     // ... this steering offset, world units
  int worldWidth = 10;                // block columns
  int setCoinAfter = 10;              // rows between coin picks
  int setRockAfterStart = 0;

  // The rows.
  float firstRowY = 1.9f;                 // y of the surface row's centre
  float generatorDistance = 10;           // rows are laid this far below the camera
  float blockScaler = 1;                  // drawn size relative to the cell
  float removeWhenDistanceMoreThan = 10;  // blocks go once this far above the drill

  // The drill.
  engine::Vec2 drillStart{0, 3};                // world position at the start
  engine::Vec2 drillSize{1, 1.5f};              // drawn size, world units
  float drillColliderRadius = 0.3f;             // its digging bit, world units
  engine::Vec2 drillColliderOffset{0, -0.35f};  // from the drill's centre

  // The start countdown.
  bool isWaitToStart = true;  // count down at once (no main menu to press start on)
  float timeAnimationWait = 0.25f;
  float timeToStart = 0.65f;
  bool increaseScoreSound = false;
  bool increaseCoinsSound = true;

  static RunDesign Load(const std::string& assetName = kAssetName);
  static RunDesign FromJson(const nlohmann::ordered_json& json, const std::string& file);
};

struct CameraDesign {
  static constexpr const char* kAssetName = "camera";

  float orthographicSize = 8;  // half the visible height, world units
  float followSpeed = 10;      // world units per second
  bool followByX = false;
  bool followByY = true;

  static CameraDesign Load(const std::string& assetName = kAssetName);
  static CameraDesign FromJson(const nlohmann::ordered_json& json, const std::string& file);
};

// Everything the game scene reads from the assets.
struct GameSceneConfig {
  RunDesign run;
  CameraDesign camera;
  ObstacleSpawnConfigSAO obstacles;
  ScaleSAO scale;

  // Throws engine::AssetError naming the file and member of the first bad value.
  static GameSceneConfig Load();
};

}  // namespace Bellmoor
