// The gem offers inside the shop, the shop panel itself and the shop item row, over a
// scripted facade.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/shop_item_view.h"
#include "tests/game/ui/shop_fixture.h"

namespace shop_test {
namespace {

// Presses the buttons of the shop's gem offers while the scripted facade decides how each
// advertisement or offer wall ends, then checks popups, logged events, the cooldown and the busy
// overlay. The facade's fields are set before a press and read after it, and the cooldown callback
// computes its answer from the same fields. The shop has to be open before its offers are used,
// and time is run forward so that fades and requests can finish. The closing tests cover the shop
// panel itself and an item row built by hand.
class GemOffersTest : public ShopTest {
 protected:
  GemOffersTest() {
    sdk->user.config["rate"] = 5;
    cooldownAfterAVideo();
  }
  // The server's cooldown starts with the first watched advertisement.
  void cooldownAfterAVideo() {
    // Evaluated at each query, so later changes to the fields count at once. One watched video
    // with Success gives 600; no video, a failed result or another key gives 0.
    sdk->cooldown = [this](const std::string& key) {
      return key == "shopGemRewardCD" && sdk->videos > 0 &&
                     sdk->videoResult == RequestResult::Success
                 ? 600
                 : 0;
    };
  }
  void Watch() { Press(GemOffers()->_watchAdButton.Get(), 0.5); }
  // Matches the whole string, parameter included, so the same event with another value is not
  // counted.
  int Events(const std::string& event) const {
    return static_cast<int>(std::count(sdk->events.begin(), sdk->events.end(), event));
  }
  // Reads the cooldown from the button: it counts as running while the button cannot be pressed.
  bool CoolingDown() const { return !GemOffers()->_watchAdButton->Interactable(); }
};

TEST_F(GemOffersTest, ASuccessShowsTheGemBundleWithTheConfiguredAmountAndStartsTheCooldown) {
  sdk->user.money = 10;
  sdk->videoGems = 5;
  OpenShop();
  // No video has been watched yet, so the callback returns 0 and the button starts enabled.
  EXPECT_FALSE(CoolingDown());
  EXPECT_TRUE(GemOffers()->_watch->ActiveSelf());
  Watch();
  EXPECT_EQ(sdk->videoCooldownKeys.back(), "shopGemRewardCD");
  ASSERT_TRUE(Visible("RewardPanel"));
  auto* reward = panels->Get<game::RewardPanel>("RewardPanel");
  EXPECT_EQ(reward->_rewardIcon->Sprite(), game::ShopAssets::Get().Gem().bundleSprite);
  EXPECT_TRUE(reward->_rewardAmount->GetGameObject().ActiveSelf());
  EXPECT_EQ(reward->_rewardAmount->Text(), "x5");
  EXPECT_EQ(Events("ad_reward/ad_reward_success=1"), 1);
  EXPECT_TRUE(CoolingDown());
  EXPECT_FALSE(GemOffers()->_watch->ActiveSelf());
  EXPECT_FALSE(Busy());
}

// One scripted ending and what it must leave behind. A null notice or event means that none may
// appear. The rows are filled by position, so the order of the fields matters.
struct Outcome {
  const char* name;
  RequestResult result;
  bool internet;
  int gems;  // credited by the advertisement
  const char* notice;
  const char* event;
  bool cooldown;
};

TEST_F(GemOffersTest, EachOutcomeOfTheWatchButton) {
  const std::vector<Outcome> outcomes = {
      {"advertisement failed", RequestResult::Fail, true, 0, "AdsNotAvailablePopup",
       "ad_reward/ad_reward_fail=1", false},
      {"advertisement errored", RequestResult::Error, true, 0, "AdsNotAvailablePopup",
       "ad_reward/ad_reward_fail=1", false},
      {"no internet", RequestResult::Success, false, 0, "InternetNotAvailablePopup", nullptr,
       false},
      {"success without a gem change", RequestResult::Success, true, 0, nullptr,
       "ad_reward/ad_reward_success=1", true},
  };
  OpenShop();
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.name);
    // All rows share one open shop. Zero videos makes the cooldown callback answer 0 again,
    // whatever the row before did.
    sdk->videos = 0;
    sdk->events.clear();
    sdk->videoResult = o.result;
    sdk->videoGems = o.gems;
    site.internet = o.internet;
    // Makes the countdown look at the cooldown again, so that the button is enabled before the
    // next press.
    GemOffers()->_countDownUI->CheckCanWatchAd();
    driver.Step();
    ASSERT_FALSE(CoolingDown());
    Watch();
    // Without internet no advertisement is requested, so the scripted Success of that row is never
    // used.
    EXPECT_EQ(sdk->videos, o.internet ? 1 : 0);
    // Both popups are checked in each row, so a wrong one fails too. The null test comes first
    // because a std::string must not be built from a null pointer.
    for (const char* notice : {"AdsNotAvailablePopup", "InternetNotAvailablePopup"})
      EXPECT_EQ(Visible(notice), o.notice && std::string(o.notice) == notice) << notice;
    EXPECT_FALSE(Visible("RewardPanel"));
    // The total together with the count below proves that the expected event is the only one.
    EXPECT_EQ(sdk->events.size(), o.event ? 1u : 0u);
    if (o.event) {
      EXPECT_EQ(Events(o.event), 1);
    }
    EXPECT_EQ(CoolingDown(), o.cooldown);
    EXPECT_FALSE(Busy());
    if (o.notice) panels->HidePanel(o.notice);
    driver.RunFor(0.3);
  }
}

