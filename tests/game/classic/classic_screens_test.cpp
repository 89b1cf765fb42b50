// The older screens in their scene: the carousel store with its purchases and alerts, the
// card numbers, the switch, the labels, the end-of-level screen, the leaderboard rows and
// the coin that is placed and collected.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/storage/settings_store.h"
#include "game/classic/cell_leaderboard.h"
#include "game/classic/end_game_controller.h"
#include "game/classic/skin_holder.h"
#include "game/classic/ui_switch.h"
#include "tests/game/classic/classic_fixture.h"

namespace classic_test {
namespace {

using engine::PlayerPrefs;
using State = Bellmoor::SkinStoreIndicator::State;

// The fixture makes a new driver for each test, so this one starts with no skin selected or
// bought. It then selects the owned skin and checks that the stored id, the card's state and its
// text change together.
TEST_F(ClassicTest, OnlyTheFirstSkinIsOwnedAndEachCardShowsItsState) {
  Open();
  auto cards = Store()->Indicators();
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(Store()->CurrentIndicator(), cards[0]);
  // Nothing selected yet ("currentSkin" 0): the owned first skin waits, the others are locked.
  EXPECT_EQ(cards[0]->GetState(), State::Wait);
  EXPECT_EQ(CardStatus(1), "");
  EXPECT_FALSE(cards[0]->GetGameObject().FindChild("ImageLock")->ActiveSelf());
  for (int id = 2; id <= 5; ++id) {
    EXPECT_EQ(Card(id)->GetState(), State::NonPurchased) << id;
    EXPECT_EQ(CardStatus(id), "Locked") << id;
    EXPECT_TRUE(Card(id)->GetGameObject().FindChild("TextPrice")->ActiveSelf()) << id;
  }
  // Selecting the owned skin needs no coins and shows no alert.
  ASSERT_TRUE(driver.Click("ButtonSelect"));
  // Skin ids start at 1, which leaves 0 free to mean that no skin is selected.
  EXPECT_EQ(PlayerPrefs::GetInt("currentSkin"), 1);
  EXPECT_EQ(cards[0]->GetState(), State::Selected);
  EXPECT_EQ(CardStatus(1), "Current");
  EXPECT_FALSE(AllertShown());
}

// Three balances around one price pin down the comparison: 140 is refused and stays 140, 150 is
// just enough and leaves 0, 160 leaves 10. Each case follows the purchase through the alert, the
// stored numbers, the card, the skin list and the coins label.
TEST(ClassicTableTest, BuyingTheCardInFrontTakesItsPriceOrSaysThereAreTooFewCoins) {
  struct Case {
    int coins;
    const char* title;
    const char* text;
    int coinsAfter;
    bool owned;
  };
  // The third skin costs 150.
  for (const Case& c : {Case{140, "Failed", "Not enough coins", 140, false},
                        Case{150, "Done", "You have a new skin", 0, true},
                        Case{160, "Done", "You have a new skin", 10, true}}) {
    SCOPED_TRACE(c.coins);
    test_support::TestDriver fresh;  // a settings store of its own per case
    game::RegisterGame();
    // The balance is stored before the scene loads, so the store and its labels start from it.
    PlayerPrefs::SetInt("coin", c.coins);
    engine::SceneManager::LoadScene(game::kClassicSceneName);
    fresh.RunFor(0.1);
    // The carousel starts at card 1, so two clicks put the third skin in front. The checks on id
    // and price below stop the case from silently buying another card.
    ASSERT_TRUE(fresh.Click("ButtonNext"));
    ASSERT_TRUE(fresh.Click("ButtonNext"));
    auto* store = fresh.Find("StoreController")->GetComponent<Bellmoor::StoreController>();
    Bellmoor::SkinStoreIndicator* card = store->CurrentIndicator();
    ASSERT_EQ(card->GetSkin().id, 3);
    EXPECT_EQ(card->GetSkin().price, 150);
    ASSERT_TRUE(fresh.Click("ButtonSelect"));
    ASSERT_NE(fresh.Find("CanvasAllert"), nullptr);
    EXPECT_EQ(fresh.Find("TextTitle")->GetComponent<engine::Label>()->Text(), c.title);
    EXPECT_EQ(fresh.Find("TextContext")->GetComponent<engine::Label>()->Text(), c.text);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), c.coinsAfter);
    // The default 0 makes a key that was never written count as not owned, so a refused purchase
    // passes whether or not the key exists.
    EXPECT_EQ(PlayerPrefs::GetInt("_skinId3_isAvilable", 0), c.owned ? 1 : 0);
    // Buying also selects the skin: 3 is stored at once, without a second click. A refused
    // purchase leaves the selection at 0.
    EXPECT_EQ(PlayerPrefs::GetInt("currentSkin", 0), c.owned ? 3 : 0);
    EXPECT_EQ(card->GetState(), c.owned ? State::Selected : State::NonPurchased);
    // The list counts from 0 and the ids from 1, so skin 3 is `skins[2]`.
    EXPECT_EQ(Bellmoor::SkinHolder::Instance()->skins[2].isAvailable, c.owned);
    // The alert's button closes it.
    ASSERT_TRUE(fresh.Click("ButtonOk"));
    EXPECT_EQ(fresh.Find("CanvasAllert"), nullptr);
    // The coins label follows the store.
    fresh.Step();
    EXPECT_EQ(fresh.Find("TextCoin")->GetComponent<engine::Label>()->Text(),
              "Coins: " + std::to_string(c.coinsAfter));
  }
}

