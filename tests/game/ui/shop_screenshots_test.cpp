// Renders the shop headless to PNG files under the build folder (tests/game/ui/shop/*.png):
// the skin list, an owned and equipped skin, the gem offers, and every popup the shop shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/game/ui/shop_fixture.h"

namespace shop_test {
namespace {

using game::CurrencyType;

class ShopScreenshotsTest : public ShopTest {
 protected:
  void Shoot(const std::string& name) {
    driver.Host().GetGraphics().SetDrawingEnabled(true);
    driver.Step();
    driver.Host().GetGraphics().SetDrawingEnabled(false);
    std::filesystem::path file = driver.Screenshot("shop/" + name + ".png");
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << name;
  }
  // Shows a popup over the shop, shoots it, hides it.
  void ShootPopup(const std::string& id) {
    panels->ShowPanel(id);
    driver.RunFor(1.6);  // past the fade and the reward's punch
    Shoot(id);
    panels->HidePanel(id);
    driver.RunFor(0.3);
  }
  void ScrollTo(float value) {
    List()->_shopScroll->SetValue(value);
    driver.RunFor(0.1);
  }
};

TEST_F(ShopScreenshotsTest, TheShopAndEachOfItsPopups) {
  sdk->user.coin = 420;
  sdk->user.money = 25;
  sdk->hasTapJoy = sdk->hasFyber = true;
  sdk->cooldown = [](const std::string& key) { return key == "shopGemRewardCD" ? 3599 : 0; };
  OpenShop();
  ASSERT_TRUE(List()->IsBuilt());
  Shoot("shop_top");
  ScrollTo(0.62f);
  Shoot("shop_skins");
  ScrollTo(0);
  Shoot("shop_skins_end");
  ScrollTo(0.62f);

  // Buy the second skin, equip it, and show the list again.
  Buy(1);
  ASSERT_TRUE(Owned(1));
  ShootPopup("RewardPanel");
  Press(Card(1)->equipButton.Get());
  ASSERT_TRUE(Card(1)->IsSelected());
  Shoot("shop_equipped");

  // The gem offers: the watch button cooling down, both offer walls.
  ScrollTo(1);
  driver.RunFor(1.1);
  Shoot("shop_gem_offers");

  auto* reward = panels->ShowPanel<game::RewardPanel>("RewardPanel");
  reward->Setup(game::ShopAssets::Get().Gem().bundleSprite, 5);
  driver.RunFor(1.6);
  Shoot("RewardPanel_gems");
  panels->HidePanel("RewardPanel");
  for (const char* id :
       {"ConfirmPopup", "LackOfCoinPopup", "LackOfGemPopup", "AdsNotAvailablePopup",
        "InternetNotAvailablePopup", "TapjoyNotAvailablePopup", "FyberNotAvailablePopup"}) {
    SCOPED_TRACE(id);
    ShootPopup(id);
  }
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}

}  // namespace
}  // namespace shop_test