TEST_F(GemOffersTest, ARaisingAdvertisementIsLoggedAndTheOverlayComesDown) {
  OpenShop();
  sdk->videoThrows = true;
  Watch();
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(driver.Log().HasContaining("AdsPopup: the rewarded advertisement for gems failed"));
  sdk->videoThrows = false;  // still usable
  // The credited gems bring the reward panel up; the table above shows that a success with 0 gems
  // does not.
  sdk->videoGems = 5;
  Watch();
  EXPECT_TRUE(Visible("RewardPanel"));
}

TEST_F(GemOffersTest, APopupDestroyedWhileItsAdvertisementPlaysTakesTheOverlayDown) {
  OpenShop();
  // Leaves the request pending until the test sets a result, which gives time to destroy the popup
  // in between.
  auto video = std::make_shared<engine::Completion<RequestResult>>();
  sdk->heldVideo = video;
  Watch();
  EXPECT_TRUE(Busy());
  engine::Destroy(&GemOffers()->GetGameObject());
  driver.RunFor(0.3);
  EXPECT_FALSE(Busy());
  // The late result arrives after the popup is gone and must not bring the overlay back.
  video->SetResult(RequestResult::Success);
  driver.RunFor(0.3);
  EXPECT_FALSE(Busy());
}

TEST_F(GemOffersTest, TheOfferWallSectionsFollowTheConnectionAndTheAccountsKeys) {
  sdk->hasTapJoy = true;
  sdk->hasFyber = true;
  sdk->disconnected.Invoke();  // the game goes offline
  driver.Step();
  ASSERT_TRUE(manager->IsOffline());
  OpenShop();
  EXPECT_FALSE(GemOffers()->_tapjoy->ActiveSelf());
  EXPECT_FALSE(GemOffers()->_fyber->ActiveSelf());

  // The key goes away while offline, and the new connection reads both again: one section appears,
  // the other stays hidden.
  sdk->hasFyber = false;
  sdk->connected.Invoke();
  driver.Step();
  EXPECT_TRUE(GemOffers()->_tapjoy->ActiveSelf());
  EXPECT_FALSE(GemOffers()->_fyber->ActiveSelf());

  sdk->disconnected.Invoke();
  driver.Step();
  EXPECT_FALSE(GemOffers()->_tapjoy->ActiveSelf());
  EXPECT_FALSE(GemOffers()->_fyber->ActiveSelf());
}

