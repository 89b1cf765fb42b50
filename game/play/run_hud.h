#pragma once
// The run's own screens: the in-run interface (score panel, depth, pause button, the start
// countdown) on the canvas "Canvas", and the pause screen "CanvasPause" with its resume button.
#include <functional>

#include "engine/ui/label.h"

namespace Bellmoor {

// The labels of the in-run interface that other parts of the scene write.
struct RunHud {
  engine::Label* countdown = nullptr;  // "TextStepWait"
  engine::Label* depth = nullptr;      // "TextDepth"
};

// Builds the in-run interface; its pause button calls `pause`.
RunHud BuildRunHud(std::function<void()> pause);
// Builds the pause screen; its resume button calls `resume`.
void BuildPauseScreen(std::function<void()> resume);

}  // namespace Bellmoor
