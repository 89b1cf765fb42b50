// The run's members no row uses: the coin pickup and its collect effect, the coin block's
// picture, and stopping a world value.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/storage/settings_store.h"
#include "game/play/block.h"
#include "game/play/coin.h"
#include "game/play/game_value.h"
#include "tests/game/play/run_fixture.h"

namespace {

// Runs the scene with drawing switched on, which RunTest leaves off by default.
class RunLastMembersTest : public RunTest {
 protected:
  RunLastMembersTest() : RunTest(true) {}
};

// The template builds nothing, so the effect found afterwards is known only by its name and its
// place, which must be the coin's.
TEST_F(RunLastMembersTest, CollectAddsOneCoinLeavesItsEffectAndDestroysTheCoin) {
  Load();
  RunUntilPlaying();
  engine::Resources::RegisterTemplate("TestCoinCollect", [](engine::GameObject&) {});
  auto* object = engine::GameObject::Create("Coin");
  object->SetWorldPosition({1.5f, -2});
  auto* coin = object->AddComponent<Bellmoor::Coin>();
  coin->particleCoinCollect = "TestCoinCollect";
  driver.Step();
  // Read just before collecting, so the check holds whatever the counter was.
  const int before = engine::PlayerPrefs::GetInt("coin", 0);
  coin->Collect();
  // The collected coin is looked for only after a frame has passed, when its destruction has taken
  // effect.
  driver.Step();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("coin", 0), before + 1);
  EXPECT_EQ(Find("Coin"), nullptr);
  engine::GameObject* effect = Find("TestCoinCollect");
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->WorldPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(effect->WorldPosition().y, -2);
}

TEST_F(RunLastMembersTest, ABlockOfKindCoinShowsTheCoinPicture) {
  Load();
  RunUntilPlaying();
  driver.RunFor(1);
  std::vector<Bellmoor::Block*> blocks = Blocks();
  ASSERT_FALSE(blocks.empty());
  // The run itself lays no coin blocks, so the test turns an ordinary block into one.
  for (Bellmoor::Block* block : blocks) EXPECT_NE(block->type, Bellmoor::Block::Type::Coin);
  Bellmoor::Block* block = blocks.front();
  ASSERT_TRUE(block->spriteCoin.Valid());
  // If both pictures were the same texture, the last check could pass with the rock's picture
  // showing.
  EXPECT_NE(block->spriteCoin.Sdl(), block->spriteRock.Sdl());
  block->InitSettingsWithType(Bellmoor::Block::Type::Coin);
  EXPECT_EQ(block->Renderer()->texture.Sdl(), block->spriteCoin.Sdl());
}

// Stopping does not freeze the value at 2: it jumps to its max of 4, and a later ChangeValue
// leaves it there. The value has no game object here, so InitComponent is called by hand.
TEST(GameValueStopTest, StopActivitySetsTheValueToItsBoundAndStopsIt) {
  Bellmoor::GameValue value;
  value.value = 2;
  value.max = 4;
  value.InitComponent();
  value.StopActivity();
  EXPECT_FLOAT_EQ(value.value, 4);
  EXPECT_FALSE(value.IsActive());
  value.ChangeValue();
  EXPECT_FLOAT_EQ(value.value, 4);
}

}  // namespace
