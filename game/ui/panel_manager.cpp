/*
 * Keeps a map from panel id to live panel and fills it on demand. Both public ShowPanel forms go
 * through Show, which reuses the panel Find returns or has MakePanel build one from its template.
 * Hiding leaves the map entry in place, so a later show finds the same panel again.
 */
#include "game/ui/panel_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

std::string Demangled(const char* name) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // raw name is used.
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(name);
}

}  // namespace

PanelTypeError::PanelTypeError(const std::string& panelId, const char* wanted)
    : what_("panel '" + panelId + "' is not a " + Demangled(wanted)) {}

PanelManager* PanelManager::Create(std::vector<std::string> list, int sortingOrder,
                                   const std::string& name) {
  auto* object = engine::GameObject::Create(name);
  object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  engine::UiRect(*object);
  auto* manager = object->AddComponent<PanelManager>();
  manager->_list = std::move(list);
  return manager;
}

BasePanel* PanelManager::Find(const std::string& panelId) const {
  auto it = _panelDictionary.find(panelId);
  // An entry whose panel no longer resolves gives null, the same as a missing one, so Show then
  // makes a new panel and overwrites the entry.
  return it == _panelDictionary.end() ? nullptr : it->second.Get();
}

void PanelManager::ShowPanel(const std::string& panelId, Action onShownCallBack) {
  Show(panelId, std::move(onShownCallBack));
}

BasePanel* PanelManager::Show(const std::string& panelId, Action callback) {
  if (BasePanel* live = Find(panelId)) {
    // Showing runs panel code and possibly the callback, which may end the panel. The Ref is
    // therefore resolved again afterwards instead of using the raw pointer.
    engine::Ref<BasePanel> keep = live;
    live->Show(std::move(callback));
    if (BasePanel* panel = keep.Get()) panel->GetGameObject().SetAsLastSibling();
    return keep.Get();
  }
  BasePanel* panel = MakePanel(panelId);
  if (!panel) return nullptr;
  engine::Ref<BasePanel> keep = panel;
  panel->Show(std::move(callback));
  _panelDictionary[panelId] = keep;
  return keep.Get();
}

// Gives null on failure. An id absent from `_list` returns without a log; the failures after that
// check are logged, since the id was listed.
BasePanel* PanelManager::MakePanel(const std::string& panelId) {
  if (std::find(_list.begin(), _list.end(), panelId) == _list.end()) return nullptr;
  if (!engine::Resources::HasTemplate(panelId)) {
    engine::Log::Error("PanelManager: no template registered for panel '" + panelId + "'");
    return nullptr;
  }
  engine::GameObject* object = nullptr;
  // Instantiating runs the template's builder, so a standard exception thrown there is turned into
  // a log entry and null.
  try {
    object = engine::Instantiate(panelId, &GetGameObject());
  } catch (const std::exception& e) {
    engine::Log::Error("PanelManager: the template '" + panelId + "' failed: " + e.what());
    return nullptr;
  }
  auto* panel = object->GetComponent<BasePanel>();
  if (!panel) {
    engine::Log::Error("PanelManager: the template '" + panelId + "' has no panel component");
    // Without this the useless object would stay behind under the manager.
    engine::Destroy(object);
    return nullptr;
  }
  if (panel->PanelId().empty()) panel->SetPanelId(panelId);
  return panel;
}

void PanelManager::HidePanel(const std::string& panelId, Action onHideCallBack) {
  if (BasePanel* panel = Find(panelId)) panel->Hide(std::move(onHideCallBack));
}

}  // namespace game
