#pragma once
// The not-enough-coins and not-enough-gems popup ("LackOfCoinPopup", "LackOfGemPopup"). No
// raises NoAction and hides the popup; Yes raises YesAction only, and its listener decides
// whether to hide. The events keep their listeners across shows; dispatch runs over a
// snapshot, so a listener may remove itself or the others while it is called. A template may
// say when what Yes leads to is not there: Yes then hides the popup and shows a notice
// instead of raising YesAction.
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "game/ui/base_panel.h"

namespace game {

class LackOfResourcesPanel : public BasePanel {
 public:
  engine::Ref<engine::Button> _noButton;   // designer-set
  engine::Ref<engine::Button> _yesButton;  // designer-set
  // Template side: whether what Yes leads to is there now (empty: always), and the id of the
  // notice shown when it is not.
  std::function<bool()> yesAvailable;
  std::string yesUnavailableNotice;

  engine::Event<>& NoAction() { return _noAction; }
  engine::Event<>& YesAction() { return _yesAction; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void NoClick();
  void YesClick();
  engine::Event<> _noAction;
  engine::Event<> _yesAction;
};

}  // namespace game
