/*
 * Both directions share StartFade, and a fixed timer, not the animator, decides when the fade is
 * over.
 */
#include "game/ui/animation_fade_ui.h"

#include "engine/async/scheduler.h"

namespace game {

void AnimationFadeUI::DoFadeIn(Action onComplete) {
  StartFade(kPanelIn, std::move(onComplete));
}
void AnimationFadeUI::DoFadeOut(Action onComplete) {
  StartFade(kPanelOut, std::move(onComplete));
}

void AnimationFadeUI::StartFade(const char* state, Action onComplete) {
  CancelFade();
  if (engine::Animator* animator = _animator.Get()) animator->Play(state);
  // An inactive component gets no routine, so the callback runs here; a panel's Hide depends on it
  // to finish.
  if (!IsActiveAndEnabled()) {
    if (onComplete) onComplete();
    return;
  }
  RunFade(Wait(std::move(onComplete)));
}

engine::Task<void> AnimationFadeUI::Wait(Action onComplete) {
  co_await engine::Delay(kWaitSeconds, engine::TimeKind::Scaled);
  if (onComplete) onComplete();
}

}  // namespace game
