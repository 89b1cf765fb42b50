#pragma once
// The four notice popups that only say that something is not available. Each shows the text
// and picture of its template; its close button hides it.
#include "engine/ui/button.h"
#include "game/ui/base_panel.h"

namespace game {

class NoticePopup : public BasePanel {
 public:
  engine::Ref<engine::Button> closeButton;  // designer-set

  void Awake() override;
  void OnDestroy() override;
};

class AdNotAvailablePopup : public NoticePopup {};
class FyberNotAvailablePopup : public NoticePopup {};
class InternetNotAvailablePopup : public NoticePopup {};
class TapjoyNotAvailablePopup : public NoticePopup {};

}  // namespace game
