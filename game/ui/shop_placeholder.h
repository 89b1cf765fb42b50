#pragma once
// Stands in for the shop ("ShopMenuPanel") until the game has one: a popup that says the
// shop is coming, with a button that closes it.
#include "engine/ui/button.h"
#include "game/ui/base_panel.h"

namespace game {

class ShopPlaceholder : public BasePanel {
 public:
  static constexpr const char* kPanelId = "ShopMenuPanel";

  // Designer-set.
  engine::Ref<engine::Button> closeButton;

  static void RegisterTemplate();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
