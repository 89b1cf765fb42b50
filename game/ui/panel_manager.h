#pragma once
// One per scene: shows and hides the scene's panels by id. `_list` names the panel templates
// (engine::Resources templates, each registered under its panel id, see panel_kit.h),
// searched in list order; the first show of an id instantiates its template under the
// manager's object and keeps that one live panel for the life of the scene. Ids that no
// template carries are ignored without a log; `Get` and `ShowPanel<T>` give null for them.
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "game/shell/singleton.h"
#include "game/ui/base_panel.h"

namespace game {

// A live panel asked for as a class it is not.
class PanelTypeError : public std::bad_cast {
 public:
  PanelTypeError(const std::string& panelId, const char* wanted);
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

class PanelManager : public ScopedSingleton<PanelManager> {
 public:
  using Action = BasePanel::Action;

  // Designer-set: template names (= panel ids), searched in order.
  std::vector<std::string> _list;

  // A root object "PanelManager" with a screen canvas at `sortingOrder` and a manager
  // holding `list`.
  static PanelManager* Create(std::vector<std::string> list, int sortingOrder = 100,
                              const std::string& name = "PanelManager");

  // Shows the live panel of `panelId` again (SetData and fade-in run again, and it moves in
  // front of its siblings), or makes it from the first template in `_list` with that id.
  void ShowPanel(const std::string& panelId, Action onShownCallBack = {});
  // The same; returns the shown panel as T, or null when no template has the id. A panel
  // that is not a T throws PanelTypeError (after it was shown).
  template <class T>
  T* ShowPanel(const std::string& panelId, Action onShownCallBack = {}) {
    return As<T>(panelId, Show(panelId, std::move(onShownCallBack)));
  }
  // Hides the live panel of `panelId`; nothing (and no callback) when there is none.
  void HidePanel(const std::string& panelId, Action onHideCallBack = {});
  // The live panel as T; null when none is live. Not a T: PanelTypeError.
  template <class T>
  T* Get(const std::string& panelId) const {
    return As<T>(panelId, Find(panelId));
  }
  // The live panel of `panelId`, or null.
  BasePanel* Find(const std::string& panelId) const;

 private:
  BasePanel* Show(const std::string& panelId, Action callback);
  BasePanel* MakePanel(const std::string& panelId);
  template <class T>
  static T* As(const std::string& panelId, BasePanel* panel) {
    if (!panel) return nullptr;
    if (T* t = dynamic_cast<T*>(panel)) return t;
    throw PanelTypeError(panelId, typeid(T).name());
  }

  std::map<std::string, engine::Ref<BasePanel>> _panelDictionary;
};

}  // namespace game
