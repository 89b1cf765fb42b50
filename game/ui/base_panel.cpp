#include "game/ui/base_panel.h"

namespace game {

void BasePanel::Show(Action callback) {
  // Activation comes first, since a fade on an inactive component would end at once.
  GetGameObject().SetActive(true);
  SetData();
  if (BaseFadeUI* fade = fadeUI.Get()) {
    fade->DoFadeIn(std::move(callback));
  } else if (callback) {
    callback();
  }
}

void BasePanel::Hide(Action callback) {
  BaseFadeUI* fade = fadeUI.Get();
  if (!fade) {
    GetGameObject().SetActive(false);
    if (callback) callback();
    return;
  }
  engine::Ref<BasePanel> self = this;
  // Deactivation travels inside the fade's callback, so a Show that cancels this fade also cancels
  // the deactivation, and `callback` with it.
  fade->DoFadeOut([self, callback = std::move(callback)] {
    if (BasePanel* panel = self.Get()) panel->GetGameObject().SetActive(false);
    if (callback) callback();
  });
}

void BasePanel::Hide() {
  Hide(Action{});
}

}  // namespace game
