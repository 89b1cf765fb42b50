/*
 * Setup stores the price and draws it; a click only passes the stored copy on, so listeners get
 * what was last shown.
 */
#include "game/ui/buy_button.h"

#include <string>

namespace game {

void BuyButton::Setup(const Price& value) {
  price = value;
  if (engine::Label* label = priceText.Get())
    label->SetText(value.amount == 0 ? "Free" : std::to_string(value.amount));
  // A price without a currency clears the icon, so one from an earlier Setup does not linger.
  if (engine::Image* icon = priceIcon.Get())
    icon->SetSprite(value.currencyID ? value.currencyID->sprite : engine::UiSprite{});
}

void BuyButton::Awake() {
  if (engine::Button* b = button.Get()) {
    engine::Ref<BuyButton> self = this;
    b->onClick.AddListener([self] {
      if (BuyButton* buy = self.Get()) buy->OnClick();
    });
  }
}

void BuyButton::OnDestroy() {
  if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
  onBuy.Clear();
}

void BuyButton::OnClick() {
  onBuy.Invoke(price);
}

}  // namespace game
