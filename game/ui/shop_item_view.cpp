/*
 * Puts one item's data into the row's widgets and logs presses of the buy button.
 */
#include "game/ui/shop_item_view.h"

#include <string>

#include "engine/core/log.h"

namespace Quarvex::Interface::Panels {

// The item itself is not kept, so a changed name or price shows only after another Setup.
void ShopItemView::Setup(const ShopItem& item) {
  if (engine::Image* icon = itemIcon.Get()) icon->SetSprite(item.itemIcon);
  if (engine::Label* name = itemName.Get()) name->SetText(item.itemName);
  if (engine::Label* price = itemPrice.Get()) price->SetText(std::to_string(item.itemPrice));
}

void ShopItemView::Start() {
  if (engine::Button* button = purchaseButton.Get()) {
    engine::Ref<ShopItemView> self = this;
    button->onClick.AddListener([self] {
      if (ShopItemView* view = self.Get()) view->OnPurchase();
    });
  }
}

void ShopItemView::OnPurchase() {
  engine::Label* name = itemName.Get();
  // The name is read back from the label; without a label it is logged as empty.
  engine::Log::Info("Purchase button clicked for item: " + (name ? name->Text() : std::string()));
}

}  // namespace Quarvex::Interface::Panels
