#pragma once
// Fades a panel's canvas group: towards alpha 1 to show, towards 0 to hide, over `_duration`
// seconds of scaled time. The first step already advances by the current frame's time; the
// alpha lands exactly on the target, one frame after the step that last changed it, and then
// the callback runs. A zero or negative duration sets the target and calls back at once.
#include "engine/ui/canvas_group.h"
#include "game/ui/base_fade_ui.h"

namespace game {

class FadeUI : public BaseFadeUI {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;  // designer-set
  float _duration = 0.1f;                        // designer-set, seconds

  void DoFadeIn(Action onComplete) override;
  void DoFadeOut(Action onComplete) override;

 private:
  void StartFade(float target, Action onComplete);
  engine::Task<void> Fade(float target, Action onComplete);
};

}  // namespace game
