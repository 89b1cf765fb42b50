/*
 * Switches a run between paused and playing by changing the pause canvas, the time scale and the
 * GameController together. Start looks up the two objects once, and PauseBegin and PauseEnd then
 * work with whichever of them exist.
 */
#include "game/play/pause_controller.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/play/game_controller.h"

namespace Bellmoor {

void PauseController::Start() {
  auto& rt = engine::Runtime::Get();
  engine::GameObject* controllerObject = rt.Find("GameController");
  gameController = controllerObject ? controllerObject->GetComponent<GameController>() : nullptr;
  if (!gameController)
    engine::Log::Error(
        "PauseController: no \"GameController\" in the scene; pausing only stops time");
  canvasPause = rt.Find("CanvasPause");
  if (engine::GameObject* canvas = canvasPause.Get()) {
    // Hidden only after the lookup, which needs the canvas to be active in the scene.
    canvas->SetActive(false);
  } else {
    engine::Log::Error(
        "PauseController: no active \"CanvasPause\" in the scene; pausing shows no pause screen");
  }
}

void PauseController::PauseBegin() {
  PauseCanvasShow();
  engine::Time::SetTimeScale(0);
  if (GameController* controller = gameController.Get()) controller->PauseOn();
}

void PauseController::PauseEnd() {
  PauseCanvasHide();
  // Time resumes at scale 1, whatever the scale was before the pause.
  engine::Time::SetTimeScale(1);
  if (GameController* controller = gameController.Get()) controller->PauseOff();
}

// Restores time alone; the canvas and the controller keep their pause state.
void PauseController::SetTimeScaleDefault() {
  engine::Time::SetTimeScale(1);
}

void PauseController::PauseCanvasShow() {
  if (engine::GameObject* canvas = canvasPause.Get()) canvas->SetActive(true);
}

void PauseController::PauseCanvasHide() {
  if (engine::GameObject* canvas = canvasPause.Get()) canvas->SetActive(false);
}

}  // namespace Bellmoor
