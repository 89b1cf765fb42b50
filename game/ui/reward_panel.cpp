/*
 * Fills, shows and closes the reward panel. Setup and Show are separate, so the caller sets the
 * content itself; Show never touches it. Awake links the close button to HideClick, and OnDestroy
 * ends the box's tweens and drops the button's listeners. A widget reference that yields null just
 * skips its part.
 */
#include "game/ui/reward_panel.h"

#include <string>

#include "engine/tween/tween.h"
#include "game/shell/sounds_controller.h"

namespace game {

void RewardPanel::Awake() {
  if (engine::Button* close = _closeButton.Get()) {
    engine::Ref<RewardPanel> self = this;
    close->onClick.AddListener([self] {
      if (RewardPanel* panel = self.Get()) panel->HideClick();
    });
  }
}

void RewardPanel::OnDestroy() {
  if (engine::GameObject* box = _rewardPanel.Get()) engine::Tweens::Kill(box);
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAllListeners();
}

void RewardPanel::Setup(const engine::UiSprite& icon, int amount) {
  if (engine::Label* label = _rewardAmount.Get()) {
    // With amount 0 or 1 the label is hidden, though its text is still set.
    label->GetGameObject().SetActive(amount > 1);
    label->SetText("x" + std::to_string(amount));
  }
  if (engine::Image* image = _rewardIcon.Get()) image->SetSprite(icon);
}

void RewardPanel::Show(Action callback) {
  BasePanel::Show(std::move(callback));
  if (engine::GameObject* box = _rewardPanel.Get()) {
    // A punch still running from the last show ends on its start scale first, so the box
    // never keeps a half-punched size.
    engine::Tweens::Kill(box, true);
    // Unscaled time lets the punch play even while the game is paused with a time scale of 0.
    engine::Tweens::PunchScale(box, {0.6f, 0.6f}, 1.5f, 4, 1).SetUpdate(true);
  }
  if (auto* sounds = Bellmoor::SoundsController::Instance())
    sounds->Play(Bellmoor::SoundName::Reward);
}

void RewardPanel::HideClick() {
  _onClose.Invoke();
  Hide();
}

}  // namespace game
