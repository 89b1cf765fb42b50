/*
 * Connects the two buttons of the popup to its events and decides, on Yes, between raising the
 * event and showing a notice.
 */
#include "game/ui/lack_of_resources_panel.h"

#include "game/ui/panel_manager.h"

namespace game {

void LackOfResourcesPanel::Awake() {
  engine::Ref<LackOfResourcesPanel> self = this;
  if (engine::Button* no = _noButton.Get())
    no->onClick.AddListener([self] {
      if (LackOfResourcesPanel* panel = self.Get()) panel->NoClick();
    });
  if (engine::Button* yes = _yesButton.Get())
    yes->onClick.AddListener([self] {
      if (LackOfResourcesPanel* panel = self.Get()) panel->YesClick();
    });
}

void LackOfResourcesPanel::OnDestroy() {
  if (engine::Button* no = _noButton.Get()) no->onClick.RemoveAllListeners();
  if (engine::Button* yes = _yesButton.Get()) yes->onClick.RemoveAllListeners();
}

void LackOfResourcesPanel::NoClick() {
  _noAction.Invoke();
  Hide();
}

void LackOfResourcesPanel::YesClick() {
  // Asked on each press, so the answer is current. An empty function skips the check, and calling
  // it without the first test would throw.
  if (yesAvailable && !yesAvailable()) {
    Hide();
    if (PanelManager* panels = PanelManager::Instance()) panels->ShowPanel(yesUnavailableNotice);
    return;
  }
  _yesAction.Invoke();
}

}  // namespace game