// The stored number follows each click through 1, 5, 1 and 2, crossing the end of the row in both
// directions. Only then are the positions checked, with card 2 in front.
TEST_F(ClassicTest, TheArrowsWrapAndTheCardsSlideToTheirPlaces) {
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt("storeSkin_Picked", 1), 1);
  ASSERT_TRUE(driver.Click("ButtonPrevious"));
  EXPECT_EQ(PlayerPrefs::GetInt("storeSkin_Picked"), 5);
  EXPECT_EQ(Store()->CurrentIndicator(), Card(5));
  ASSERT_TRUE(driver.Click("ButtonNext"));
  EXPECT_EQ(PlayerPrefs::GetInt("storeSkin_Picked"), 1);
  ASSERT_TRUE(driver.Click("ButtonNext"));
  EXPECT_EQ(Store()->CurrentIndicator(), Card(2));
  // The cards move over time, so they are given two seconds to arrive before their places are
  // read.
  driver.RunFor(2);
  // Card 2 in front at the carousel's origin, the others beside it by their distance.
  for (int id = 1; id <= 5; ++id) {
    const engine::Vec2 at = Card(id)->GetTransform().localPosition;
    // Signed distance from card 2: -1 for card 1, 3 for card 5. The x offset keeps the sign, while
    // y uses the absolute value, so neighbours on both sides shift the same way vertically. Card 5
    // lies three places to the right, not two to the left: the row itself is not laid out as a
    // ring.
    const float d = static_cast<float>(id - 2);
    EXPECT_NEAR(at.x, Card(id)->shiftByX * d, 0.5f) << id;
    EXPECT_NEAR(at.y, Card(id)->shiftByY * std::abs(d), 0.5f) << id;
  }
}

TEST(ClassicTableTest, AStoredCardNumberOutsideTheCardsIsWrappedBeforeUse) {
  // 5 cards: below 1 counts as the last, above 5 as the first, as the arrows move.
  for (auto [stored, front] : {std::pair{0, 5}, {-3, 5}, {6, 1}, {1000, 1}, {4, 4}}) {
    SCOPED_TRACE(stored);
    test_support::TestDriver fresh;
    game::RegisterGame();
    PlayerPrefs::SetInt("storeSkin_Picked", stored);
    engine::SceneManager::LoadScene(game::kClassicSceneName);
    fresh.RunFor(2);
    auto* store = fresh.Find("StoreController")->GetComponent<Bellmoor::StoreController>();
    ASSERT_NE(store->CurrentIndicator(), nullptr);
    EXPECT_EQ(store->CurrentIndicator()->GetSkin().id, front);
    // The card in front is also the one that slid to the origin.
    EXPECT_NEAR(store->CurrentIndicator()->GetTransform().localPosition.x, 0, 0.5f);
    // The arrows go on from the wrapped number.
    store->SkinNext();
    // The expected successor wraps as well: 5 leads to 1, 4 to 5 and 1 to 2.
    EXPECT_EQ(PlayerPrefs::GetInt("storeSkin_Picked"), front % 5 + 1);
    EXPECT_EQ(fresh.Log().CountLevel(engine::LogLevel::Error), 0) << fresh.Log().Dump();
  }
}

// A second load must neither replace the holder nor fill it again. The pointer comparison covers
// the first; the count covers the second, as adding the five skins twice would give 10.
TEST_F(ClassicTest, TheSkinHolderIsKeptAcrossLoadsWithItsSkinsOnce) {
  Open();
  Bellmoor::SkinHolder* holder = Bellmoor::SkinHolder::Instance();
  ASSERT_NE(holder, nullptr);
  Reload();
  EXPECT_EQ(Bellmoor::SkinHolder::Instance(), holder);
  EXPECT_EQ(holder->skins.size(), 5u);
  EXPECT_EQ(Store()->Indicators().size(), 5u);
}