TEST_F(GemOffersTest, TheCardHidesWithItsLastSectionAndComesBackWithAnOfferWall) {
  OpenShop();
  // Valid for the whole test, since the card is deactivated and not destroyed.
  AdsPopup* offers = GemOffers();
  offers->_ads->SetActive(false);  // as for an account without ad keys
  driver.Step();
  // Checks the card's own flag, so a hidden parent cannot satisfy it.
  EXPECT_FALSE(offers->GetGameObject().ActiveSelf());

  // An offer wall shown on a connection brings the card back; it goes with the wall.
  sdk->hasTapJoy = true;
  // The card is inactive at this point and must still hear the event.
  sdk->connected.Invoke();
  driver.Step();
  EXPECT_TRUE(offers->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(offers->_tapjoy->ActiveSelf());
  sdk->hasTapJoy = false;
  sdk->connected.Invoke();
  driver.Step();
  EXPECT_FALSE(offers->GetGameObject().ActiveSelf());

  // A wall the account carries when the shop opens again brings it back too.
  panels->HidePanel(ShopPanel::kPanelId);
  driver.RunFor(0.3);
  sdk->hasFyber = true;
  OpenShop();
  EXPECT_TRUE(offers->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(offers->_fyber->ActiveSelf());
}

TEST_F(GemOffersTest, AnOfferWallThatCannotOpenShowsItsNoticeAndTheOverlayAlwaysComesDown) {
  sdk->hasTapJoy = sdk->hasFyber = true;
  OpenShop();
  ASSERT_TRUE(GemOffers()->_tapjoy->ActiveSelf());
  Press(GemOffers()->_tapjoyButton.Get());
  EXPECT_TRUE(driver.Log().Has("OnClickTapjoy"));
  EXPECT_EQ(sdk->tapJoyShows, 1);
  EXPECT_TRUE(Visible("TapjoyNotAvailablePopup"));
  EXPECT_FALSE(Busy());
  Press(GemOffers()->_fyberButton.Get());
  EXPECT_TRUE(driver.Log().Has("OnClickFyber"));
  EXPECT_TRUE(Visible("FyberNotAvailablePopup"));
  EXPECT_FALSE(Busy());
  // Both notices go first, so that the next checks tell a new one from an old one.
  panels->HidePanel("TapjoyNotAvailablePopup");
  panels->HidePanel("FyberNotAvailablePopup");
  driver.RunFor(0.3);

  sdk->tapJoyResult = true;  // opened: no notice
  Press(GemOffers()->_tapjoyButton.Get());
  EXPECT_FALSE(Visible("TapjoyNotAvailablePopup"));
  // The throw wins over the result still set to true, and ends in the same notice as a refused
  // opening.
  sdk->tapJoyThrows = true;
  Press(GemOffers()->_tapjoyButton.Get());
  EXPECT_FALSE(Busy());
  EXPECT_TRUE(Visible("TapjoyNotAvailablePopup"));
  EXPECT_TRUE(driver.Log().HasContaining("AdsPopup: the offer wall failed: tapjoy blew up"));
}

TEST_F(ShopTest, EveryShowOfTheShopLogsOpenShopAndTheCloseButtonFadesItOut) {
  ShopPanel* shop = OpenShop();
  // The shop is already open, yet each show logs: OpenShop once and these two make 3.
  panels->ShowPanel(ShopPanel::kPanelId);
  panels->ShowPanel(ShopPanel::kPanelId);
  EXPECT_EQ(std::count(sdk->events.begin(), sdk->events.end(), "open_shop"), 3);
  Press(shop->closeButton.Get(), 0.05);
  EXPECT_TRUE(Visible(ShopPanel::kPanelId));  // fading out
  driver.RunFor(0.3);
  EXPECT_FALSE(Visible(ShopPanel::kPanelId));
}

TEST_F(ShopTest, AShopItemRowShowsItsItemAndItsBuyButtonOnlyLogs) {
  using Quarvex::Interface::Panels::ShopItemView;
  engine::GameObject* root = engine::GameObject::Create("Row");
  root->SetActive(false);
  auto* row = root->AddComponent<ShopItemView>();
  row->itemIcon = engine::GameObject::Create("Icon", root)->AddComponent<engine::Image>();
  row->itemName = engine::GameObject::Create("Name", root)->AddComponent<engine::Label>();
  row->itemPrice = engine::GameObject::Create("Price", root)->AddComponent<engine::Label>();
  row->purchaseButton = engine::GameObject::Create("Buy", root)->AddComponent<engine::Button>();
  row->itemName->SetText("Designer name");
  root->SetActive(true);
  driver.Step();
  // No item has been set, so the logged name can only come from the label.
  row->purchaseButton->Click();
  EXPECT_TRUE(driver.Log().Has("Purchase button clicked for item: Designer name"));

  ShopItem item{"Drill", 150, game::ShopAssets::Get().Gem().sprite};
  row->Setup(item);
  EXPECT_EQ(row->itemPrice->Text(), "150");
  EXPECT_EQ(row->itemIcon->Sprite(), item.itemIcon);
  // The amount before the press, to show that pressing Buy spends nothing.
  const int coins = sdk->user.coin;
  row->purchaseButton->Click();
  EXPECT_TRUE(driver.Log().Has("Purchase button clicked for item: Drill"));
  EXPECT_EQ(sdk->user.coin, coins);
  EXPECT_TRUE(sdk->coinsAdded.empty());
}

}  // namespace
}  // namespace shop_test
