#pragma once
// A screen or popup of the game: a scene object with a component derived from BasePanel,
// addressed by its panel id. PanelManager makes it from a template on its first show and then
// shows and hides the same instance. A panel with a fade component plays it on show and hide;
// without one, both are immediate. Callbacks are optional (an empty function is skipped).
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/ui/base_fade_ui.h"

namespace game {

class BasePanel : public engine::Component {
 public:
  using Action = std::function<void()>;

  const std::string& PanelId() const { return panelId; }
  // Template side: the id, and the fade played by show and hide (may be null).
  void SetPanelId(std::string id) { panelId = std::move(id); }
  void SetFadeUI(BaseFadeUI* fade) { fadeUI = fade; }
  BaseFadeUI* GetFadeUI() const { return fadeUI.Get(); }

  // Called by Show after the panel is activated and before it fades in; empty here.
  virtual void SetData() {}
  // Activates the object, runs SetData, then fades in (or calls back at once).
  virtual void Show(Action callback);
  // Fades out, then deactivates the object and calls back; the panel stays visible while
  // the fade-out runs. Without a fade: deactivates and calls back at once.
  virtual void Hide(Action callback);
  // The hide that close buttons call.
  void Hide();

 protected:
  std::string panelId;

 private:
  engine::Ref<BaseFadeUI> fadeUI;
};

}  // namespace game
