/*
 * Connects the close button to Hide in Awake and drops its listeners in OnDestroy; without a
 * button both do nothing.
 */
#include "game/ui/notice_popup.h"

namespace game {

void NoticePopup::Awake() {
  if (engine::Button* close = closeButton.Get()) {
    engine::Ref<NoticePopup> self = this;
    close->onClick.AddListener([self] {
      if (NoticePopup* popup = self.Get()) popup->Hide();
    });
  }
}

void NoticePopup::OnDestroy() {
  if (engine::Button* close = closeButton.Get()) close->onClick.RemoveAllListeners();
}

}  // namespace game
