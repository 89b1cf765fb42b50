// The carousel store's skin purchase and card numbers on the settings store.
#include "game/classic/store_skin.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::PlayerPrefs;

TEST(StoreSkinTest, PurchaseTable) {
  test_support::TestDriver driver;
  struct Case {
    int coins;
    bool bought;
    int coinsAfter;
  };
  for (const Case& c : {Case{99, false, 99}, Case{100, true, 0}, Case{250, true, 150}}) {
    PlayerPrefs::SetInt("coin", c.coins);
    PlayerPrefs::SetInt("_skinId3_isAvilable", 0);
    Bellmoor::Skin skin;
    skin.id = 3;
    skin.price = 100;
    // No LoadState first: the purchase builds its own key, so the coins never go to a wrong one.
    EXPECT_EQ(skin.TryToBuy(), c.bought) << c.coins;
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), c.coinsAfter) << c.coins;
    EXPECT_EQ(PlayerPrefs::GetInt("_skinId3_isAvilable"), c.bought ? 1 : 0) << c.coins;
    EXPECT_EQ(skin.isAvailable, c.bought);
    EXPECT_FALSE(PlayerPrefs::HasKey("isAvilable"));
  }
  Bellmoor::Skin first;
  first.id = 1;
  first.LoadState();
  EXPECT_TRUE(first.isAvailable);  // owned by default
  EXPECT_EQ(first.IdTitle(), "_skinId1_");
  first.SelectThis();
  EXPECT_TRUE(first.IsSelected());
}

TEST(StoreSkinTest, CardsWrapAndAStoredNumberOutsideIsBroughtIn) {
  test_support::TestDriver driver;
  PlayerPrefs::SetInt(Bellmoor::StoreCards::kPickedKey, 1);
  EXPECT_EQ(Bellmoor::StoreCards::Move(-1, 5), 5);
  EXPECT_EQ(Bellmoor::StoreCards::Move(+1, 5), 1);
  for (auto [stored, expected] : {std::pair{0, 5}, {-7, 5}, {6, 1}, {1000, 1}, {3, 3}}) {
    PlayerPrefs::SetInt(Bellmoor::StoreCards::kPickedKey, stored);
    EXPECT_EQ(Bellmoor::StoreCards::Picked(5), expected) << stored;
  }
  EXPECT_EQ(Bellmoor::StoreCards::Picked(0), 1);
}

}  // namespace
