// The shop in the whole game, as a player uses it: the menu's currency labels following the
// account, a skin bought and equipped that the drill wears at once, in the next run and
// after a restart; online, the choice reaching the server's game data and the gem offers
// crediting the configured gems.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/ui/ads_popup.h"
#include "game/ui/lack_of_resources_panel.h"
#include "tests/game/flow/shop_flow_fixture.h"

namespace flow_test {
namespace {

TEST_F(ShopFlowTest, ABoughtSkinIsWornAtOnceInTheNextRunAndAfterARestart) {
  StartUp();
  const size_t index = CoinSkin();
  ASSERT_GT(index, 0u);
  const game::SkinSO skin = game::ShopAssets::Get().Skins()[index];
  EXPECT_EQ(shop.Worn(), game::ShopAssets::Get().Skins()[0].skinTemplate);

  // Credited coins and gems show in the menu at once, without a reload.
  const int coins = Account()->Coin(), gems = Account()->Money();
  Credit(skin.prices[0].amount + 40, 30);
  EXPECT_EQ(MenuCoins(), std::to_string(coins + skin.prices[0].amount + 40));
  EXPECT_EQ(MenuGems(), std::to_string(gems + 30));

  OpenShop();
  BuyAndEquip(index);
  EXPECT_EQ(Account()->Coin(), coins + 40);
  EXPECT_EQ(MenuCoins(), std::to_string(coins + 40));
  EXPECT_TRUE(shop.Card(index)->IsSelected());
  driver.Step();  // the old skin goes at the frame's end
  EXPECT_EQ(shop.Worn(), skin.skinTemplate);
  CloseShop();

  PlayAndClaim();  // the run, game over, and the reload of the game scene
  EXPECT_EQ(shop.Worn(), skin.skinTemplate);
  EXPECT_EQ(Manager()->EquippedSkin(), static_cast<int>(index));

  driver.RestartRuntime();
  driver.Host().GetGraphics().SetDrawingEnabled(false);
  StartUp();
  EXPECT_EQ(shop.Worn(), skin.skinTemplate);
  OpenShop();
  EXPECT_TRUE(shop.Card(index)->IsSelected());
  EXPECT_FALSE(shop.Card(index)->buyGroup->ActiveSelf());
  const engine::PixelImage frame = Shoot("flow_shop.png");
  // The worn skin's card: the dark "equipped" plate and the green tick.
  ExpectShows(frame, {{"the equipped plate", On(shop.Card(index)->disableEquipButton.Get()),
                       test_support::Look::Dark, 0.4},
                      {"the tick", On(shop.Card(index)->equippedToggle.Get()),
                       test_support::Look::Green, 0.1}});
  EXPECT_EQ(UnexpectedExceptions(), 0) << driver.Log().Dump();
}

TEST_F(ShopFlowTest, WithNoGemOfferTheCardIsHiddenAndGetGemsSaysNoneIsAvailable) {
  StartUp();  // the in-process server: an account with neither ad nor offer-wall keys
  OpenShop();
  auto* offers =
      Panel<ShopPanel>(ShopPanel::kPanelId)->GetGameObject().GetComponentInChildren<AdsPopup>(true);
  ASSERT_NE(offers, nullptr);
  EXPECT_FALSE(offers->_ads->ActiveSelf() || offers->_tapjoy->ActiveSelf() ||
               offers->_fyber->ActiveSelf());
  EXPECT_FALSE(offers->GetGameObject().ActiveSelf()) << "no empty FREE GEMS card";
  CloseShop();
  OpenShop();
  EXPECT_FALSE(offers->GetGameObject().ActiveSelf());

  // A skin priced in gems the player lacks: "Get gems" says there is none to get.
  const auto& skins = game::ShopAssets::Get().Skins();
  size_t gemSkin = 0;
  for (size_t i = 0; i < skins.size(); ++i) {
    if (skins[i].prices.size() == 1 && skins[i].prices[0].currencyID->id == "gem") gemSkin = i;
  }
  ASSERT_GT(skins[gemSkin].prices.at(0).amount, Account()->Money());
  shop.Card(gemSkin)->prices[0]->GetButton()->Click();  // far down the list
  driver.RunFor(0.3);
  Press(Panel<game::ConfirmPopup>("ConfirmPopup")->_confirmButton.Get());
  ASSERT_TRUE(Visible("LackOfGemPopup"));
  Press(Panel<game::LackOfResourcesPanel>("LackOfGemPopup")->_yesButton.Get());
  EXPECT_TRUE(Visible("AdsNotAvailablePopup"));
  EXPECT_FALSE(Visible("LackOfGemPopup"));
  EXPECT_TRUE(Visible(ShopPanel::kPanelId));
  EXPECT_EQ(UnexpectedExceptions(), 0) << driver.Log().Dump();
}

TEST_F(OnlineShopFlowTest, TheChoiceReachesTheServersGameDataAndGemOffersCreditTheRate) {
  publisher->Api().SetAdCooldownSeconds(600);
  // No idle rewarded interstitial in the long waits of this test.
  auto adMob = test_support::PublisherApiSettings{}.adMob;
  adMob["rewardedInterstitialWaiting"] = 0;
  publisher->Api().SetKeyRecord("adMob", adMob);
  StartUp();
  const size_t index = CoinSkin();
  const game::SkinSO skin = game::ShopAssets::Get().Skins()[index];
  Credit(skin.prices[0].amount, 0);
  OpenShop();
  BuyAndEquip(index);
  ASSERT_TRUE(WaitFor([this] { return !Visible("InGameLoadingPanel"); }, 5));
  driver.RunFor(61, kCoarse);  // the account's auto-save carries the pushed game data
  nlohmann::json data = ServerGameData();
  ASSERT_TRUE(data.is_object()) << data;
  EXPECT_EQ(data["equippedSkin"], index);
  bool owned = false;
  for (const auto& record : data["skinInfos"])
    owned = owned || (record["id"] == skin.id && record["isPurchased"] == true);
  EXPECT_TRUE(owned) << data;

  // The gem offers: the server credits "rate" gems, the reward panel shows them, and the
  // shop's gem label follows without a reload.
  const int gems = Account()->Money();
  auto* offers =
      Panel<ShopPanel>(ShopPanel::kPanelId)->GetGameObject().GetComponentInChildren<AdsPopup>();
  ASSERT_NE(offers, nullptr);
  Press(offers->_watchAdButton.Get(), 0);
  ASSERT_TRUE(WaitFor([this] { return Visible("RewardPanel"); }, 30, 1.0 / 30));
  driver.RunFor(0.3);
  EXPECT_EQ(Panel<game::RewardPanel>("RewardPanel")->_rewardAmount->Text(), "x5");
  EXPECT_EQ(Account()->Money(), gems + 5);
  EXPECT_EQ(MenuGems(), std::to_string(gems + 5));
  EXPECT_EQ(publisher->Requests().Count("PUT /api/v1/user/type-ads"), 1u);
  EXPECT_GT(Manager()->OrviaSDK()->GetAdCountDownInfo("shopGemRewardCD"), 0);
  EXPECT_FALSE(offers->_watchAdButton->Interactable());
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
}

}  // namespace
}  // namespace flow_test
