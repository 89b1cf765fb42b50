#pragma once
// Shows what the player has just received: a picture and, for more than one, an amount
// ("x50"). Showing punches the inner box (on unscaled time) and plays the reward sound; the
// close button raises OnClose and then hides the panel.
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_sprite.h"
#include "game/ui/base_panel.h"

namespace game {

class RewardPanel : public BasePanel {
 public:
  // Designer-set.
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Label> _rewardAmount;
  engine::Ref<engine::GameObject> _rewardPanel;  // the inner box that is punched

  // Raised when the player closes the panel, before it hides. Dispatch runs over a snapshot,
  // so a listener may remove itself or others while it is called.
  engine::Event<>& OnClose() { return _onClose; }

  // The icon takes `icon`; the amount shows, as "x{amount}", only when it is above 1.
  void Setup(const engine::UiSprite& icon, int amount);

  using BasePanel::Hide;
  void Show(Action callback) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  void HideClick();
  engine::Event<> _onClose;
};

}  // namespace game
