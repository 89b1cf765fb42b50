#pragma once
// Lays the run's world: a full row of blocks whenever the object it follows has come close
// enough to the last row, with rocks spaced by the drill's descent, and a speed step each
// time the drill has descended a fixed distance.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/play/block.h"
#include "game/play/game_values.h"
#include "game/play/obstacle_spawn_config_sao.h"

namespace Bellmoor {

class Generator : public engine::Component {
 public:
  std::string block = "Block";  // template of one cell (tagged "Block", with a Block)
  std::string finishLine;       // not used
  ObstacleSpawnConfigSAO obstacleSpawnConfigSAO;
  int generateRockAfterLines = 0;                   // not used
  int generateCoinAfterLines = 0;                   // not used
  engine::Ref<engine::GameObject> generatorTarget;  // its descent calls for new rows
  float generatorDistance = 10;  // rows are laid until the next is this far below the target
  float generatorPositionY = 0;  // y of the next row
  float obstacles1Or2SpawnTimeElapse = 0;  // seconds left before a rock row may hold two rocks
  float blockSize = 0;                     // width and height of a cell, world units
  float blockScaler = 1;                   // drawn size of a block relative to its cell
  float spawnDistance = 0.5f;              // drill descent needed between rock rows
  int setRockAfter = 999;                  // counted down per row; not read
  int lastPosition = 0;              // whole part of the drill's y when a row last looked at rocks
  float distanceToChangeValues = 0;  // the drill passes below this y for the next speed step
  bool isSpawned = true;             // the last row found the drill's whole y unchanged; not read

  // Look of a laid block by its place: the pictures its kind draws from and a depth tint.
  // Called once its kind and position are set, before its picture is drawn.
  std::function<void(Block& block)> blockLook;

  // Column of the coin picked by the last row, -1 when none; no row lays a coin block.
  int lastCoinColumn = -1;
  float TotalMoveDistance() const { return _totalMoveDistance; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void CalculateSizes();
  void TryToGenerateLine();
  void CheckPlayerReachDistanceToChangeValues();
  void SetLine();
  void SetBlock(Block::Type newType, float positionX);
  int GetRandomIndexWithExceptions(int indexMax, bool withExeption,
                                   const std::vector<int>& exceptions);
  int GetRandomIndex(int indexMax, bool withExeption, int exeptIndex);
  void SetFinishLine() {}

  engine::Ref<GameValues> gameValues;
  engine::Ref<engine::GameObject> player;
  std::vector<int> exceptions;
  engine::Vec2 _lastPosition;
  float _totalMoveDistance = 0;
};

}  // namespace Bellmoor
