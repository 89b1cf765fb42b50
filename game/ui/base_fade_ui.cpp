#include "game/ui/base_fade_ui.h"

namespace game {

void BaseFadeUI::CancelFade() {
  if (IsFading()) StopCoroutine(fade_);
  fade_ = {};
}

void BaseFadeUI::RunFade(engine::Task<void> fade) {
  fade_ = StartCoroutine(std::move(fade));
}

}  // namespace game
