#pragma once
// A floating "not enough" notice that scales in and out: its show and hide are tweens of 1 s
// of scaled time (the box's scale with an elastic ease, and the group alpha) in place
// of the base fade. A new show or hide cancels the tweens still running, callbacks included.
#include "engine/ui/canvas_group.h"
#include "game/ui/base_panel.h"

namespace game {

class NotEnoughCurrencyPanel : public BasePanel {
 public:
  static constexpr float kSeconds = 1;

  engine::Ref<engine::GameObject> floating;      // designer-set: the box that scales
  engine::Ref<engine::CanvasGroup> canvasGroup;  // designer-set

  using BasePanel::Hide;
  void Show(Action callback) override;
  void Hide(Action callback) override;

 private:
  void KillTweens();
};

}  // namespace game
