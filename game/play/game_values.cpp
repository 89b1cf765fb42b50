/*
 * Prepares the run's speed and derives the world's borders from the main camera when the component
 * starts.
 */
#include "game/play/game_values.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace Bellmoor {

void GameValues::Start() {
  // Needed before the first step: with the direction left at decreasing, a value of 2 with max 4
  // would jump straight to 4.
  speedPlayer.InitComponent();
  CalculateWorldBorders();
}

void GameValues::CalculateWorldBorders() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("GameValues: no main camera, the world borders stay as they are");
    return;
  }
  engine::Vec2 corner =
      camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()), 0});
  worldBorderRight = corner.x;
  worldBorderLeft = -corner.x;
  worldBorderTop = corner.y;
  worldBorderBottom = -corner.y;
}

}  // namespace Bellmoor
