// The game follows the account: after a login, refresh or merge that changes the account,
// the game's copies (the kept game data, the skin list, the equipped skin, the coin and gem
// labels, the price colours of the skin cards) show the account's values, and the next
// purchase is written over the merged game data, against the publisher's stand-in server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/device/platform_info.h"
#include "game/shell/orvia_sdk.h"
#include "game/ui/currencies_hud.h"
#include "tests/game/flow/shop_flow_fixture.h"

namespace flow_test {
namespace {

using Skins = std::set<std::string>;

nlohmann::json SkinRecord(const std::string& id, bool owned) {
  return {{"id", id}, {"watchedAds", 0}, {"isPurchased", owned}};
}

Skins Owned(const nlohmann::json& gameData) {
  Skins owned;
  if (!gameData.is_object() || !gameData["skinInfos"].is_array()) return owned;
  for (const auto& record : gameData["skinInfos"]) {
    if (record.value("isPurchased", false)) owned.insert(record.value("id", std::string()));
  }
  return owned;
}

size_t SkinIndex(const std::string& id) {
  const auto& skins = game::ShopAssets::Get().Skins();
  for (size_t i = 0; i < skins.size(); ++i) {
    if (skins[i].id == id) return i;
  }
  return skins.size();
}

class AccountFollowTest : public OnlineShopFlowTest {
 protected:
  // The server's account for this device before the game's first login.
  void SeedServer(int coin, const nlohmann::json& gameData = nullptr) {
    publisher->Api().UpdateAccount(engine::PlatformInfo::DeviceUniqueIdentifier(),
                                   [&](test_support::PublisherAccount& account) {
                                     account.coin = coin;
                                     if (!gameData.is_null())
                                       account.gameData = Orvia::SDK::Base64Encode(gameData.dump());
                                   });
  }
  // A credit made on the server, as an offer wall or the publisher's tools make one.
  void CreditOnServer(int coins, int gems) {
    publisher->Api().UpdateAccount(DeviceId(), [&](test_support::PublisherAccount& account) {
      account.coin += coins;
      account.money += gems;
    });
  }
  Skins OwnedHere() const {
    return Owned(nlohmann::json::parse(Manager()->OrviaSDK()->GameData()->ToJsonText()));
  }
  game::CurrenciesHUD* ShopLabels() const {
    auto* shop = Panel<ShopPanel>(ShopPanel::kPanelId);
    return shop ? shop->GetGameObject().GetComponentInChildren<game::CurrenciesHUD>(true) : nullptr;
  }
  void Refresh() {
    auto refresh = Manager()->OrviaSDK()->RefreshUserAsync();
    ASSERT_TRUE(WaitFor([&] { return refresh.IsDone(); }, 30));
    ASSERT_EQ(refresh.Result(), RequestResult::Success);
  }
  // Lets the account's auto-save reach the server.
  void SaveToTheServer() {
    ASSERT_TRUE(WaitFor([this] { return !Visible("InGameLoadingPanel"); }, 5));
    driver.RunFor(61, kCoarse);
  }
};

TEST_F(AccountFollowTest, ALateLoginFollowedByAPurchaseKeepsEverySkinHereAndOnTheServer) {
  const size_t green = SkinIndex("green"), purple = SkinIndex("purple"), blue = CoinSkin();
  SeedServer(500,
             {{"equippedSkin", green},
              {"lastScore", 0},
              {"skinInfos",
               {SkinRecord("green", true), SkinRecord("purple", true), SkinRecord("red", true)}}});
  // The launch's first login fails, and the probe sees no network until the test lets it.
  site.internet = false;
  publisher->Switches().ForceStatus("POST /api/v1/user/login", 500);
  StartUp();
  OpenShop();
  ASSERT_EQ(OwnedHere(), (Skins{"red"}));
  CloseShop();

  // Back online: the probe's login merges the server's skins into the account.
  publisher->Switches().Clear("POST /api/v1/user/login");
  site.internet = true;
  ASSERT_TRUE(WaitFor(
      [this] { return Orvia::SDK::OrviaLoginSupport::IsLoggeds() && Manager()->IsLogged(); }, 30));
  EXPECT_EQ(OwnedHere(), (Skins{"green", "purple", "red"}));
  EXPECT_EQ(Manager()->EquippedSkin(), static_cast<int>(green));
  driver.Step();  // the old skin goes at the frame's end
  EXPECT_EQ(shop.Worn(), game::ShopAssets::Get().Skins()[green].skinTemplate);

  OpenShop();
  EXPECT_FALSE(shop.Card(purple)->buyGroup->ActiveSelf());
  EXPECT_TRUE(shop.Card(green)->IsSelected());
  EXPECT_FALSE(shop.Card(0)->IsSelected());
  ASSERT_GE(Account()->Coin(), game::ShopAssets::Get().Skins()[blue].prices[0].amount);
  BuyAndEquip(blue);
  SaveToTheServer();
  const Skins all{"blue", "green", "purple", "red"};
  EXPECT_EQ(OwnedHere(), all);
  EXPECT_EQ(Owned(ServerGameData()), all) << ServerGameData();
  EXPECT_EQ(UnexpectedExceptions(), 0) << driver.Log().Dump();
}

TEST_F(AccountFollowTest, ARefreshBringsTheNewBalanceToTheLabelsAndThePriceColours) {
  const size_t blue = CoinSkin();
  const int price = game::ShopAssets::Get().Skins()[blue].prices[0].amount;
  SeedServer(price - 1);
  StartUp();
  OpenShop();
  SaveToTheServer();
  ASSERT_EQ(Account()->Coin(), price - 1);
  game::SkinUI* card = shop.Card(blue);
  EXPECT_EQ(card->prices[0]->PriceText()->GetColor(), card->notEnough);

  // Gems and coins credited on the server, then the refresh that follows an offer wall.
  const int gems = Account()->Money();
  CreditOnServer(1, 30);
  Refresh();
  for (const game::CurrenciesHUD* labels : {Menu()->_currencies.Get(), ShopLabels()}) {
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->coin->Amount()->Text(), std::to_string(price));
    EXPECT_EQ(labels->gem->Amount()->Text(), std::to_string(gems + 30));
  }
  EXPECT_EQ(card->prices[0]->PriceText()->GetColor(), card->normal);
}

TEST_F(AccountFollowTest, CoinsCreditedWhileOfflineShowOnceTheGameIsBackOnline) {
  StartUp();
  SaveToTheServer();
  const int coins = Account()->Coin();
  site.internet = false;
  ASSERT_TRUE(WaitFor([] { return !game::OrviaSDK::Instance()->IsInternetConnected(); }, 10));
  CreditOnServer(38, 0);
  site.internet = true;
  ASSERT_TRUE(WaitFor([&] { return Account()->Coin() == coins + 38; }, 30)) << driver.Log().Dump();
  EXPECT_EQ(MenuCoins(), std::to_string(coins + 38));
}

}  // namespace
}  // namespace flow_test
