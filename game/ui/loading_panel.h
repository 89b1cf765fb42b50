#pragma once
// The busy overlay ("InGameLoadingPanel"): covers the screen with an animated "Loading"
// caption while a flow waits on the services.
#include "engine/ui/label.h"
#include "game/ui/base_panel.h"

namespace game {

class LoadingPanel : public BasePanel {
 public:
  engine::Ref<engine::Label> progressText;  // designer-set

  // Shows or hides the busy overlay through the scene's PanelManager (nothing without one):
  // the hooks that BusyScope runs. A flow holds a BusyScope rather than calling these, so that
  // one flow's end cannot take down the overlay that another still needs.
  static void ShowBusy();
  static void HideBusy();

  using BasePanel::Hide;
  // The base show, then the caption's animation (a repeated show restarts it).
  void Show(Action callback) override;
  // Stops the caption's animation, then the base hide.
  void Hide(Action callback) override;

 private:
  engine::Task<void> textRoutine_;
};

}  // namespace game
