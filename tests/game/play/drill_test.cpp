// The drill: steering by touch and mouse, tilt, digging, rocks, and its skin.
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/storage/settings_store.h"
#include "game/play/player_skin_loader.h"
#include "game/shell/shop_assets.h"
#include "tests/game/play/run_fixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// Frame length for the tests that count contacts. A frame this long carries a physics step, so one
// Step(kStep) after placing the drill is enough for the contact to happen.
constexpr double kStep = 0.02;

// Notes, late in the frame its block is dug, that the block is still there: its destruction
// waits for the end of the frame.
class DigProbe : public engine::Component {
 public:
  explicit DigProbe(Bellmoor::Block* block) : block_(block) {}
  int seen = 0;
  void LateUpdate() override {
    Bellmoor::Block* block = block_.Get();
    // The reference reads null once the block is gone, so a dug block is counted only in frames
    // between its contact and its destruction.
    if (block && !block->IsPossibleToDig() && block->GetGameObject().IsDestroyPending()) ++seen;
  }

 private:
  engine::Ref<Bellmoor::Block> block_;
};

}  // namespace

class DrillTest : public RunTest {
 protected:
  void SetUp() override {
    // Set before Load() so that the rows are spawned with it. A rock on the way down would end
    // play in tests that expect to keep digging.
    config.obstacles = ObstacleSpawnConfigSAO(0, 10000, 10000, 0);  // no rocks unless placed
    Load();
  }
  // Screen point at world `worldX` and the drill's present height. Compute it anew for each input,
  // because the drill moves between frames.
  Vec2 Screen(float worldX) {
    return engine::Camera::main()->WorldToScreenPoint({worldX, Find("Player")->WorldPosition().y});
  }
  float DrillX() { return Find("Player")->WorldPosition().x; }
  // A block of the row `rowsDown` rows below the surface, in column `column`.
  Bellmoor::Block* BlockAt(int rowsDown, int column) {
    const float size = Rows()->blockSize;
    const float y = config.run.firstRowY - size * rowsDown;
    // The columns are centred on x = 0 and the half adds the distance to a block's middle. With a
    // width of 10 and a block size of 1, column 3 lies at -5 + 3.5 = -1.5.
    const float x = -size * config.run.worldWidth * 0.5f + size * (column + 0.5f);
    for (auto* block : Blocks()) {
      Vec2 p = block->GetTransform().localPosition;
      if (std::fabs(p.x - x) < 1e-3f && std::fabs(p.y - y) < 1e-3f) return block;
    }
    // Null when no block stands there, so callers check the result before using it.
    return nullptr;
  }
  // Puts the drill's bit on `at` and keeps it there sideways.
  void PutBitOn(Vec2 at) {
    // Steering to the same x keeps the drill's own sideways movement from pulling it off the spot
    // in the next step.
    Drill()->MakeInput(Screen(at.x));
    // The collider sits at an offset from the drill's origin. For a target y of -6 and an offset
    // of -0.5 the origin goes to -5.5, which brings the collider's centre to -6.
    Find("Player")->GetTransform().localPosition = {at.x, at.y - config.run.drillColliderOffset.y};
  }
};

TEST_F(DrillTest, DoesNotSteerBeforePlay) {
  Input::SimulateMouseDown(Screen(3));
  // Half a second stays inside the start countdown, so the press is recorded but play has not
  // begun.
  driver.RunFor(0.5);
  EXPECT_FALSE(Controller()->isPlay);
  EXPECT_TRUE(Drill()->isPressed);
  EXPECT_EQ(Drill()->MoveToX(), 0);
  EXPECT_EQ(Drill()->RotationAngle(), 0);
  EXPECT_EQ(DrillX(), 0);
}

TEST_F(DrillTest, ATouchSteersOnlyOnceItMoves) {
  RunUntilPlaying();
  Input::SimulateTouch(0, TouchPhase::Began, Screen(2));
  driver.RunFor(0.3);
  EXPECT_TRUE(Drill()->isPressed);
  EXPECT_EQ(Drill()->MoveToX(), 0);
  EXPECT_EQ(DrillX(), 0);

  // The position is the same as at the touch's start: the Moved phase is what starts the steering,
  // not the distance.
  Input::SimulateTouch(0, TouchPhase::Moved, Screen(2));
  driver.Step();
  EXPECT_NEAR(Drill()->MoveToX(), 2, 1e-3f);
  EXPECT_GT(Drill()->RotationAngle(), 0);  // the finger is right of the drill
  // Sideways at the fall speed: 2 units take 2 / speed seconds.
  driver.RunFor(0.2);
  EXPECT_GT(DrillX(), 0.2f);
  EXPECT_LT(DrillX(), 2);
  // This alone is the time for the full 2 units, and 0.2 s have already run, so the drill has
  // arrived and must rest on the target without overshooting.
  driver.RunFor(2 / config.run.speedValue);
  EXPECT_NEAR(DrillX(), 2, 1e-4f);

  Input::SimulateTouch(0, TouchPhase::Ended, Screen(2));
  driver.Step();
  EXPECT_FALSE(Drill()->isPressed);
  EXPECT_EQ(Drill()->RotationAngle(), 0);
}

