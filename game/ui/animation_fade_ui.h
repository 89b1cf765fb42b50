#pragma once
// Plays the panel's animator states "Panel-In" and "Panel-Out" and calls back 500 ms of
// scaled time later (the clips' lengths are designer data; the wait is fixed). At time scale
// 0 the wait, and with it a hide's deactivation, lasts until time runs again.
#include "engine/render/animator.h"
#include "game/ui/base_fade_ui.h"

namespace game {

class AnimationFadeUI : public BaseFadeUI {
 public:
  static constexpr const char* kPanelIn = "Panel-In";
  static constexpr const char* kPanelOut = "Panel-Out";
  static constexpr double kWaitSeconds = 0.5;

  engine::Ref<engine::Animator> _animator;  // designer-set

  void DoFadeIn(Action onComplete) override;
  void DoFadeOut(Action onComplete) override;

 private:
  void StartFade(const char* state, Action onComplete);
  engine::Task<void> Wait(Action onComplete);
};

}  // namespace game
