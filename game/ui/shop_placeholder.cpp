/*
 * Builds and runs a simple popup that stands in for the shop: a coin, a gem, a message and one
 * button. RegisterTemplate registers the builder, which stores the button in closeButton; Awake
 * then links it to Hide, and OnDestroy drops its listeners.
 */
#include "game/ui/shop_placeholder.h"

#include "engine/ui/ui_art_sprites.h"
#include "game/shell/sound_button.h"
#include "game/ui/panel_kit.h"

namespace game {

namespace {

namespace kit = panel_kit;

void BuildShopPlaceholder(engine::GameObject& root) {
  auto* panel = root.AddComponent<ShopPlaceholder>();
  kit::Popup frame = kit::BuildPopup(root, *panel, "SHOP", kit::kOrange, {860, 760});
  // Coin and gem are 170 wide at x -120 and 120, which leaves 70 between them.
  engine::GameObject* coin = kit::Centered(*frame.box, "Coin", {-120, 150}, {170, 170});
  kit::AddImage(*coin, kit::CoinSprite(170))->raycastTarget = false;
  engine::GameObject* gem = kit::Centered(*frame.box, "Gem", {120, 150}, {170, 170});
  kit::AddImage(*gem, kit::GemSprite(170))->raycastTarget = false;
  kit::AddText(*frame.box, "Message", "The shop is coming soon!\nNew drills are on their way.", 52,
               {0, -40}, {740, 200}, kit::kInk);
  // The OK button serves as the closeButton, so Awake needs no separate close badge.
  panel->closeButton = kit::AddButton(*frame.box, "OkButton", engine::art::ButtonColor::Green, "OK",
                                      {0, -250}, {360, 150});
}

}  // namespace

void ShopPlaceholder::RegisterTemplate() {
  kit::RegisterPanel(kPanelId, BuildShopPlaceholder);
}

void ShopPlaceholder::Awake() {
  if (engine::Button* button = closeButton.Get()) {
    engine::Ref<ShopPlaceholder> self = this;
    // The Ref makes a press after the panel is gone do nothing.
    button->onClick.AddListener([self] {
      if (ShopPlaceholder* panel = self.Get()) panel->Hide();
    });
  }
}

void ShopPlaceholder::OnDestroy() {
  if (engine::Button* button = closeButton.Get()) button->onClick.RemoveAllListeners();
}

}  // namespace game