TEST_F(DrillTest, TheMouseSteersFromItsPressAndWhileHeld) {
  RunUntilPlaying();
  Input::SimulateMouseDown(Screen(-1.5f));
  driver.Step();
  EXPECT_NEAR(Drill()->MoveToX(), -1.5f, 1e-3f);
  Input::SimulateMouseMove(Screen(1));
  driver.Step();
  EXPECT_NEAR(Drill()->MoveToX(), 1, 1e-3f);
  Input::SimulateMouseUp(Screen(1));
  driver.Step();
  EXPECT_FALSE(Drill()->isPressed);
  EXPECT_EQ(Drill()->RotationAngle(), 0);
  Input::SimulateMouseMove(Screen(-3));  // moving without the button steers nothing
  driver.Step();
  // The target of the last held position stays after the release.
  EXPECT_NEAR(Drill()->MoveToX(), 1, 1e-3f);
}

TEST_F(DrillTest, TiltsByTheSteeringOffset) {
  RunUntilPlaying();
  // The angle is 4.5 degrees per unit of offset: 1 gives 4.5 and 10 gives 45. The offset of 20
  // shows that the tilt is not capped at 45.
  struct Case {
    float offset, angle;
  } cases[] = {{10, 45}, {-10, -45}, {20, 90}, {1, 4.5f}};
  for (const Case& c : cases) {
    Drill()->MakeInput(Screen(DrillX() + c.offset));
    EXPECT_NEAR(Drill()->RotationAngle(), c.angle, 1e-3f) << c.offset;
  }
  Drill()->MakeInput(Screen(DrillX() + 10));
  // MakeInput() sets the angle at once, as the loop above shows without running a frame; the
  // transform takes it during the step.
  driver.Step(kStep);
  EXPECT_NEAR(Find("Player")->GetTransform().localRotation, 45, 1e-3f);
}

TEST_F(DrillTest, ABlockContactWhilePlayingScoresOneAndDestroysTheBlockAtTheFrameEnd) {
  RunUntilPlaying();
  const int before = Controller()->score;
  Bellmoor::Block* block = BlockAt(6, 3);
  ASSERT_NE(block, nullptr);
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<DigProbe>(block);
  // Taken before the dig, since afterwards `block` no longer points to a live object while this
  // reference simply reads false.
  engine::Ref<engine::GameObject> object = &block->GetGameObject();
  driver.Step(kStep);  // the probe starts
  const Vec2 at = block->GetTransform().localPosition;
  PutBitOn(at);
  driver.Step(kStep);
  EXPECT_EQ(Controller()->score, before + 1);
  EXPECT_FALSE(object);
  // Exactly one frame: the block was dug and still present in LateUpdate, then gone before the
  // next.
  EXPECT_EQ(probe->seen, 1);
  EXPECT_GE(SoundCount(Bellmoor::SoundName::Point), 1);
}

