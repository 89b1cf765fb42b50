#pragma once
// The game scene "GameScene": camera, world values, the drill with its skin and effects, the
// row generator, the scenery, the in-run interface (score, pause button, countdown) and the
// pause screen "CanvasPause".
#include <string>
#include <vector>

#include "game/play/run_design.h"

namespace Bellmoor {

// Registers "GameScene" and the run's templates ("Block" and one drill skin template per
// skin). Each load reads the designer values from the assets; a bad asset is logged as an
// error naming the file and member, and the scene then stays empty.
void RegisterGameScene();
// The same with fixed designer values (tests and tools).
void RegisterGameScene(const GameSceneConfig& config);

}  // namespace Bellmoor
