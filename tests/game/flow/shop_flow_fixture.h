#pragma once
// The shop in the whole game, as a player uses it: the menu's currency labels, the skin list
// and its cards, buying and equipping a skin, and the skin the drill wears; online, the game
// data the stand-in server keeps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/play/player_skin_loader.h"
#include "game/shell/shop_assets.h"
#include "game/ui/confirm_popup.h"
#include "game/ui/shop_panel.h"
#include "game/ui/skin_popup.h"
#include "services/net/base64.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {

using Quarvex::Interface::Panels::ShopPanel;

// The first shipped skin bought with coins, and its index in the list.
inline size_t CoinSkin() {
  const auto& skins = game::ShopAssets::Get().Skins();
  for (size_t i = 0; i < skins.size(); ++i) {
    if (!skins[i].prices.empty() && skins[i].prices[0].currencyID->id == "coin") return i;
  }
  return 0;
}

class ShopFlow {
 public:
  game::SkinPopup* List() const {
    auto* shop = game::PanelManager::Instance()->Find(ShopPanel::kPanelId);
    return shop ? shop->GetGameObject().GetComponentInChildren<game::SkinPopup>(true) : nullptr;
  }
  game::SkinUI* Card(size_t i) const { return List()->Skinviews().at(i).Get(); }
  std::string Worn() const {
    auto* loader = Bellmoor::PlayerSkinLoader::Instance();
    return loader && loader->skin ? loader->skin->Name() : std::string();
  }
};

class ShopFlowTest : public FlowTest {
 protected:
  ShopFlowTest() = default;
  explicit ShopFlowTest(Server server) : FlowTest(server) {}

  game::MainPanel* Menu() const { return Panel<game::MainPanel>("MainMenuPanel"); }
  std::string MenuCoins() const { return Menu()->_currencies->coin->Amount()->Text(); }
  std::string MenuGems() const { return Menu()->_currencies->gem->Amount()->Text(); }
  void Credit(int coins, int gems) {
    IOrviaSDK<::GameData>* sdk = Manager()->OrviaSDK();
    auto coin = sdk->AddCoinAsync(coins);
    auto gem = sdk->AddGemAsync(gems);
    ASSERT_TRUE(WaitFor([&] { return coin.IsDone() && gem.IsDone(); }, 10));
  }
  void OpenShop() {
    Press("MainMenuPanel/ShopButton");
    ASSERT_TRUE(Visible(ShopPanel::kPanelId));
    ASSERT_TRUE(WaitFor([this] { return shop.List() && shop.List()->IsBuilt(); }, 5));
    driver.RunFor(0.3);
  }
  void BuyAndEquip(size_t card) {
    Press(shop.Card(card)->prices[0]->GetButton());
    ASSERT_TRUE(Visible("ConfirmPopup"));
    Press(Panel<game::ConfirmPopup>("ConfirmPopup")->_confirmButton.Get(), 0.5);
    ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 5));
    Press(Panel<game::RewardPanel>("RewardPanel")->_closeButton.Get());
    Press(shop.Card(card)->equipButton.Get());
  }
  void CloseShop() {
    Press(Panel<ShopPanel>(ShopPanel::kPanelId)->closeButton.Get());
    ASSERT_FALSE(Visible(ShopPanel::kPanelId));
  }

  ShopFlow shop;
};

class OnlineShopFlowTest : public ShopFlowTest {
 protected:
  OnlineShopFlowTest() : ShopFlowTest(Server::Publisher) {}
  // The game data the server keeps for the player, as JSON.
  nlohmann::json ServerGameData() const {
    auto account = ServerAccount();
    if (!account || !account->gameData) return nullptr;
    auto text = Orvia::SDK::Base64Decode(*account->gameData);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nullptr;
  }
};

}  // namespace flow_test
