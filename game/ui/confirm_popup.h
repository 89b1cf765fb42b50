#pragma once
// Asks the player to confirm: confirm runs the callback set by Setup (kept until the next
// Setup) and hides the popup; decline only hides it.
#include "engine/ui/button.h"
#include "game/ui/base_panel.h"

namespace game {

class ConfirmPopup : public BasePanel {
 public:
  engine::Ref<engine::Button> _confirmButton;  // designer-set
  engine::Ref<engine::Button> _declineButton;  // designer-set

  void Setup(Action onConfirmCallBack) { _onConfirmCallBack = std::move(onConfirmCallBack); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnConfirm();
  Action _onConfirmCallBack;
};

}  // namespace game
