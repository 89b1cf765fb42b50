// The skin shop over a scripted facade: how the list pairs the skin assets with the saved
// records, the purchases with coins, gems and watched advertisements, equipping, and the busy
// overlay when the services fail.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/scrollbar.h"
#include "tests/game/ui/shop_fixture.h"

namespace shop_test {
namespace {

using game::CurrencyType;

// Describes one saved record, both for seeding the account and for stating what must be there
// afterwards.
struct StoredSkin {
  std::string id;
  int watchedAds;
  bool isPurchased;
};

// Replaces the account's records. The id map is cleared too and left empty, so entries found in it
// later were put there by the shop. Call it before opening the shop, since the records are paired
// with the assets when the list is built.
void Store(flow_test::FakeUser& user, const std::vector<StoredSkin>& skins) {
  auto& list = user.data->SkinInfos();
  list.clear();
  user.data->SkinDict().clear();
  for (const StoredSkin& s : skins) {
    // An empty id stands for an empty slot, as a stored list may hold one.
    list.push_back(s.id.empty() ? nullptr
                                : std::make_shared<::Skin>(s.id, s.watchedAds, s.isPurchased));
  }
}

// One pairing scenario: the records before the shop opens, the ids of the skins on offer, and the
// outcome.
struct ListCase {
  const char* name;
  std::vector<StoredSkin> stored;
  std::vector<std::string> assets;
  std::vector<StoredSkin> expected;  // the records afterwards, in stored order
  // Pushes made by the build: 1 where a record had to be added, 0 where every asset already had
  // one.
  int pushes;
};

TEST_F(ShopTest, TheListPairsEveryAssetWithTheRecordOfItsId) {
  // New records go to the end and old ones are kept, even "old", which no asset uses. With no
  // records at all, the first skin is created as purchased and the others are not. In the last two
  // cases both counts are 2 and a record for "b" is still added, so pairing has to go by id;
  // comparing counts would skip it.
  const std::vector<ListCase> cases = {
      {"no records", {}, {"a", "b", "c"}, {{"a", 0, true}, {"b", 0, false}, {"c", 0, false}}, 1},
      {"fewer records than assets",
       {{"a", 0, true}, {"b", 0, true}, {"c", 1, false}},
       {"a", "b", "c", "d"},
       {{"a", 0, true}, {"b", 0, true}, {"c", 1, false}, {"d", 0, false}},
       1},
      {"equal counts",
       {{"a", 0, true}, {"b", 2, false}},
       {"a", "b"},
       {{"a", 0, true}, {"b", 2, false}},
       0},
      {"records out of order",
       {{"c", 0, true}, {"a", 0, true}, {"b", 2, false}},
       {"a", "b", "c"},
       {{"c", 0, true}, {"a", 0, true}, {"b", 2, false}},
       0},
      {"an empty slot",
       {{"a", 0, true}, {"", 0, false}},
       {"a", "b"},
       {{"a", 0, true}, {"", 0, false}, {"b", 0, false}},
       1},
      {"a renamed skin",
       {{"a", 0, true}, {"old", 0, true}},
       {"a", "b"},
       {{"a", 0, true}, {"old", 0, true}, {"b", 0, false}},
       1},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    Store(sdk->user, c.stored);
    std::vector<game::SkinSO> skins;
    for (const std::string& id : c.assets)
      skins.push_back(Skin(id, {Price(CurrencyType::kAds, 5)}));
    // The facade's counters run on through the login and all cases, so each case compares against
    // its own starting values.
    const int pushes = sdk->pushes;
    const int saves = sdk->user.localSaves;
    driver.Log().Clear();
    OpenShopWith(skins);

    // The logged number is the count before records are added: 3, not 4, for "fewer records than
    // assets".
    EXPECT_TRUE(driver.Log().Has("--> " + std::to_string(c.stored.size())));
    const auto& list = sdk->user.data->SkinInfos();
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
      // An empty slot must survive as null in its place, so the record checks are skipped for it.
      if (c.expected[i].id.empty()) {
        EXPECT_EQ(list[i], nullptr);
        continue;
      }
      ASSERT_NE(list[i], nullptr);
      EXPECT_EQ(list[i]->id, c.expected[i].id);
      EXPECT_EQ(list[i]->watchedAds, c.expected[i].watchedAds);
      EXPECT_EQ(list[i]->isPurchased, c.expected[i].isPurchased);
    }
    // Card i shows asset i with the record of the same id, reached through the map too.
    ASSERT_EQ(List()->Skinviews().size(), skins.size());
    // Cards follow the order of the assets, not of the records: with "c", "a", "b" stored, card 0
    // still shows "a".
    for (size_t i = 0; i < skins.size(); ++i) {
      SCOPED_TRACE(skins[i].id);
      auto record = Record(skins[i].id);
      ASSERT_NE(record, nullptr);
      // This compares pointers: the map and the list must share one record, or a purchase written
      // through one would not be seen through the other.
      EXPECT_EQ(sdk->user.data->SkinDict().at(skins[i].id), record);
      EXPECT_EQ(Card(i)->Data()->id, skins[i].id);
      EXPECT_EQ(Owned(i), record->isPurchased);
      if (!record->isPurchased) {
        // The label shows the advertisements still to watch: "b" with 2 watched of 5 reads "3".
        EXPECT_EQ(PriceText(i), std::to_string(5 - record->watchedAds));
      }
    }
    EXPECT_EQ(sdk->pushes - pushes, c.pushes);
    if (c.pushes) {
      EXPECT_TRUE(driver.Log().Has("<color=green>Save data success</color>"));
    }
    EXPECT_GT(sdk->user.localSaves, saves);  // the device copy is written in every case
    EXPECT_FALSE(Busy());
    panels->HidePanel(ShopPanel::kPanelId);
    // A hidden panel stays alive and would be reused by the next show. Destroying it makes the
    // next case build its list from new records and skins.
    engine::Destroy(&panels->Find(ShopPanel::kPanelId)->GetGameObject());
    driver.RunFor(0.3);
  }
}

TEST_F(ShopTest, TheFirstBuildPushesWithTheOverlayUpAndAFailedPushIsLogged) {
  // The push stays pending until this completion gets a result, which holds the build at the point
  // where the overlay can be observed.
  sdk->heldPush = std::make_shared<engine::Completion<RequestResult>>();
  auto held = sdk->heldPush;
  OpenShop();
  EXPECT_TRUE(Busy());
  // The records are already created while the push is pending; only the overlay waits for its
  // result.
  EXPECT_EQ(sdk->user.data->SkinInfos().size(), game::ShopAssets::Get().Skins().size());
  held->SetResult(RequestResult::Fail);
  driver.RunFor(0.3);
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(driver.Log().Has("<color=red>Save data fail</color>"));
}

// Skips the fixture's login, so a test can open the shop first and call LogIn at a moment of its
// choosing.
class ShopBeforeLoginTest : public ShopTest {
 protected:
  ShopBeforeLoginTest() : ShopTest(false) {}
};

TEST_F(ShopBeforeLoginTest, AListHiddenBeforeTheLoginIsBuiltAtTheNextShow) {
  OpenShop();
  EXPECT_FALSE(List()->IsBuilt());
  panels->HidePanel(ShopPanel::kPanelId);
  driver.RunFor(0.3);
  LogIn();
  driver.RunFor(0.3);
  // Logging in does not build a hidden list; the build is left to the show that follows.
  EXPECT_FALSE(List()->IsBuilt());
  OpenShop();
  EXPECT_TRUE(List()->IsBuilt());
  EXPECT_EQ(List()->Skinviews().size(), game::ShopAssets::Get().Skins().size());
}

TEST_F(ShopTest, TooFewCoinsShowsTheColourAndThePopupWithoutPayingAndYesGoesBackToTheMenu) {
  // The menu panel must be visible once the shop has closed at the end of the test.
  Show<game::MainPanel>("MainMenuPanel");
  sdk->user.coin = 100;
  OpenShopWith({Skin("a"), Skin("b", {Price(CurrencyType::kCoin, 150)})});
  EXPECT_EQ(PriceText(1), "150");
  EXPECT_EQ(PriceButton(1, 0)->PriceText()->GetColor(), Card(1)->notEnough);
  // ChangeCoin takes the new balance, not a difference. A balance of 150 equals the price, so an
  // exact match counts as enough.
  sdk->user.ChangeCoin(150);  // the colour follows the balance
  EXPECT_EQ(PriceButton(1, 0)->PriceText()->GetColor(), Card(1)->normal);
  sdk->user.ChangeCoin(100);

  // The confirmation still comes first; the balance is found too low after it, and the facade is
  // not asked for any coins.
  Buy(1);
  EXPECT_TRUE(Visible("LackOfCoinPopup"));
  EXPECT_TRUE(sdk->coinsAdded.empty());
  EXPECT_FALSE(Busy());
  auto* popup = panels->Get<game::LackOfResourcesPanel>("LackOfCoinPopup");
  // Settling takes 0.4 s, short of the 0.6 s delay, so the shop is still open. The further 0.4 s
  // below brings the total to 0.8 s and passes it.
  Press(popup->_yesButton.Get(), 0.4);
  EXPECT_FALSE(Visible("LackOfCoinPopup"));
  EXPECT_TRUE(Visible("ShopMenuPanel"));  // 0.6 s of game time first
  driver.RunFor(0.4);
  EXPECT_FALSE(Visible("ShopMenuPanel"));
  EXPECT_TRUE(Visible("MainMenuPanel"));
  // The listener is removed once Yes has run, so a later use of the popup starts with none.
  EXPECT_EQ(popup->YesAction().Count(), 0u);
}

TEST_F(ShopTest, ALackPopupLeftWithNoKeepsOnlyOneListener) {
  sdk->user.coin = 0;
  OpenShopWith({Skin("a"), Skin("b", {Price(CurrencyType::kCoin, 150)})});
  Buy(1);
  auto* popup = panels->Get<game::LackOfResourcesPanel>("LackOfCoinPopup");
  Press(popup->_noButton.Get());
  Buy(1);
  // If each failed purchase merely added its listener, the count would be 2 here and one Yes would
  // act twice.
  EXPECT_EQ(popup->YesAction().Count(), 1u);
}

TEST_F(ShopTest, EnoughCoinsBuysWithoutEquippingAndShowsTheSkinsPicture) {
  sdk->user.coin = 500;
  OpenShopWith({Skin("a"), Skin("b", {Price(CurrencyType::kCoin, 150)})});
  const int pushes = sdk->pushes;
  Buy(1);
  // A coin payment reaches the facade as a negative addition: 500 - 150 leaves 350.
  EXPECT_EQ(sdk->coinsAdded, std::vector<int>{-150});
  EXPECT_EQ(sdk->user.coin, 350);
  EXPECT_TRUE(Record("b")->isPurchased);
  EXPECT_TRUE(Owned(1));
  EXPECT_FALSE(Card(1)->IsSelected());
  // Buying leaves the worn skin alone; equipping is a separate press.
  EXPECT_EQ(sdk->user.data->equippedSkin, 0);
  EXPECT_EQ(sdk->pushes, pushes + 1);
  // The pushed text must already show the skin as purchased, so the record has to be changed
  // before the push is sent.
  EXPECT_NE(sdk->pushedData.find(R"({"id":"b","watchedAds":0,"isPurchased":true})"),
            std::string::npos)
      << sdk->pushedData;
  EXPECT_FALSE(Busy());
  ASSERT_TRUE(Visible("RewardPanel"));
  auto* reward = panels->Get<game::RewardPanel>("RewardPanel");
  EXPECT_EQ(reward->_rewardIcon->Sprite(), Card(1)->Data()->sprite);
  // A skin has no quantity, so the reward panel hides its amount.
  EXPECT_FALSE(reward->_rewardAmount->GetGameObject().ActiveSelf());
}

// The facade calls the payment's end before the purchase is completed; the overlay stays up
// until the skin is owned, pushed and its reward panel shown.
TEST_F(ShopTest, APurchaseKeepsTheOverlayUpUntilItIsCompleted) {
  sdk->user.coin = 500;
  sdk->user.money = 500;
  OpenShopWith({Skin("a"), Skin("c", {Price(CurrencyType::kCoin, 150)}),
                Skin("g", {Price(CurrencyType::kGem, 40)})});
  // Card 0 is the first skin, owned from the start, so the loop takes the coin card and then the
  // gem card.
  for (const size_t card : {1, 2}) {
    SCOPED_TRACE(card == 1 ? "coins" : "gems");
    // A completion is used up once its result is set, so each round needs a new one.
    auto push = std::make_shared<engine::Completion<RequestResult>>();
    sdk->heldPush = push;
    Buy(card);
    // Ownership shows before the push has ended; the reward panel and the release of the overlay
    // wait for its result.
    EXPECT_TRUE(Owned(card));
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(Visible("RewardPanel"));
    push->SetResult(RequestResult::Success);
    driver.RunFor(0.3);
    EXPECT_TRUE(Visible("RewardPanel"));
    EXPECT_FALSE(Busy());
    // Otherwise the next round would find the panel still visible when it expects it hidden.
    panels->HidePanel("RewardPanel");
  }
}

// A card destroyed while its flow waits on the services takes its hold on the overlay with it.
TEST_F(ShopTest, ACardDestroyedWhileItsFlowWaitsTakesTheOverlayDown) {
  // A price of 0 needs no balance, so the flow gets past the payment and stops at the held push.
  OpenShopWith({Skin("a"), Skin("c", {Price(CurrencyType::kCoin, 0)}),
                Skin("v", {Price(CurrencyType::kAds, 3)})});
  auto push = std::make_shared<engine::Completion<RequestResult>>();
  sdk->heldPush = push;
  Buy(1);  // waits on the push of the completed purchase
  auto video = std::make_shared<engine::Completion<RequestResult>>();
  sdk->heldVideo = video;
  PressPrice(2);  // waits on the advertisement
  EXPECT_TRUE(Busy());
  // Two cards hold the overlay at this point. Destroying one may release just its own hold, so the
  // overlay has to stay up for the other.
  engine::Destroy(&Card(1)->GetGameObject());
  driver.RunFor(0.3);
  EXPECT_TRUE(Busy());  // the advertisement's card still waits
  engine::Destroy(&Card(2)->GetGameObject());
  driver.RunFor(0.3);
  EXPECT_FALSE(Busy());
  // The facade's calls end on their own; nothing they call back puts the overlay up again.
  push->SetResult(RequestResult::Success);
  video->SetResult(RequestResult::Success);
  driver.RunFor(0.3);
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(Visible("RewardPanel"));
}

TEST_F(ShopTest, AFreeCoinPriceIsPaidWithZeroAndOwnsTheSkin) {
  sdk->user.coin = 0;
  OpenShopWith({Skin("a"), Skin("free", {Price(CurrencyType::kCoin, 0)})});
  EXPECT_EQ(PriceText(1), "Free");
  Buy(1);
  // A free skin still goes through the payment call, with an amount of 0, and through the
  // confirmation.
  EXPECT_EQ(sdk->coinsAdded, std::vector<int>{0});
  EXPECT_TRUE(Owned(1));
}

TEST_F(ShopTest, ARefusedOrFailingPaymentLeavesTheSkinUnownedAndTheOverlayDown) {
  sdk->user.coin = 500;
  OpenShopWith({Skin("a"), Skin("b", {Price(CurrencyType::kCoin, 150)})});
  // Three attempts run on the same card: a refusal, an exception and a success. The last one
  // proves that neither failure left the card locked.
  sdk->addCoinResult = false;
  Buy(1);
  EXPECT_FALSE(Record("b")->isPurchased);
  EXPECT_FALSE(Owned(1));
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(Visible("RewardPanel"));

  sdk->addCoinResult = true;
  sdk->addCoinThrows = true;  // raises after showing the overlay, without its end callback
  Buy(1);
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(Owned(1));
  EXPECT_TRUE(driver.Log().HasContaining("SkinUI: the coin purchase failed: add coin blew up"));

  sdk->addCoinThrows = false;  // the card is still usable
  Buy(1);
  EXPECT_TRUE(Owned(1));
}

TEST_F(ShopTest, GemsBuyOrOpenTheGemPopupWhoseYesScrollsToTheGemOffers) {
  sdk->user.money = 10;
  // Two gem skins are needed: the first is bought, which leaves the second for the failing
  // payment.
  OpenShopWith({Skin("a"), Skin("g", {Price(CurrencyType::kGem, 40)}),
                Skin("h", {Price(CurrencyType::kGem, 40)})});
  engine::Scrollbar* bar = List()->_shopScroll.Get();
  ASSERT_NE(bar, nullptr);
  // The bar starts at the opposite end, so the value 1 read after Yes can only come from the jump
  // to the gem offers.
  bar->SetValue(0);
  driver.Step();
  Buy(1);
  EXPECT_TRUE(Visible("LackOfGemPopup"));
  EXPECT_TRUE(sdk->gemsUsed.empty());
  Press(panels->Get<game::LackOfResourcesPanel>("LackOfGemPopup")->_yesButton.Get());
  EXPECT_FALSE(Visible("LackOfGemPopup"));
  EXPECT_TRUE(Visible("ShopMenuPanel"));
  EXPECT_FLOAT_EQ(bar->Value(), 1);

  // The balance is set to 50, and paying 40 leaves 10. Gems are recorded as a positive amount
  // used, unlike coins, which are a negative addition.
  sdk->user.ChangeMoney(50);
  Buy(1);
  EXPECT_EQ(sdk->gemsUsed, std::vector<int>{40});
  EXPECT_EQ(sdk->user.money, 10);
  EXPECT_TRUE(Owned(1));
  EXPECT_FALSE(Busy());

  // A failing payment in gems takes the overlay down too.
  sdk->user.ChangeMoney(50);
  // The balance was raised to 50 again just before, so this attempt reaches the payment instead of
  // ending at the lack-of-gems popup.
  sdk->useGemThrows = true;
  Buy(2);
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(Owned(2));
  EXPECT_TRUE(driver.Log().HasContaining("SkinUI: the gem purchase failed: use gem blew up"));
}

TEST_F(ShopTest, AnAdvertisementPriceCountsDownUnlocksAtItsAmountAndWaitsForTheCooldown) {
  // One advertisement of three is already watched, so the label starts at 2.
  Store(sdk->user, {{"a", 0, true}, {"v", 1, false}});
  bool cooling = false;
  // The lambda holds `cooling` by reference, so the test can start and end the cooldown by
  // changing the variable. Other keys report no cooldown.
  sdk->cooldown = [&cooling](const std::string& key) {
    return key == "unlockSkinCD" && cooling ? 2 : 0;
  };
  OpenShopWith({Skin("a"), Skin("v", {Price(CurrencyType::kAds, 3)})});
  EXPECT_EQ(PriceText(1), "2");
  engine::Button* watch = PriceButton(1, 0)->GetButton();
  EXPECT_TRUE(watch->Interactable());

  // A failure: the notice, the log line, the count unchanged.
  sdk->videoResult = RequestResult::Fail;
  PressPrice(1);
  EXPECT_TRUE(Visible("AdsNotAvailablePopup"));
  EXPECT_TRUE(driver.Log().Has("<color=red>No Ads</color>"));
  EXPECT_EQ(Record("v")->watchedAds, 1);
  EXPECT_EQ(PriceText(1), "2");
  EXPECT_FALSE(Busy());
  panels->HidePanel("AdsNotAvailablePopup");

  // A success counts one more, pushes it and starts the cooldown.
  sdk->videoResult = RequestResult::Success;
  // Set before the press, because the card asks for the cooldown as soon as the advertisement has
  // been counted.
  cooling = true;
  const int pushes = sdk->pushes;
  PressPrice(1);
  EXPECT_EQ(sdk->videoCooldownKeys.back(), "unlockSkinCD");
  EXPECT_EQ(Record("v")->watchedAds, 2);
  EXPECT_EQ(PriceText(1), "1");
  EXPECT_EQ(sdk->pushes, pushes + 1);
  EXPECT_FALSE(Owned(1));
  EXPECT_FALSE(watch->Interactable());
  EXPECT_TRUE(Card(1)->countDownUI->_adCountdown->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(PriceButton(1, 0)->PriceText()->GetGameObject().ActiveSelf());
  // The button must come back after about 1.4 s although 2 s were reported, so the card has to ask
  // the facade again and not just count down from the first answer.
  cooling = false;
  driver.RunFor(1.1);
  EXPECT_TRUE(watch->Interactable());
  EXPECT_TRUE(PriceButton(1, 0)->PriceText()->GetGameObject().ActiveSelf());

  // The last one unlocks the skin.
  PressPrice(1);
  EXPECT_EQ(Record("v")->watchedAds, 3);
  EXPECT_TRUE(Record("v")->isPurchased);
  EXPECT_TRUE(Owned(1));
  ASSERT_TRUE(Visible("RewardPanel"));
  EXPECT_FALSE(
      panels->Get<game::RewardPanel>("RewardPanel")->_rewardAmount->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Busy());
}

TEST_F(ShopTest, MoreWatchedThanTheAmountUnlocksOnTheNextAdvertisementAndNeverShowsANegativeCount) {
  // Five watched of three would give 3 - 5 = -2, which is shown as 0. The next advertisement makes
  // it 6, so the unlock has to test for at least the amount; a test for equality would never
  // succeed.
  Store(sdk->user, {{"a", 0, true}, {"v", 5, false}});
  OpenShopWith({Skin("a"), Skin("v", {Price(CurrencyType::kAds, 3)})});
  EXPECT_EQ(PriceText(1), "0");
  PressPrice(1);
  EXPECT_TRUE(Record("v")->isPurchased);
  EXPECT_TRUE(Owned(1));
}

// To the player an exception looks like a failed advertisement: the same notice appears and the
// count stays unchanged.
TEST_F(ShopTest, ARaisingAdvertisementIsLoggedTakesTheOverlayDownAndShowsTheNotice) {
  OpenShopWith({Skin("a"), Skin("v", {Price(CurrencyType::kAds, 3)})});
  sdk->videoThrows = true;
  PressPrice(1);
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(Visible("AdsNotAvailablePopup"));
  EXPECT_EQ(Record("v")->watchedAds, 0);
  EXPECT_TRUE(driver.Log().HasContaining("video blew up"));
}

TEST_F(ShopTest, TheCooldownIsCheckedWhenTheCardIsBuilt) {
  // Set before the shop opens and without any press, so the locked button can only come from the
  // check made during the build.
  sdk->cooldown = [](const std::string& key) { return key == "unlockSkinCD" ? 90 : 0; };
  OpenShopWith({Skin("a"), Skin("v", {Price(CurrencyType::kAds, 3)})});
  EXPECT_FALSE(PriceButton(1, 0)->GetButton()->Interactable());
  EXPECT_TRUE(Card(1)->countDownUI->_adCountdown->GetGameObject().ActiveInHierarchy());
}

TEST_F(ShopTest, EquipSelectsOnlyThatCardAndSavesAndPushesTheIndex) {
  // All three skins are owned, so each has an equip button, and the equipped index still points at
  // the first.
  Store(sdk->user, {{"a", 0, true}, {"b", 0, true}, {"c", 0, true}});
  OpenShopWith({Skin("a"), Skin("b"), Skin("c")});
  EXPECT_TRUE(Card(0)->IsSelected());
  EXPECT_TRUE(Card(0)->disableEquipButton->ActiveSelf());
  const int pushes = sdk->pushes;
  Press(Card(2)->equipButton.Get());
  // What is saved is the card's position in the list, not the skin's id.
  EXPECT_EQ(sdk->user.data->equippedSkin, 2);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Card(i)->IsSelected(), i == 2) << i;
    EXPECT_EQ(Card(i)->disableEquipButton->ActiveSelf(), i == 2) << i;
  }
  EXPECT_EQ(sdk->pushes, pushes + 1);
  EXPECT_NE(sdk->pushedData.find(R"("equippedSkin":2)"), std::string::npos);
  EXPECT_FALSE(Busy());
}