TEST_F(ClassicTest, TheSwitchStartsOnWritesItsKeyAndRaisesOneEventPerChange) {
  Open();
  auto* uiSwitch = Get<Bellmoor::UISwitch>("UISwitch");
  // The switch stores its mode under the name held in its `value` field. The test reads the name
  // from there, so it follows the scene if the key changes.
  const std::string key = uiSwitch->value;
  ASSERT_FALSE(key.empty());
  // Never written: on, written at once, the pin at its starting x, no event.
  EXPECT_EQ(uiSwitch->GetMode(), Bellmoor::UISwitch::Mode::On);
  // The default -1 tells a key that was never written from a stored 0 or 1, so this proves the
  // switch wrote its starting mode.
  EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1);
  engine::GameObject* pin = uiSwitch->GetGameObject().FindChild("Pin");
  const float x = uiSwitch->positionPinDefault;
  ASSERT_GT(x, 0);
  EXPECT_FLOAT_EQ(pin->GetTransform().localPosition.x, x);
  EXPECT_EQ(pin->GetComponent<engine::Animator>()->CurrentState(), "On");
  int changes = 0;
  uiSwitch->valueChanged.AddListener([&] { ++changes; });

  // The stored value, the event and the animator state change within the call; only the pin's
  // position needs frames to follow.
  uiSwitch->ChangeState(false);
  EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pin->GetComponent<engine::Animator>()->CurrentState(), "Off");
  // The pin travels at `speed` and lands on the mirrored x.
  driver.Step(0.02);
  EXPECT_LT(pin->GetTransform().localPosition.x, x);
  EXPECT_GT(pin->GetTransform().localPosition.x, -x);
  // The pin covers 2x, from x to -x, so the trip takes 2x / speed seconds. With x 20 and speed 100
  // that would be 0.4 s, and the extra 0.1 s gives it time to land.
  driver.RunFor(2 * x / uiSwitch->speed + 0.1);
  EXPECT_FLOAT_EQ(pin->GetTransform().localPosition.x, -x);
  uiSwitch->ChangeState(false);
  EXPECT_EQ(changes, 1);  // already off
  // A click on the switch turns it on again.
  ASSERT_TRUE(driver.Click("UISwitch"));
  EXPECT_EQ(uiSwitch->GetMode(), Bellmoor::UISwitch::Mode::On);
  EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
  EXPECT_EQ(changes, 2);

  // Stored off: the next start shows off at once and raises nothing.
  uiSwitch->ChangeState();
  Reload();
  // The reload builds the scene's switch anew, so the component is looked up again and the earlier
  // pointers are no longer used.
  auto* again = Get<Bellmoor::UISwitch>("UISwitch");
  EXPECT_EQ(again->GetMode(), Bellmoor::UISwitch::Mode::Off);
  EXPECT_EQ(PlayerPrefs::GetInt(key), 0);
  EXPECT_FLOAT_EQ(again->GetGameObject().FindChild("Pin")->GetTransform().localPosition.x, -x);
}

// A zero last score blanks its label, prefix included, while the best score and the coins do show
// their zero. The last step goes back to zero to check that the label is cleared again and does
// not keep "Last: 12".
TEST_F(ClassicTest, TheLabelsShowTheStoredNumbersAndNoLastScoreWhileItIsZero) {
  Open();
  EXPECT_EQ(Text("TextScore"), "Score: 0");
  EXPECT_EQ(Text("TextScoreResult"), "");  // no prefix either
  EXPECT_EQ(Text("TextScoreResultBest"), "Best: 0");
  EXPECT_EQ(Text("TextCoin"), "Coins: 0");
  PlayerPrefs::SetInt("scoreResult", 12);
  PlayerPrefs::SetInt("highScore", 30);
  PlayerPrefs::SetInt("coin", 7);
  // Nothing tells the labels about the new numbers; a single frame must be enough for them to pick
  // up the stored values.
  driver.Step();
  EXPECT_EQ(Text("TextScoreResult"), "Last: 12");
  EXPECT_EQ(Text("TextScoreResultBest"), "Best: 30");
  EXPECT_EQ(Text("TextCoin"), "Coins: 7");
  PlayerPrefs::SetInt("scoreResult", 0);
  driver.Step();
  EXPECT_EQ(Text("TextScoreResult"), "");
}

