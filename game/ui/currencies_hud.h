#pragma once
// The coin and gem amounts of the player's account: written before the first frame, then
// kept current by the user's change events until the display is destroyed. Without a game
// manager or facade it logs an error and shows what its labels hold.
#include "engine/ui/label.h"
#include "game/ui/currency_ui.h"

namespace game {

class CurrenciesHUD : public engine::Component {
 public:
  // Designer-set.
  engine::Ref<CurrencyUI> coin;
  engine::Ref<CurrencyUI> gem;

  void SetCoin(int value);
  void SetGem(int value);

  void Start() override;
  void OnDestroy() override;

 private:
  int coinHandle_ = 0;
  int gemHandle_ = 0;
};

}  // namespace game
