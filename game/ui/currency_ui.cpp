/*
 * Without a currency type, the icon keeps its designer-set sprite.
 */
#include "game/ui/currency_ui.h"

namespace game {

void CurrencyUI::Start() {
  if (engine::Image* image = icon.Get(); image && currencyType)
    image->SetSprite(currencyType->sprite);
}

}  // namespace game
