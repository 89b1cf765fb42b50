/*
 * Runs the caption animation of the busy overlay and offers static hooks that show or hide it by
 * panel id.
 */
#include "game/ui/loading_panel.h"

#include "game/ui/loading_text.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"

namespace game {

void LoadingPanel::Show(Action callback) {
  BasePanel::Show(std::move(callback));
  if (textRoutine_.IsValid()) StopCoroutine(textRoutine_);
  textRoutine_ = AnimateLoadingText(progressText);
  StartCoroutine(textRoutine_);
}

void LoadingPanel::Hide(Action callback) {
  if (textRoutine_.IsValid()) StopCoroutine(textRoutine_);
  // Clears the handle so that a second Hide, or the next Show, does not stop a routine that has
  // already been stopped.
  textRoutine_ = {};
  BasePanel::Hide(std::move(callback));
}

void LoadingPanel::ShowBusy() {
  if (PanelManager* panels = PanelManager::Instance())
    panels->ShowPanel(panel_ids::kInGameLoadingPanel);
}

void LoadingPanel::HideBusy() {
  if (PanelManager* panels = PanelManager::Instance())
    panels->HidePanel(panel_ids::kInGameLoadingPanel);
}

}  // namespace game
