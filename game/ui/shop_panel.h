#pragma once
// The shop's panel ("ShopMenuPanel"): the gem offers and the skin list under the currencies,
// with a close button. Every show, also of a shop already visible, logs the analytics event
// "open_shop".
#include "engine/ui/button.h"
#include "game/ui/base_panel.h"
#include "game/ui/panel_ids.h"

namespace Quarvex::Interface::Panels {

class ShopPanel : public game::BasePanel {
 public:
  static constexpr const char* kPanelId = game::panel_ids::kShopMenuPanel;

  // Designer-set.
  engine::Ref<engine::Button> closeButton;

  // Registers the shop's templates: "ShopMenuPanel" and its skin card.
  static void RegisterTemplate();

  using BasePanel::Hide;
  void Show(Action callback) override;

  void Awake() override;
};

}  // namespace Quarvex::Interface::Panels
