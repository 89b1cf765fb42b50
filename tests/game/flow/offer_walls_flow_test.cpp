// The offer walls in the whole game against the publisher's stand-in server: an online
// login starts both walls (again at the second, probe-driven login, with no handler added
// twice), each wall opens from the gem offers of the shop and its click reaches the server;
// an account without wall keys reaches the menu with its login success and no stall (and
// without ad keys its gem offers hide the advertisement), and a wall that cannot open shows
// its notice. Screenshots of both walls over the shop go to the
// build folder (offer_walls_*.png), each checked for what it shows.
#include <gtest/gtest.h>

#include "engine/device/fyber.h"
#include "engine/device/tapjoy.h"
#include "game/ui/ads_popup.h"
#include "game/ui/shop_panel.h"
#include "services/offerwall/orvia_fyber_init.h"
#include "services/offerwall/orvia_support_tapjoy.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {
namespace {

using engine::Fyber;
using engine::Tapjoy;
using Orvia::SDK::Ads::Fyber::OrviaFyberInit;
using Orvia::SDK::Ads::Tabjoy::OrviaSupportTapjoy;
using test_support::Look;

constexpr const char* kLogin = "POST /api/v1/user/login";

class OfferWallFlowTest : public OnlineFlowTest {
 protected:
  // Runs until both logins of a normal start (the start-up's and the probe's) have ended.
  void UntilTheSecondLoginEnded() {
    ASSERT_TRUE(WaitFor([this] { return publisher->Requests().Count(kLogin) >= 2; }, 10));
    ASSERT_TRUE(WaitFor([this] { return Manager()->IsLogged(); }, 5));
    driver.RunFor(1);
  }
  // Shows a wall through the facade, closes it as the player would, and returns the result.
  bool ShowAndClose(engine::Task<bool> show, bool (*isShown)(), const std::string& closeButton) {
    if (!WaitFor([&] { return isShown() || show.IsDone(); }, 3, test_support::TestDriver::kFrame))
      return false;
    if (!isShown()) return show.Result();
    driver.RunFor(0.3);
    EXPECT_FALSE(show.IsDone());
    EXPECT_TRUE(driver.Click(closeButton));
    EXPECT_TRUE(WaitFor([&] { return show.IsDone(); }, 3, test_support::TestDriver::kFrame));
    return show.IsDone() && show.Result();
  }
  // Opens the shop from the menu; its gem offers.
  AdsPopup* OpenGemOffers() {
    // The start-up's app-open advertisement is over the menu until it closes.
    EXPECT_TRUE(WaitFor([] { return !engine::AdNetworkControl::Shown(); }, 20));
    Press("MainMenuPanel/ShopButton", 0.5);
    auto* shop = Panels()->Find(Quarvex::Interface::Panels::ShopPanel::kPanelId);
    EXPECT_TRUE(shop && Visible(Quarvex::Interface::Panels::ShopPanel::kPanelId));
    return shop ? shop->GetGameObject().GetComponentInChildren<AdsPopup>(true) : nullptr;
  }
  // Presses a wall's button in the gem offers, as the player does.
  void PressWall(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    auto rect = driver.ScreenRect(button->GetGameObject());
    ASSERT_TRUE(rect) << button->GetGameObject().Name();
    driver.ClickAt({rect->x + rect->width / 2, rect->y + rect->height / 2});
  }
};

TEST_F(OfferWallFlowTest, AnOnlineLoginStartsBothWallsAndEachOpensAndReportsItsClick) {
  StartUp();
  UntilTheSecondLoginEnded();
  EXPECT_EQ(driver.Log().Count("<color=green>Login success</color>"), 2);
  EXPECT_TRUE(Tapjoy::IsConnected());
  EXPECT_EQ(Tapjoy::Connects().size(), 2u);  // one connect per successful login
  EXPECT_TRUE(Fyber::IsStarted());
  ASSERT_NE(OrviaFyberInit::Instance(), nullptr);
  EXPECT_TRUE(OrviaFyberInit::Instance()->IsPrepared);
  // The second login subscribed nothing twice.
  EXPECT_EQ(Tapjoy::OnConnectSuccess().Count(), 1u);
  EXPECT_EQ(Tapjoy::OnRequestSuccess().Count(), 1u);
  EXPECT_EQ(Tapjoy::OnContentDismiss().Count(), 1u);
  EXPECT_EQ(Fyber::OnShown().Count(), 1u);
  EXPECT_EQ(Fyber::OnClosed().Count(), 1u);
  EXPECT_TRUE(Manager()->OrviaSDK()->IsHasTapJoy());
  EXPECT_TRUE(Manager()->OrviaSDK()->IsHasFyber());

  EXPECT_TRUE(ShowAndClose(Manager()->OrviaSDK()->ShowTapJoyAsync(), &Tapjoy::IsWallShown,
                           "TapjoyOfferWall/Panel/CloseButton"));
  EXPECT_TRUE(ShowAndClose(Manager()->OrviaSDK()->ShowFyberAsync(), &Fyber::IsWallShown,
                           "FyberOfferWall/Panel/CloseButton"));
  driver.RunFor(0.5);
  ASSERT_TRUE(ServerAccount());
  EXPECT_EQ(ServerAccount()->tapjoyClicks, 1);
  EXPECT_EQ(ServerAccount()->fyberClicks, 1);
  EXPECT_EQ(Fyber::Shows().back().customParameters.at("pub0"), "com.orvia.digger");
}

TEST_F(OfferWallFlowTest, FromTheGemOffersEachWallOpensOverTheShopAndClosesBackToIt) {
  StartUp();
  UntilTheSecondLoginEnded();
  AdsPopup* offers = OpenGemOffers();
  ASSERT_NE(offers, nullptr);
  ASSERT_TRUE(offers->_tapjoy->ActiveSelf());
  ASSERT_TRUE(offers->_fyber->ActiveSelf());
  EXPECT_TRUE(offers->_ads->ActiveSelf()) << "the account has ad keys";
  const engine::PixelImage gemOffers = Shoot("offer_walls_gem_offers.png");
  ExpectShows(gemOffers,
              {{"the video button", On(offers->_watchAdButton.Get()), Look::Purple, 0.4},
               {"the first wall's button", On(offers->_tapjoyButton.Get()), Look::Blue, 0.4},
               {"the second wall's button", On(offers->_fyberButton.Get()), Look::Orange, 0.3}});

  struct Wall {
    engine::Button* button;
    bool (*isShown)();
    const char* closeButton;
    const char* screenshot;
    const char* notice;
    const char* firstOffer;
    Look accent;  // the colour of the wall's offers
  };
  const Wall walls[] = {
      {offers->_tapjoyButton.Get(), &Tapjoy::IsWallShown, "TapjoyOfferWall/Panel/CloseButton",
       "offer_walls_tapjoy.png", "TapjoyNotAvailablePopup", "TapjoyOfferWall/Panel/Offer1",
       Look::Blue},
      {offers->_fyberButton.Get(), &Fyber::IsWallShown, "FyberOfferWall/Panel/CloseButton",
       "offer_walls_fyber.png", "FyberNotAvailablePopup", "FyberOfferWall/Panel/Offer1",
       Look::Purple},
  };
  for (const Wall& wall : walls) {
    SCOPED_TRACE(wall.screenshot);
    PressWall(wall.button);
    EXPECT_TRUE(Visible("InGameLoadingPanel"));
    ASSERT_TRUE(WaitFor(wall.isShown, 3, test_support::TestDriver::kFrame));
    driver.RunFor(0.3);
    const engine::PixelImage shown = Shoot(wall.screenshot);
    // The wall covers the shop: its offers in its colour, the shop's buttons hidden.
    ExpectShows(shown, {{"the first offer", On(wall.firstOffer), wall.accent, 0.6}});
    EXPECT_LT(test_support::LookShare(shown, On(offers->_fyberButton.Get()), Look::Orange), 0.05);
    ASSERT_TRUE(driver.Click(wall.closeButton));
    driver.RunFor(0.5);
    EXPECT_FALSE(wall.isShown());
    EXPECT_FALSE(Visible("InGameLoadingPanel"));
    EXPECT_FALSE(Visible(wall.notice));
    EXPECT_TRUE(Visible("ShopMenuPanel"));
  }
  EXPECT_EQ(driver.Log().Count("OnClickTapjoy"), 1);
  EXPECT_EQ(driver.Log().Count("OnClickFyber"), 1);
  ASSERT_TRUE(ServerAccount());
  EXPECT_EQ(ServerAccount()->tapjoyClicks, 1);
  EXPECT_EQ(ServerAccount()->fyberClicks, 1);
}

TEST_F(OfferWallFlowTest, AWallThatCannotOpenShowsItsNoticeAndTakesTheOverlayDown) {
  Tapjoy::SetConnectOutcome(Tapjoy::ConnectOutcome::Failure, "Invalid SDK key");
  Fyber::SetShowOutcome(Fyber::ShowOutcome::FailedToShow, "No offers");
  StartUp();
  UntilTheSecondLoginEnded();
  AdsPopup* offers = OpenGemOffers();
  ASSERT_NE(offers, nullptr);
  PressWall(offers->_tapjoyButton.Get());
  driver.RunFor(0.5);
  EXPECT_TRUE(Visible("TapjoyNotAvailablePopup"));
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
  Panels()->HidePanel("TapjoyNotAvailablePopup");
  driver.RunFor(0.5);
  PressWall(offers->_fyberButton.Get());
  driver.RunFor(0.5);
  EXPECT_TRUE(Visible("FyberNotAvailablePopup"));
  EXPECT_FALSE(Visible("InGameLoadingPanel"));
  ASSERT_TRUE(ServerAccount());
  EXPECT_EQ(ServerAccount()->tapjoyClicks, 0);
  EXPECT_EQ(ServerAccount()->fyberClicks, 0);
}

TEST_F(OfferWallFlowTest, WithoutWallKeysTheLoginSucceedsAtOnceAndNoWallStarts) {
  publisher->Api().SetKeyRecord("tapJoy", nullptr);
  publisher->Api().SetKeyRecord("fyber", nullptr);
  publisher->Api().SetKeyRecord("adMob", nullptr);
  Launch();
  const double start = driver.Clock().RealSeconds();
  ASSERT_TRUE(WaitFor([this] { return Manager()->IsLogged(); }, 20));
  EXPECT_LT(driver.Clock().RealSeconds() - start, 3.0) << "no 10 s stall";
  EXPECT_TRUE(driver.Log().Has("<color=green>Login success</color>"));
  ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel"); }, 40));
  UntilTheSecondLoginEnded();
  EXPECT_EQ(driver.Log().Count("<color=green>Login success</color>"), 2);
  EXPECT_TRUE(Tapjoy::Connects().empty());
  EXPECT_FALSE(Fyber::IsStarted());
  EXPECT_FALSE(OrviaFyberInit::Instance()->IsPrepared);
  EXPECT_FALSE(Manager()->OrviaSDK()->IsHasTapJoy());
  EXPECT_FALSE(Manager()->OrviaSDK()->IsHasFyber());
  EXPECT_FALSE(ShowAndClose(Manager()->OrviaSDK()->ShowTapJoyAsync(), &Tapjoy::IsWallShown, ""));
  EXPECT_FALSE(ShowAndClose(Manager()->OrviaSDK()->ShowFyberAsync(), &Fyber::IsWallShown, ""));
  EXPECT_TRUE(driver.Log().Has("Fyber is not prepared, require login again"));

  // The gem offers show neither wall, nor (without ad keys) the advertisement.
  AdsPopup* offers = OpenGemOffers();
  ASSERT_NE(offers, nullptr);
  EXPECT_FALSE(offers->_tapjoy->ActiveSelf());
  EXPECT_FALSE(offers->_fyber->ActiveSelf());
  EXPECT_FALSE(offers->_ads->ActiveSelf());
}

}  // namespace
}  // namespace flow_test
