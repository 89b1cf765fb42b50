/*
 * StartFade settles the cases that need no animation, and Fade moves the alpha frame by frame for
 * the rest.
 */
#include "game/ui/fade_ui.h"

#include <algorithm>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void FadeUI::DoFadeIn(Action onComplete) {
  StartFade(1, std::move(onComplete));
}
void FadeUI::DoFadeOut(Action onComplete) {
  StartFade(0, std::move(onComplete));
}

void FadeUI::StartFade(float target, Action onComplete) {
  CancelFade();
  if (!canvasGroup) {
    engine::Log::Error("FadeUI on '" + GetGameObject().Name() + "' has no canvas group");
    if (onComplete) onComplete();
    return;
  }
  if (!IsActiveAndEnabled()) {
    canvasGroup->SetAlpha(target);
    if (onComplete) onComplete();
    return;
  }
  RunFade(Fade(target, std::move(onComplete)));
}

engine::Task<void> FadeUI::Fade(float target, Action onComplete) {
  // Starting from the present alpha avoids a jump: a show that interrupts a hide at 0.4 climbs
  // from 0.4.
  const float start = canvasGroup ? canvasGroup->Alpha() : target;
  float elapsed = 0;
  while (elapsed < _duration) {
    elapsed += static_cast<float>(engine::Time::DeltaTime());
    // With a duration of 0.1 and frames of 0.04 seconds, t runs 0.4, 0.8, then 1.2 clamped to 1.
    const float t = std::clamp(elapsed / _duration, 0.0f, 1.0f);
    // Looked up on each step because the group may disappear between frames.
    if (engine::CanvasGroup* group = canvasGroup.Get())
      group->SetAlpha(start + (target - start) * t);
    co_await engine::NextFrame();
  }
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(target);
  if (onComplete) onComplete();
}

}  // namespace game
