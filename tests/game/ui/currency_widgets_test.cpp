// The price button, the currency displays and the best-score display over a scripted facade.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/shop_assets.h"
#include "game/ui/buy_button.h"
#include "game/ui/currencies_hud.h"
#include "game/ui/currency_ui.h"
#include "game/ui/score_ui.h"
#include "tests/game/flow/menu_fixture.h"

namespace shop_test {
namespace {

using engine::GameObject;

// Builds price buttons, currency displays and a best-score display by hand, then compares their
// labels and sprites with the account held by the scripted facade. The builders switch the root
// off, wire the fields and switch it on again. Presses of a price button travel through a listener
// into the pressed list, which the price test reads back in order. Account changes are raised
// through sdk->user, and the driver is stepped after objects are made or destroyed.
class WidgetsTest : public flow_test::MenuTest {
 protected:
  static game::CurrencyRef Currency(const char* id) {
    return game::ShopAssets::Get().Currencies().Find(id);
  }
  game::BuyButton* MakeBuyButton() {
    GameObject* root = GameObject::Create("Buy");
    root->SetActive(false);  // wires the fields before its components wake up
    auto* buy = root->AddComponent<game::BuyButton>();
    buy->button = GameObject::Create("Button", root)->AddComponent<engine::Button>();
    buy->priceText = GameObject::Create("Text", root)->AddComponent<engine::Label>();
    buy->priceIcon = GameObject::Create("Icon", root)->AddComponent<engine::Image>();
    buy->priceText->SetText("designer");
    buy->OnBuy().Add([this](const std::optional<game::Price>& price) { pressed.push_back(price); });
    root->SetActive(true);
    return buy;
  }
  // Fills the fields after adding the component, so it relies on the parent being inactive, as the
  // root in MakeHud is. Under an active parent the component could wake with its fields still
  // empty.
  game::CurrencyUI* MakeCurrency(const char* id, GameObject* parent) {
    GameObject* object = GameObject::Create(id, parent);
    auto* ui = object->AddComponent<game::CurrencyUI>();
    ui->currencyType = Currency(id);
    ui->icon = GameObject::Create("Icon", object)->AddComponent<engine::Image>();
    ui->amount = GameObject::Create("Amount", object)->AddComponent<engine::Label>();
    return ui;
  }
  game::CurrenciesHUD* MakeHud() {
    GameObject* root = GameObject::Create("Hud");
    root->SetActive(false);  // wires the fields before its components wake up
    auto* hud = root->AddComponent<game::CurrenciesHUD>();
    hud->coin = MakeCurrency("coin", root);
    hud->gem = MakeCurrency("gem", root);
    root->SetActive(true);
    return hud;
  }
  // One entry per press, oldest first. An entry without a value is a press on a button that had no
  // price.
  std::vector<std::optional<game::Price>> pressed;
};

TEST_F(WidgetsTest, APriceButtonShowsFreeOrTheAmountAndRaisesTheLastPriceOrNone) {
  game::BuyButton* buy = MakeBuyButton();
  buy->button->Click();  // never set up: no price
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_FALSE(pressed[0].has_value());

  // An amount of zero is still a price: the label reads Free, the coin sprite is set as usual.
  buy->Setup({Currency("coin"), 0});
  EXPECT_EQ(buy->PriceText()->Text(), "Free");
  EXPECT_EQ(buy->priceIcon->Sprite(), Currency("coin")->sprite);
  buy->Setup({Currency("gem"), 25});
  EXPECT_EQ(buy->PriceText()->Text(), "25");
  EXPECT_EQ(buy->priceIcon->Sprite(), Currency("gem")->sprite);
  buy->button->Click();
  ASSERT_EQ(pressed.size(), 2u);
  ASSERT_TRUE(pressed[1].has_value());
  EXPECT_EQ(pressed[1]->amount, 25);
  EXPECT_EQ(pressed[1]->currencyID->id, "gem");

  // Destroyed, it leaves no run-time listener on the button, its own or another's.
  buy->button->onClick.AddListener([] {});
  // Kept apart from buy because only that component is destroyed; the engine button sits on a
  // child object and survives.
  engine::Button* button = buy->button.Get();
  engine::Destroy(buy);
  driver.Step();
  EXPECT_EQ(button->onClick.RuntimeListenerCount(), 0u);
}

TEST_F(WidgetsTest, TheCurrencyDisplaysShowTheAccountThenFollowItsChanges) {
  // Set before the HUD exists, so the first texts come from reading the account and not from a
  // change event.
  sdk->user.coin = 120;
  sdk->user.money = 7;
  game::CurrenciesHUD* hud = MakeHud();
  driver.Step();
  EXPECT_EQ(hud->coin->Amount()->Text(), "120");
  EXPECT_EQ(hud->gem->Amount()->Text(), "7");
  EXPECT_EQ(hud->coin->icon->Sprite(), Currency("coin")->sprite);
  // The raised number is the new amount, not a difference: the label goes from 120 to -3, not to
  // 117. No step follows, so the labels must change within the call.
  sdk->user.ChangeCoin(-3);
  sdk->user.ChangeMoney(1000000);
  EXPECT_EQ(hud->coin->Amount()->Text(), "-3");
  EXPECT_EQ(hud->gem->Amount()->Text(), "1000000");

  // The icon is set once.
  hud->coin->currencyType = Currency("gem");
  driver.Step();
  EXPECT_EQ(hud->coin->icon->Sprite(), Currency("coin")->sprite);

  // Counted while the HUD is alive, so a drop of exactly one shows that the coin display removed
  // its own listener.
  const size_t listeners = sdk->user.CoinListeners();
  engine::Destroy(&hud->GetGameObject());
  driver.Step();
  EXPECT_EQ(sdk->user.CoinListeners(), listeners - 1);
}

TEST_F(WidgetsTest, DisplaysWithoutAManagerOrFacadeLogWhenSubscribingAndLeaveQuietly) {
  // This HUD subscribes while the facade is present; the orphan below never finds one.
  game::CurrenciesHUD* hud = MakeHud();
  driver.Step();
  manager->SetOrviaSDK<flow_test::FakeSdk>(nullptr);
  game::CurrenciesHUD* orphan = MakeHud();
  driver.Step();
  EXPECT_EQ(orphan->coin->Amount()->Text(), "");
  // One entry, although the HUD carries two displays.
  EXPECT_EQ(driver.Log().Count(engine::LogLevel::Error,
                               "CurrenciesHUD: the game manager holds no services facade"),
            1);
  GameObject* scoreObject = GameObject::Create("Score");
  auto* score = scoreObject->AddComponent<game::ScoreUI>();
  EXPECT_EQ(driver.Log().Count(engine::LogLevel::Error,
                               "ScoreUI: the game manager holds no services facade"),
            1);
  // Shut-down order: the manager goes first, the displays after it.
  engine::Destroy(&manager->GetGameObject());
  driver.Step();
  engine::Destroy(&hud->GetGameObject());
  engine::Destroy(score);
  driver.Step();
  // Only exception entries are counted, since the errors expected above sit in the same log.
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Exception), 0);
}

TEST_F(WidgetsTest, TheBestScoreKeepsItsDesignerTextUntilTheRecordChanges) {
  sdk->user.highRecord = 50;
  GameObject* root = GameObject::Create("Score");
  root->SetActive(false);
  auto* score = root->AddComponent<game::ScoreUI>();
  score->_highScore = GameObject::Create("High", root)->AddComponent<engine::Label>();
  score->_highScore->SetText("BEST");
  root->SetActive(true);
  driver.Step();
  // The account already holds 50, so the display does not read it on waking.
  EXPECT_EQ(score->_highScore->Text(), "BEST");
  sdk->user.SetHighRecord(64);
  sdk->user.RaiseHighRecord(64);
  EXPECT_EQ(score->_highScore->Text(), "64");
}

}  // namespace
}  // namespace shop_test