TEST_F(ShopTest, AnEquippedIndexOutsideTheListSelectsSkinZeroWithAWarning) {
  sdk->user.data->equippedSkin = 99;
  OpenShopWith({Skin("a"), Skin("b")});
  EXPECT_TRUE(Card(0)->IsSelected());
  EXPECT_FALSE(Card(1)->IsSelected());
  EXPECT_EQ(
      driver.Log().Count(engine::LogLevel::Warning,
                         "SkinPopup: equipped skin 99 is outside the 2 skins; showing skin 0"),
      1);
  // Falling back to skin 0 affects only what is displayed; the saved index is not overwritten.
  EXPECT_EQ(sdk->user.data->equippedSkin, 99);
}

TEST_F(ShopTest, AfterASceneReloadNoCardListensToTheAccount) {
  // The baseline is taken after the login and before the shop opens, so listeners that belong to
  // others are not blamed on the cards.
  const size_t coins = sdk->user.CoinListeners(), gems = sdk->user.MoneyListeners();
  OpenShop();
  // The comparison is strict, so with n skins at least n new listeners are required, one for each
  // card.
  EXPECT_GT(sdk->user.CoinListeners(), coins + game::ShopAssets::Get().Skins().size() - 1);
  // The scene is empty, so loading it destroys the shop and adds no listeners of its own.
  engine::SceneManager::Register("Elsewhere", [] {});
  engine::SceneManager::LoadScene("Elsewhere");
  driver.RunFor(0.2);
  EXPECT_EQ(sdk->user.CoinListeners(), coins);
  EXPECT_EQ(sdk->user.MoneyListeners(), gems);
  sdk->user.ChangeCoin(5);  // nobody left to call
  sdk->user.ChangeMoney(5);
}

}  // namespace
}  // namespace shop_test
