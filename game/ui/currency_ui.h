#pragma once
// A currency amount with its icon. The icon is set from the currency once, before the first
// frame; the amount is written by whoever owns the display (CurrenciesHUD).
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/currency_type.h"

namespace game {

class CurrencyUI : public engine::Component {
 public:
  // Designer-set.
  CurrencyRef currencyType;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> amount;

  engine::Label* Amount() const { return amount.Get(); }

  void Start() override;
};

}  // namespace game
