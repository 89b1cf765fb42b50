// Renders the shop headless to PNG files under the build folder (tests/game/ui/shop/*.png):
// the skin list, an owned and equipped skin, the gem offers, and every popup the shop shows,
// each checked for what it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/game/ui/shop_fixture.h"
#include "tests/support/driver/frame_pixels.h"

namespace shop_test {
namespace {

using game::CurrencyType;
using test_support::Look;

class ShopScreenshotsTest : public ShopTest {
 protected:
  engine::PixelImage Shoot(const std::string& name) {
    engine::PixelImage frame = driver.DrawFrame();
    EXPECT_FALSE(driver.Screenshot("shop/" + name + ".png").empty()) << name;
    return frame;
  }
  // Shows a popup over the shop, shoots it, hides it. The popup covers the middle of the
  // shop's picture `shop` and more than a notice's box of the whole screen.
  void ShootPopup(const std::string& id, const engine::PixelImage& shop) {
    panels->ShowPanel(id);
    driver.RunFor(1.6);  // past the fade and the reward's punch
    const engine::PixelImage frame = Shoot(id);
    const float w = static_cast<float>(frame.Width()), h = static_cast<float>(frame.Height());
    const engine::Rect middle{w * 0.35f, h * 0.4f, w * 0.3f, h * 0.2f};
    EXPECT_GT(test_support::ChangedShare(frame, shop, middle), 0.3) << id << " in the middle";
    EXPECT_GT(test_support::ChangedShare(frame, shop), 0.03) << id;
    panels->HidePanel(id);
    driver.RunFor(0.3);
  }
  void ScrollTo(float value) {
    List()->_shopScroll->SetValue(value);
    driver.RunFor(0.1);
  }
  // The share of a card's tick that is drawn green.
  double Tick(const engine::PixelImage& frame, size_t card) {
    const auto rect = driver.ScreenRect(Card(card)->equippedToggle->GetGameObject());
    return rect ? test_support::LookShare(frame, *rect, Look::Green) : 0;
  }
};

TEST_F(ShopScreenshotsTest, TheShopAndEachOfItsPopups) {
  sdk->user.coin = 420;
  sdk->user.money = 25;
  sdk->hasTapJoy = sdk->hasFyber = true;
  sdk->cooldown = [](const std::string& key) { return key == "shopGemRewardCD" ? 3599 : 0; };
  const engine::PixelImage menu = driver.DrawFrame();
  OpenShop();
  ASSERT_TRUE(List()->IsBuilt());
  const engine::PixelImage top = Shoot("shop_top");
  EXPECT_GT(test_support::ChangedShare(top, menu), 0.5) << "the shop covers the screen";
  ScrollTo(0.62f);
  const engine::PixelImage skins = Shoot("shop_skins");
  // Scrolling moves the list under the shop's fixed title.
  const float w = static_cast<float>(top.Width()), h = static_cast<float>(top.Height());
  const engine::Rect title{0, h * 0.9f, w, h * 0.1f};
  EXPECT_GT(test_support::ChangedShare(skins, top), 0.2) << "the list scrolled";
  EXPECT_LT(test_support::ChangedShare(skins, top, title), 0.02) << "the title stays";
  ScrollTo(0);
  const engine::PixelImage end = Shoot("shop_skins_end");
  EXPECT_GT(test_support::ChangedShare(end, skins), 0.2) << "the list scrolled to its end";
  ScrollTo(0.62f);

  // Buy the second skin, equip it, and show the list again.
  Buy(1);
  ASSERT_TRUE(Owned(1));
  ShootPopup("RewardPanel", skins);
  EXPECT_GT(Tick(skins, 0), 0.1) << "the worn skin's tick";
  EXPECT_LT(Tick(skins, 1), 0.02);
  Press(Card(1)->equipButton.Get());
  ASSERT_TRUE(Card(1)->IsSelected());
  const engine::PixelImage equipped = Shoot("shop_equipped");
  EXPECT_LT(Tick(equipped, 0), 0.02) << "the tick left the first skin";
  EXPECT_GT(Tick(equipped, 1), 0.1) << "the tick moved to the skin equipped";

  // The gem offers: the watch button cooling down, both offer walls.
  ScrollTo(1);
  driver.RunFor(1.1);
  const engine::PixelImage gems = Shoot("shop_gem_offers");
  AdsPopup* offers = GemOffers();
  ASSERT_NE(offers, nullptr);
  for (auto [button, look] : {std::pair{offers->_tapjoyButton.Get(), Look::Blue},
                              {offers->_fyberButton.Get(), Look::Orange}}) {
    const auto rect = driver.ScreenRect(button->GetGameObject());
    ASSERT_TRUE(rect);
    EXPECT_GT(test_support::LookShare(gems, *rect, look), 0.3) << test_support::ToString(look);
  }

  auto* reward = panels->ShowPanel<game::RewardPanel>("RewardPanel");
  reward->Setup(game::ShopAssets::Get().Gem().bundleSprite, 5);
  driver.RunFor(1.6);
  const engine::PixelImage gemReward = Shoot("RewardPanel_gems");
  const auto icon = driver.ScreenRect(reward->_rewardIcon->GetGameObject());
  ASSERT_TRUE(icon);
  EXPECT_GT(test_support::LookShare(gemReward, *icon, Look::Blue), 0.2) << "the gems shown";
  panels->HidePanel("RewardPanel");
  for (const char* id :
       {"ConfirmPopup", "LackOfCoinPopup", "LackOfGemPopup", "AdsNotAvailablePopup",
        "InternetNotAvailablePopup", "TapjoyNotAvailablePopup", "FyberNotAvailablePopup"}) {
    SCOPED_TRACE(id);
    ShootPopup(id, gems);
  }
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}

}  // namespace
}  // namespace shop_test
