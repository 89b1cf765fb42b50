#include "game/ui/loading_panel.h"

#include "game/ui/loading_text.h"

namespace game {

void LoadingPanel::Show(Action callback) {
  BasePanel::Show(std::move(callback));
  if (textRoutine_.IsValid()) StopCoroutine(textRoutine_);
  textRoutine_ = StartCoroutine(AnimateLoadingText(progressText));
}

void LoadingPanel::Hide(Action callback) {
  if (textRoutine_.IsValid()) StopCoroutine(textRoutine_);
  textRoutine_ = {};
  BasePanel::Hide(std::move(callback));
}

}  // namespace game
