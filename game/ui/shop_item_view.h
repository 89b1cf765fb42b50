#pragma once
// A row showing one shop item's picture, name and price. Its buy button only logs the item's
// name: no currency is tested or spent.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/shop_item.h"

namespace Quarvex::Interface::Panels {

class ShopItemView : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Label> itemName;
  engine::Ref<engine::Label> itemPrice;
  engine::Ref<engine::Button> purchaseButton;

  void Setup(const ShopItem& item);

  void Start() override;

 private:
  void OnPurchase();
};

}  // namespace Quarvex::Interface::Panels