TEST_F(DrillTest, TwoBlocksDugInOneStepBothScore) {
  RunUntilPlaying();
  Bellmoor::Block* left = BlockAt(6, 4);
  Bellmoor::Block* right = BlockAt(6, 5);
  ASSERT_TRUE(left && right);
  engine::Ref<engine::GameObject> a = &left->GetGameObject(), b = &right->GetGameObject();
  const int before = Controller()->score;
  // Columns 4 and 5 meet at x = 0, so the bit overlaps both blocks and both contacts fall in the
  // same physics step.
  PutBitOn({0, left->GetTransform().localPosition.y});  // on the border of the two columns
  driver.Step(kStep);
  EXPECT_EQ(Controller()->score, before + 2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(DrillTest, ABlockTouchedWhilePlayIsOffStaysAndGivesNothing) {
  Bellmoor::Block* block = nullptr;
  // Two short frames let the scene's objects start while the countdown still holds play off.
  driver.Step(kStep);
  driver.Step(kStep);
  block = BlockAt(1, 2);
  ASSERT_NE(block, nullptr);
  engine::Ref<engine::GameObject> object = &block->GetGameObject();
  Find("Player")->GetTransform().localPosition = {block->GetTransform().localPosition.x,
                                                  block->GetTransform().localPosition.y + 0.35f};
  driver.Step(kStep);
  EXPECT_TRUE(object);
  EXPECT_EQ(Controller()->score, 0);
  // The dig effect and its sound come anyway.
  EXPECT_EQ(SoundCount(Bellmoor::SoundName::Point), 1);
}

TEST_F(DrillTest, ARockEndsPlayOnceWithTheExplosion) {
  // A value the game over does not write, so the 0 read below must come from the rock's contact.
  engine::PlayerPrefs::SetInt("_isGameWin", 7);
  RunUntilPlaying();
  Bellmoor::Block* rock = BlockAt(6, 2);
  ASSERT_NE(rock, nullptr);
  // The configuration spawns no rocks, so an ordinary block is turned into one; the contact goes
  // by the type it finds then.
  rock->type = Bellmoor::Block::Type::Rock;
  PutBitOn(rock->GetTransform().localPosition);
  driver.Step(kStep);
  EXPECT_FALSE(Controller()->isPlay);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_isGameWin", -1), 0);
  EXPECT_EQ(SoundCount(Bellmoor::SoundName::Explode), 1);
  auto* fire = Find("Player")->FindChild("Fire")->GetComponent<engine::ParticleBurst>();
  EXPECT_TRUE(fire->IsPlaying());
  // The skin is hidden, not destroyed, while the fire plays.
  EXPECT_FALSE(Find("Player")->FindChild("SkinContainer")->Children().front()->ActiveSelf());
  // The drill stops on the next physics step.
  driver.Step(kStep);
  const float y = Find("Player")->WorldPosition().y;
  driver.RunFor(0.5, kStep);
  EXPECT_EQ(Find("Player")->WorldPosition().y, y);

  // A second rock after the end: only the sound.
  engine::PlayerPrefs::SetInt("_isGameWin", 5);
  // Placing the drill by hand still produces contacts after the end, although it no longer falls.
  Bellmoor::Block* second = BlockAt(8, 7);
  ASSERT_NE(second, nullptr);
  second->type = Bellmoor::Block::Type::Rock;
  PutBitOn(second->GetTransform().localPosition);
  driver.Step(kStep);
  EXPECT_EQ(SoundCount(Bellmoor::SoundName::Explode), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_isGameWin", -1), 5);
  // One game over: its sound after a second of game time, and the scores stored.
  driver.RunFor(1.2, kStep);
  EXPECT_EQ(SoundCount(Bellmoor::SoundName::GameOver), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("score", -1), Controller()->score);
}

class SkinTest : public RunTest {};

TEST_F(SkinTest, ShowsTheEquippedSkinAndSkinZeroForAnIndexOutsideTheList) {
  int stored = 2;
  Bellmoor::RunHooks::Get().equippedSkin = [&stored] { return stored; };
  Load();
  auto* loader = Bellmoor::PlayerSkinLoader::Instance();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->skin->Name(), "DrillSkin/green");
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Warning), 0);

  stored = 99;
  Load();
  // Fetched again because the reload made a new loader.
  loader = Bellmoor::PlayerSkinLoader::Instance();
  EXPECT_EQ(loader->skin->Name(), game::ShopAssets::Get().Skins()[0].skinTemplate);
  EXPECT_EQ(driver.Log().Count(engine::LogLevel::Warning,
                               "PlayerSkinLoader: equipped skin 99 is outside the 8 skins; "
                               "showing skin 0"),
            1);
  EXPECT_EQ(stored, 99);
}

TEST_F(SkinTest, ADrillGivenANewSkinWhilePlayingTakesItsAnimator) {
  Load();
  RunUntilPlaying();
  driver.Step(kStep);
  auto* loader = Bellmoor::PlayerSkinLoader::Instance();
  engine::Animator* old = Drill()->CurrentAnimator();
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->CurrentState(), "drill");
  loader->SetSkin(game::ShopAssets::Get().Skins()[1]);
  driver.Step(kStep);  // the old skin goes at this frame's end
  driver.Step(kStep);
  engine::Animator* now = Drill()->CurrentAnimator();
  ASSERT_NE(now, nullptr);
  // Compared with the loader's skin, as `old` went with its object and must not be used here.
  EXPECT_EQ(&now->GetGameObject(), loader->skin.Get());
  // The new animator did not exist when play began, so the drill has to put it into the digging
  // state itself.
  EXPECT_EQ(now->CurrentState(), "drill");
}
