/*
 * Keeps one task per component, so starting a fade requires cancelling the last.
 */
#include "game/ui/base_fade_ui.h"

namespace game {

void BaseFadeUI::CancelFade() {
  if (IsFading()) StopCoroutine(fade_);
  fade_ = {};
}

void BaseFadeUI::RunFade(engine::Task<void> fade) {
  fade_ = std::move(fade);
  StartCoroutine(fade_);
}

}  // namespace game
