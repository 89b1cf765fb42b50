#pragma once
// The shop over the scripted facade of the menu tests: the game scene's panels, a logged-in
// game manager, and helpers to open the shop with the shipped skins or with skins of the
// test's own, find its cards and press their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/shell/shop_assets.h"
#include "game/ui/ads_popup.h"
#include "game/ui/confirm_popup.h"
#include "game/ui/lack_of_resources_panel.h"
#include "game/ui/reward_panel.h"
#include "game/ui/shop_panel.h"
#include "game/ui/skin_popup.h"
#include "game/ui/skin_ui.h"
#include "tests/game/flow/menu_fixture.h"

namespace shop_test {

using Quarvex::Interface::Panels::ShopPanel;

class ShopTest : public flow_test::MenuTest {
 protected:
  explicit ShopTest(bool logIn = true) {
    if (logIn) LogIn();
  }

  // The facade reports a connection: the game manager logs in again and is logged in (the
  // login ends after the wait that the missing offer walls cost).
  void LogIn() {
    sdk->connected.Invoke();
    ASSERT_TRUE(driver.RunUntil([this] { return manager->IsLogged(); }, 15, 0.1));
    driver.Log().Clear();
  }

  static game::CurrencyRef Currency(const char* id) {
    return game::ShopAssets::Get().Currencies().Find(id);
  }
  static game::SkinSO Skin(const std::string& id, std::vector<game::Price> prices = {}) {
    game::SkinSO skin;
    skin.id = id;
    skin.name = "Skin " + id;
    skin.sprite = game::ShopAssets::Get().Skins()[0].sprite;
    skin.skinTemplate = game::ShopAssets::Get().Skins()[0].skinTemplate;
    skin.prices = std::move(prices);
    return skin;
  }
  static game::Price Price(const char* currency, int amount) {
    return {Currency(currency), amount};
  }

  // Opens the shop; with `skins`, the list shows those instead of the shipped ones.
  ShopPanel* OpenShop(const std::vector<game::SkinSO>* skins = nullptr) {
    panels->ShowPanel(ShopPanel::kPanelId);
    if (skins) List()->skins = *skins;
    driver.RunFor(0.3);
    return panels->Get<ShopPanel>(ShopPanel::kPanelId);
  }
  ShopPanel* OpenShopWith(const std::vector<game::SkinSO>& skins) { return OpenShop(&skins); }

  game::SkinPopup* List() const {
    auto* shop = panels->Find(ShopPanel::kPanelId);
    if (!shop) return nullptr;
    return shop->GetGameObject().GetComponentInChildren<game::SkinPopup>(true);
  }
  AdsPopup* GemOffers() const {
    auto* shop = panels->Find(ShopPanel::kPanelId);
    if (!shop) return nullptr;
    return shop->GetGameObject().GetComponentInChildren<AdsPopup>(true);
  }
  game::SkinUI* Card(size_t i) const {
    const auto& cards = List()->Skinviews();
    return i < cards.size() ? cards[i].Get() : nullptr;
  }
  game::BuyButton* PriceButton(size_t card, size_t i) const { return Card(card)->prices[i].Get(); }
  std::string PriceText(size_t card, size_t i = 0) const {
    return PriceButton(card, i)->PriceText()->Text();
  }
  // The card's saved record, found by id.
  std::shared_ptr<::Skin> Record(const std::string& id) const {
    for (const auto& record : sdk->user.data->SkinInfos())
      if (record && record->id == id) return record;
    return nullptr;
  }
  bool Owned(size_t card) const {
    game::SkinUI* c = Card(card);
    return !c->buyGroup->ActiveSelf() && c->equipButton->GetGameObject().ActiveSelf();
  }

  // Presses a button (as a player's press would reach it) and lets the flows settle.
  void Press(engine::Button* button, double settle = 0.3) {
    ASSERT_NE(button, nullptr);
    button->Click();
    driver.RunFor(settle);
  }
  void PressPrice(size_t card, size_t i = 0) { Press(PriceButton(card, i)->GetButton()); }
  void Confirm() {
    auto* confirm = panels->Get<game::ConfirmPopup>("ConfirmPopup");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(Visible("ConfirmPopup"));
    Press(confirm->_confirmButton.Get());
  }
  // Buys card `card`'s first price with a confirmation.
  void Buy(size_t card) {
    PressPrice(card);
    Confirm();
  }
  bool Busy() { return Visible("InGameLoadingPanel"); }
};

}  // namespace shop_test
