/*
 * Start subscribes to the user's two change events and then copies the current amounts; both
 * routes end in Write, which skips a display or label that is not set.
 */
#include "game/ui/currencies_hud.h"

#include <string>

#include "game/ui/services_access.h"

namespace game {

namespace {

void Write(const engine::Ref<CurrencyUI>& display, int value) {
  if (CurrencyUI* ui = display.Get()) {
    if (engine::Label* label = ui->Amount()) label->SetText(std::to_string(value));
  }
}

}  // namespace

void CurrenciesHUD::SetCoin(int value) {
  Write(coin, value);
}

void CurrenciesHUD::SetGem(int value) {
  Write(gem, value);
}

void CurrenciesHUD::Start() {
  IOrviaSDK<::GameData>* sdk = CurrentSdk("CurrenciesHUD");
  if (!sdk) return;
  IOrviaUser<::GameData>& user = sdk->GetUser();
  engine::Ref<CurrenciesHUD> self = this;
  coinHandle_ = user.onChangeCoin().Add([self](int value) {
    if (CurrenciesHUD* hud = self.Get()) hud->SetCoin(value);
  });
  // The gem display is fed by the user's Money value and its change event.
  gemHandle_ = user.onChangeMoney().Add([self](int value) {
    if (CurrenciesHUD* hud = self.Get()) hud->SetGem(value);
  });
  // The events deliver later changes, so the amounts held now are written directly.
  SetCoin(user.Coin());
  SetGem(user.Money());
}

void CurrenciesHUD::OnDestroy() {
  // At shutdown the game manager may be gone already; then there is nothing to leave.
  IOrviaSDK<::GameData>* sdk = CurrentSdk();
  if (!sdk) return;
  IOrviaUser<::GameData>& user = sdk->GetUser();
  // A handle of 0 means Start never subscribed, as when it found no facade.
  if (coinHandle_) user.onChangeCoin().Remove(coinHandle_);
  if (gemHandle_) user.onChangeMoney().Remove(gemHandle_);
  coinHandle_ = gemHandle_ = 0;
}

}  // namespace game
