/*
 * Lays the world row by row below a followed target and paces the run by the drill's descent.
 * Start takes its settings from the GameValues and Player objects and sizes the cells. Update
 * shortens the spacing between rock rows over time and adds up the drill's vertical travel.
 * FixedUpdate lays rows and steps the speed, and each row consults that travel to decide whether
 * it holds rocks.
 */
#include "game/play/generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/column_pick.h"

namespace Bellmoor {

namespace {

// Shortest text that reads back as the same float ("0.5", "0.9").
std::string FloatText(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void Generator::Start() {
  spawnDistance = obstacleSpawnConfigSAO.ObstaclesSpacingMax();
  obstacles1Or2SpawnTimeElapse = obstacleSpawnConfigSAO.TimeToSpawnOneOrTwoObstacles();
  auto& rt = engine::Runtime::Get();
  engine::GameObject* valuesObject = rt.Find("GameValues");
  gameValues = valuesObject ? valuesObject->GetComponent<GameValues>() : nullptr;
  player = rt.Find("Player");
  if (!gameValues || !player) {
    engine::Log::Error(!gameValues ? "Generator: no \"GameValues\" in the scene; no rows are laid"
                                   : "Generator: no \"Player\" in the scene; no rows are laid");
    SetEnabled(false);
    return;
  }
  setRockAfter = gameValues->setRockAfterStart;
  // The first threshold lies one interval below the drill's start: from y 0 with an interval of
  // 10, the speed steps once the drill is below -10.
  distanceToChangeValues = player->WorldPosition().y - gameValues->distanceToChangeValues;
  CalculateSizes();
}

void Generator::CalculateSizes() {
  GameValues& values = *gameValues;
  // Borders of -5 and 5 with 10 columns give cells of 1. The borders must already be computed:
  // while both are 0 the size is 0 and TryToGenerateLine lays nothing.
  blockSize = (std::fabs(values.worldBorderLeft) + std::fabs(values.worldBorderRight)) /
              static_cast<float>(values.worldWidth);
  engine::Log::Info("<color=green>Block size: " + FloatText(blockSize) + "</color>");
}

void Generator::Update() {
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  if (obstacles1Or2SpawnTimeElapse > 0)
    obstacles1Or2SpawnTimeElapse = std::max(0.0f, obstacles1Or2SpawnTimeElapse - dt);
  spawnDistance = std::clamp(spawnDistance - dt * obstacleSpawnConfigSAO.ObstaclesDampedSpacing(),
                             obstacleSpawnConfigSAO.ObstaclesSpacingMin(),
                             obstacleSpawnConfigSAO.ObstaclesSpacingMax());
  engine::GameObject* drill = player.Get();
  if (!drill) return;
  engine::Vec2 position = drill->WorldPosition();
  // Travel counts in both directions, and SetLine sets it back to 0 when it lays a rock row.
  _totalMoveDistance += std::fabs(position.y - _lastPosition.y);
  _lastPosition = position;
}

void Generator::FixedUpdate() {
  if (!gameValues || !player) return;
  TryToGenerateLine();
  CheckPlayerReachDistanceToChangeValues();
}

void Generator::TryToGenerateLine() {
  engine::GameObject* target = generatorTarget.Get();
  if (!target || !(blockSize > 0)) return;
  // At most one row is laid per fixed step. With the target at y 0 and a distance of 10, a row due
  // at -9 is laid, while one due at -10 waits until the target descends.
  if (generatorPositionY > target->WorldPosition().y - generatorDistance) {
    SetLine();
    generatorPositionY -= blockSize;
  }
}

void Generator::CheckPlayerReachDistanceToChangeValues() {
  if (player->WorldPosition().y < distanceToChangeValues) {
    // Moves by one interval from the old threshold, not from the drill's y, so an overshoot
    // doesn't shift later steps; several passed thresholds are worked off one per fixed step.
    distanceToChangeValues -= gameValues->distanceToChangeValues;
    gameValues->speedPlayer.ChangeValue();
  }
}

void Generator::SetLine() {
  GameValues& values = *gameValues;
  setRockAfter -= 1;
  const float y = player->WorldPosition().y;
  const int h = static_cast<int>(y);  // toward zero: -0.5 gives 0
  bool isRockRow = false;
  // Rocks are considered only when the drill's whole y has changed since the last row. Rows laid
  // while it moves from -3.2 to -3.9 share the value -3, so only the first of them can hold rocks.
  if (h == lastPosition) {
    isSpawned = true;
  } else {
    isSpawned = false;
    lastPosition = h;
    isRockRow = y < 0 && _totalMoveDistance >= spawnDistance;
    // Reset only for a rock row; otherwise the travel keeps building toward the next one.
    if (isRockRow) _totalMoveDistance = 0;
  }
  const bool coinTurn = values.setCoinAfter.PerfomAndCheck();
  exceptions.clear();
  int rock1 = -1, rock2 = -1;
  if (isRockRow) {
    rock1 = engine::Random::Range(0, values.worldWidth);
    // The two draws are independent, so both may name the same column and the row then has a
    // single rock.
    if (obstacles1Or2SpawnTimeElapse <= 0) rock2 = engine::Random::Range(0, values.worldWidth);
  }
  exceptions.push_back(rock1);
  exceptions.push_back(rock2);
  lastCoinColumn =
      coinTurn ? GetRandomIndexWithExceptions(values.worldWidth, true, exceptions) : -1;
  // Positions are cell centres: from a left border of -5 with cells of 1, they run from -4.5 to
  // 4.5.
  float x = values.worldBorderLeft + blockSize * 0.5f;
  for (int i = 0; i < values.worldWidth; ++i) {
    SetBlock(i == rock1 || i == rock2 ? Block::Type::Rock : Block::Type::Normal, x);
    x += blockSize;
  }
}

void Generator::SetBlock(Block::Type newType, float positionX) {
  engine::GameObject* cell = nullptr;
  try {
    cell = engine::Instantiate(block);
  } catch (const engine::AssetError& error) {
    engine::Log::Error(std::string("Generator: ") + error.what() + "; no rows are laid");
    SetEnabled(false);
    return;
  }
  cell->GetTransform().localPosition = {positionX, generatorPositionY};
  Block* laid = cell->GetComponent<Block>();
  if (!laid) return;
  // Kind and position come before blockLook, which chooses pictures and shade from them.
  laid->type = newType;
  if (blockLook) blockLook(*laid);
  laid->SetRandomSprite();
  laid->targetToRemove = player.Get();
  // Picture and collider both scale from this size, while the spacing stays at blockSize: cells of
  // 2 with a scaler of 1.1 are drawn 2.2 wide and overlap slightly.
  const float a = blockSize * blockScaler;
  if (auto* sprite = cell->GetComponent<engine::SpriteRenderer>()) sprite->size = {a, a};
  if (auto* box = cell->GetComponent<engine::BoxCollider2D>())
    box->size = {a * laid->pbSizePercentage, a * laid->pbSizePercentage};
}

int Generator::GetRandomIndexWithExceptions(int indexMax, bool withExeption,
                                            const std::vector<int>& exceptionList) {
  return PickColumnWithExceptions(indexMax, withExeption, exceptionList);
}

int Generator::GetRandomIndex(int indexMax, bool withExeption, int exeptIndex) {
  return PickColumn(indexMax, withExeption, exeptIndex);
}

}  // namespace Bellmoor