TEST(ClassicTableTest, AWinOfTheLastUnlockedLevelUnlocksTheNextAndOnlyAWinShowsTheNextButton) {
  // One stored outcome and what the end screen must make of it. -1 in an input field means the key
  // is left unwritten, so the controller's own defaults are tested too.
  struct Case {
    int loadedId;
    int isGameWin;  // -1: never written
    int available;  // -1: never written
    int availableAfter;
    bool nextShown;
  };
  // Winning level 3 with 3 unlocked opens 4. Winning it with 5 unlocked changes nothing, so
  // replaying an early level never lowers the progress. A loss keeps 3. With no stored progress
  // level 1 counts as unlocked, so winning it opens 2, and the last row, without a stored win,
  // counts as a loss.
  for (const Case& c : {Case{3, 1, 3, 4, true}, Case{3, 1, 5, 5, true}, Case{3, 0, 3, 3, false},
                        Case{1, 1, -1, 2, true}, Case{0, -1, -1, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.loadedId << " " << c.isGameWin << " " << c.available);
    test_support::TestDriver fresh;
    game::RegisterGame();
    PlayerPrefs::SetInt("_loadedId", c.loadedId);
    if (c.isGameWin >= 0) PlayerPrefs::SetInt("_isGameWin", c.isGameWin);
    if (c.available >= 0) PlayerPrefs::SetInt("_availableLevels", c.available);
    engine::SceneManager::LoadScene(game::kClassicSceneName);
    fresh.RunFor(0.1);
    auto* end = fresh.Find("EndGameController")->GetComponent<Bellmoor::EndGameController>();
    EXPECT_EQ(end->isWin, c.isGameWin == 1);
    EXPECT_EQ(end->id, c.loadedId);
    // The default 1 lets the last row pass whether the controller writes the starting level or
    // leaves the key alone.
    EXPECT_EQ(PlayerPrefs::GetInt("_availableLevels", 1), c.availableAfter);
    EXPECT_EQ(fresh.Find("ButtonNextLevel") != nullptr, c.nextShown);
    auto* image = fresh.Find("IndicatorResult")->GetComponent<engine::Image>();
    EXPECT_EQ(image->Sprite(), c.isGameWin == 1 ? end->imageWin : end->imageLose);
    if (c.nextShown) {
      ASSERT_TRUE(fresh.Click("ButtonNextLevel"));
      // The next level follows from the one just played, not from the highest unlocked: the second
      // row goes to 4 although 5 is open.
      EXPECT_EQ(PlayerPrefs::GetInt("_loadedId"), c.loadedId + 1);
    }
  }
}

TEST_F(ClassicTest, TheLeaderboardRowsShowTheirPlayersAndTheLastHasNoSeparator) {
  Open();
  const char* rows[][3] = {{"1", "Mara", "1840"}, {"2", "Tobin", "1215"}, {"3", "Ilse", "960"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* row = Find("CellLeaderboard" + std::to_string(i + 1));
    ASSERT_NE(row, nullptr);
    // The three rows have children with the same names, so each label is looked up inside its own
    // row; a search of the whole scene could not tell them apart.
    auto text = [row](const char* name) {
      return row->FindChild(name)->GetComponent<engine::Label>()->Text();
    };
    EXPECT_EQ(text("TextPosition"), rows[i][0]);
    EXPECT_EQ(text("TextName"), rows[i][1]);
    EXPECT_EQ(text("TextValue"), rows[i][2]);
    // Indexes 0 and 1 keep their separators; the row at index 2 is the last and hides its own.
    EXPECT_EQ(row->FindChild("Separator")->ActiveSelf(), i < 2);
    EXPECT_FLOAT_EQ(row->GetComponent<Bellmoor::CellLeaderboard>()->height, 80);
  }
}

// Follows the coin through collecting, an empty collect, placing it again and a second collect,
// with the stored count checked after each collect.
TEST_F(ClassicTest, ACollectedCoinAddsOneCoinLeavesItsEffectAndCanBePlacedAgain) {
  Open();
  ASSERT_NE(Find("Coin"), nullptr);
  ASSERT_TRUE(driver.Click("ButtonCollectCoin"));
  // A frame passes before the checks, so the coins label can show the new count.
  driver.Step();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1);
  EXPECT_EQ(Find("Coin"), nullptr);
  EXPECT_NE(Find("ClassicCoinCollect"), nullptr);
  EXPECT_EQ(Text("TextCoin"), "Coins: 1");
  // The click itself still succeeds, as the button stays usable without a coin; only the count
  // must not move.
  ASSERT_TRUE(driver.Click("ButtonCollectCoin"));  // no coin: nothing
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1);
  ASSERT_TRUE(driver.Click("ButtonPlaceCoin"));
  ASSERT_TRUE(driver.Click("ButtonPlaceCoin"));  // one coin at a time
  // After two placements a single collect must take the count from 1 to 2.
  ASSERT_TRUE(driver.Click("ButtonCollectCoin"));
  driver.Step();
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 2);
  driver.RunFor(2);
  EXPECT_EQ(Find("ClassicCoinCollect"), nullptr);  // the effect goes once it has played
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}

}  // namespace
}  // namespace classic_test
