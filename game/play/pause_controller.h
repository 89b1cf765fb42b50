#pragma once
// Pausing a run: the pause screen ("CanvasPause") shows, game time stops and play is put on
// hold; its end hides the screen, restarts time and resumes play. Bound to the pause and
// resume buttons of the scene.
#include "engine/core/object.h"

namespace Bellmoor {

class GameController;

class PauseController : public engine::Component {
 public:
  // Takes "GameController" and "CanvasPause" (then hides it). A missing or inactive
  // "CanvasPause" is logged once; pausing then changes only the time scale and play.
  void Start() override;

  void PauseBegin();
  void PauseEnd();
  void SetTimeScaleDefault();
  void PauseCanvasShow();
  void PauseCanvasHide();

  engine::GameObject* CanvasPause() const { return canvasPause.Get(); }

 private:
  engine::Ref<engine::GameObject> canvasPause;
  engine::Ref<GameController> gameController;
};

}  // namespace Bellmoor
