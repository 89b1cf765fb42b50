/*
 * Awake wires the two buttons, and both paths end in BasePanel's Hide, so closing plays the
 * panel's fade if it has one.
 */
#include "game/ui/confirm_popup.h"

namespace game {

void ConfirmPopup::Awake() {
  engine::Ref<ConfirmPopup> self = this;
  if (engine::Button* confirm = _confirmButton.Get())
    confirm->onClick.AddListener([self] {
      if (ConfirmPopup* popup = self.Get()) popup->OnConfirm();
    });
  if (engine::Button* decline = _declineButton.Get())
    decline->onClick.AddListener([self] {
      if (ConfirmPopup* popup = self.Get()) popup->Hide();
    });
}

void ConfirmPopup::OnDestroy() {
  if (engine::Button* confirm = _confirmButton.Get()) confirm->onClick.RemoveAllListeners();
  if (engine::Button* decline = _declineButton.Get()) decline->onClick.RemoveAllListeners();
}

// The callback runs before Hide; with none set, confirm just closes the popup.
void ConfirmPopup::OnConfirm() {
  // A copy: the callback may call Setup and replace itself while it runs.
  if (Action callback = _onConfirmCallBack) callback();
  Hide();
}

}  // namespace game
