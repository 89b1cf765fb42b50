/*
 * Plays the notice's show and hide as two tweens side by side: the box scale, which is only
 * visual, and the group alpha, whose completion carries the callback. Show activates the object
 * and calls SetData itself, as it does not go through the base Show, while Hide hands over to
 * BasePanel::Hide once the fade is done.
 */
#include "game/ui/not_enough_currency_panel.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace game {

namespace {

// The group is the tween's target, which lets KillTweens find the fade by its group.
engine::Tween FadeGroup(engine::CanvasGroup* group, float to) {
  return engine::Tweens::Alpha(
      group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
      NotEnoughCurrencyPanel::kSeconds);
}

}  // namespace

void NotEnoughCurrencyPanel::KillTweens() {
  if (engine::GameObject* box = floating.Get()) engine::Tweens::Kill(box);
  if (engine::CanvasGroup* group = canvasGroup.Get()) engine::Tweens::Kill(group);
}

void NotEnoughCurrencyPanel::Show(Action callback) {
  // Must come first: a fade-out still running from Hide would otherwise complete later and hide
  // the notice just shown.
  KillTweens();
  GetGameObject().SetActive(true);
  SetData();
  engine::Log::Info(std::string("NotEnoughCurrencyPanel.Show callback: ") +
                    (callback ? "set" : "none"));
  engine::GameObject* box = floating.Get();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (box) {
    box->GetTransform().localScale = {0, 0};
    engine::Tweens::ScaleTo(box, {1, 1}, kSeconds).SetEase(engine::Ease::OutElastic);
  }
  // With no group there is no fade to wait for, so the callback runs at once, while the box may
  // still be scaling.
  if (!group) {
    if (callback) callback();
    return;
  }
  group->SetAlpha(0);
  FadeGroup(group, 1).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void NotEnoughCurrencyPanel::Hide(Action callback) {
  KillTweens();
  engine::Log::Info("Hide");
  engine::GameObject* box = floating.Get();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (box) {
    box->GetTransform().localScale = {1, 1};
    engine::Tweens::ScaleTo(box, {0, 0}, kSeconds).SetEase(engine::Ease::InOutElastic);
  }
  if (!group) {
    BasePanel::Hide(std::move(callback));
    return;
  }
  group->SetAlpha(1);
  engine::Ref<NotEnoughCurrencyPanel> self = this;
  FadeGroup(group, 0).OnComplete([self, callback = std::move(callback)]() mutable {
    // The qualified call picks the base version. A plain Hide would dispatch back to this override
    // and start the fade again without end.
    if (NotEnoughCurrencyPanel* panel = self.Get()) panel->BasePanel::Hide(std::move(callback));
  });
}

}  // namespace game
