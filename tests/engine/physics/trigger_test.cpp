// Trigger contacts: one enter event per pair and side when an overlap begins, robust against
// callbacks that destroy, deactivate or disable what they touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/random.h"
#include "tests/engine/physics/physics_fixture.h"

using engine::Vec2;
using Reaction = TriggerRecorder::Reaction;

namespace {
// Drives the physics step frame by frame and compares the recorded enter events and the contact
// count with what the geometry predicts. Each test places boxes or circles, attaches recorders
// that append to the shared event list, steps the clock, then reads the list. Delivery order
// matters in several tests: objects are enabled in creation order, and that decides which side
// hears first. Parameterised suites cover what a callback may do to the other object and which
// body and trigger combinations make contact. The last test compares the broad phase with a
// brute-force check of the same scene.
constexpr double kStep = 0.02;  // one fixed step per frame
}

TEST_F(PhysicsTest, MovingBodyEntersStaticTriggerOncePerOverlapOnBothSides) {
  auto* block = Block("Block", {0, 0});
  auto* drill = Mover("Drill", {0, 3}, {0, -5});  // 0.1 per step; overlaps for y in (-1, 1)
  Record(block);
  Record(drill);

  for (int i = 0; i < 19; ++i) Step(kStep);  // y = 1.1: not yet touching
  EXPECT_TRUE(events.empty());
  // Checked after both steps together, so rounding at the exact touching distance cannot decide
  // the result.
  for (int i = 0; i < 2; ++i) Step(kStep);  // 1.0 touches only, 0.9 overlaps
  EXPECT_EQ(events, (std::vector<std::string>{"Block:Drill", "Drill:Block"}));
  EXPECT_EQ(engine::Physics2D::ContactCount(), 1);

  // Thirty more steps take the drill from 0.9 to -2.1. Leaving drops the contact but adds no
  // event.
  for (int i = 0; i < 30; ++i) Step(kStep);  // through and out below
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(engine::Physics2D::ContactCount(), 0);

  drill->GetComponent<engine::Rigidbody2D>()->velocity = {0, 5};  // back up: a new contact
  // From -2.1 upwards, the overlap begins again near -0.9 on the twelfth step, which adds one
  // event for each side.
  for (int i = 0; i < 15; ++i) Step(kStep);
  EXPECT_EQ(events.size(), 4u);
}

struct ReactionCase {
  const char* name;
  Reaction reaction;
  std::vector<std::string> expected;
  // Whether a reference to the block still holds an object at the end. A deactivated block still
  // exists, so it counts as surviving.
  bool blockSurvives;
};

class TriggerReactionTest : public PhysicsTest,
                            public ::testing::WithParamInterface<ReactionCase> {};

// The drill is enabled first, so it hears of the contact first and its reaction runs before
// the block's side is delivered.
TEST_P(TriggerReactionTest, CallbackActingOnTheOtherObjectIsSafe) {
  const ReactionCase& c = GetParam();
  // Starts with an overlap of 0.05 and sinks 0.02 per step, so after all 21 steps it is at 0.53
  // and has not left the block.
  auto* drill = Mover("Drill", {0, 0.95f}, {0, -1});
  auto* block = Block("Block", {0, 0});
  Record(drill, c.reaction);
  Record(block);
  engine::Ref<engine::GameObject> blockRef(block);

  Step(kStep);
  EXPECT_EQ(events, c.expected);
  for (int i = 0; i < 20; ++i) Step(kStep);  // still overlapping: nothing new
  EXPECT_EQ(events, c.expected);
  EXPECT_EQ(static_cast<bool>(blockRef), c.blockSurvives);
}

// Destruction waits until the end of the frame, so a destroyed block still gets its own event; so
// does one whose collider was disabled. Deactivation takes effect at once and silences the block's
// side. A throwing handler must not stop delivery to the other side.
INSTANTIATE_TEST_SUITE_P(
    Reactions, TriggerReactionTest,
    ::testing::Values(
        ReactionCase{"DestroyOther", Reaction::DestroyOther, {"Drill:Block", "Block:Drill"}, false},
        ReactionCase{"DeactivateOther", Reaction::DeactivateOther, {"Drill:Block"}, true},
        ReactionCase{"DisableCollider",
                     Reaction::DisableOtherCollider,
                     {"Drill:Block", "Block:Drill"},
                     true},
        ReactionCase{"Throw", Reaction::Throw, {"Drill:Block", "Block:Drill"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The reverse of the reaction table: here the object destroyed during delivery is the one that
// carries the moving body.
TEST_F(PhysicsTest, BlockEnabledFirstCanDestroyTheDrillInItsCallback) {
  auto* block = Block("Block", {0, 0});
  auto* drill = Mover("Drill", {0, 0.95f}, {0, -1});
  Record(block, Reaction::DestroyOther);
  Record(drill);
  engine::Ref<engine::GameObject> drillRef(drill);
  Step(kStep);
  EXPECT_EQ(events, (std::vector<std::string>{"Block:Drill", "Drill:Block"}));
  EXPECT_FALSE(drillRef);
  Step(kStep);
  // The extra step lets the contact list drop the pair whose drill is gone.
  EXPECT_EQ(engine::Physics2D::ContactCount(), 0);
}

TEST_F(PhysicsTest, ThrowingCallbackIsLogged) {
  // With zero velocity, overlapping from the start is enough to raise an enter event.
  auto* drill = Mover("Drill", {0, 0.5f}, {});
  Record(drill, Reaction::Throw);
  Block("Block", {0, 0});
  Step(kStep);
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& l) {
    return l.find("trigger handler failed") != std::string::npos;
  }));
}

TEST_F(PhysicsTest, DisablingOrRemovingAColliderEndsTheContact) {
  auto* block = Block("Block", {0, 0});
  // The drill stands still and has no recorder, so each new event comes from a change to the
  // block's collider and stands for one new contact.
  Mover("Drill", {0, 0.5f}, {});
  Record(block);
  auto* box = block->GetComponent<engine::BoxCollider2D>();

  Step(kStep);
  ASSERT_EQ(events.size(), 1u);
  box->SetEnabled(false);
  Step(kStep);
  EXPECT_EQ(engine::Physics2D::ContactCount(), 0);
  box->SetEnabled(true);  // overlapping again: a new contact
  Step(kStep);
  EXPECT_EQ(events.size(), 2u);

  block->SetActive(false);
  // A step runs while the block is inactive, so the old contact ends before reactivation makes a
  // new one.
  Step(kStep);
  block->SetActive(true);
  Step(kStep);
  EXPECT_EQ(events.size(), 3u);

  engine::Destroy(box);  // the component goes at the end of the frame
  // The box is removed at the end of the first step's frame; the second step runs without it.
  Step(kStep);
  Step(kStep);
  EXPECT_EQ(block->GetComponent<engine::BoxCollider2D>(), nullptr);
  EXPECT_EQ(engine::Physics2D::ContactCount(), 0);
  EXPECT_EQ(events.size(), 3u);
}

struct PairCase {
  const char* name;
  // Body of each side: -1 none, else a RigidbodyType2D.
  int bodyA, bodyB;
  // The table expects contact when at least one side is a trigger and at least one has a Dynamic
  // or Kinematic body.
  bool triggerA, triggerB;
  bool contact;
};

class PairRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRuleTest, ContactNeedsATriggerAndAMovingBody) {
  const PairCase& c = GetParam();
  auto make = [&](const char* name, int body, bool trigger, Vec2 pos) {
    auto* go = Block(name, pos);
    go->GetComponent<engine::BoxCollider2D>()->isTrigger = trigger;
    if (body >= 0) {
      auto* rb = go->AddComponent<engine::Rigidbody2D>();
      rb->bodyType = static_cast<engine::RigidbodyType2D>(body);
      // Keeps a Dynamic body at its starting offset during the step.
      rb->gravityScale = 0;
    }
    Record(go);
  };
  make("A", c.bodyA, c.triggerA, {0, 0});
  make("B", c.bodyB, c.triggerB, {0.5f, 0.5f});
  Step(kStep);
  // Both objects record, so one contact shows as two events, one for each side.
  EXPECT_EQ(events.size(), c.contact ? 2u : 0u);
}

constexpr int kNone = -1;
constexpr int kDynamic = static_cast<int>(engine::RigidbodyType2D::Dynamic);
constexpr int kKinematic = static_cast<int>(engine::RigidbodyType2D::Kinematic);
constexpr int kStatic = static_cast<int>(engine::RigidbodyType2D::Static);

// The body type decides, not actual motion: no velocity is set on these bodies, yet Kinematic ones
// make contact. Static bodies count the same as having no body.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairRuleTest,
    ::testing::Values(PairCase{"KinematicTriggerWithStill", kKinematic, kNone, true, true, true},
                      PairCase{"SolidBodyWithStillTrigger", kKinematic, kNone, false, true, true},
                      PairCase{"DynamicTriggerWithSolid", kDynamic, kNone, true, false, true},
                      PairCase{"NoTrigger", kKinematic, kNone, false, false, false},
                      PairCase{"NoBody", kNone, kNone, true, true, false},
                      PairCase{"StaticBodies", kStatic, kStatic, true, true, false},
                      PairCase{"TwoMovingBodies", kDynamic, kKinematic, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersOfOneBodyDoNotTouch) {
  auto* drill = Mover("Drill", {0, 0}, {});
  auto* nose = Block("Nose", {0.2f, 0});
  // Nose has no body of its own and now belongs to the drill's, so the two boxes, 0.2 apart and
  // clearly overlapping, must stay silent.
  nose->SetParent(drill);
  Record(drill);
  Record(nose);
  Step(kStep);
  EXPECT_TRUE(events.empty());
}

TEST_F(PhysicsTest, ChildColliderContactAlsoReachesTheBodyObject) {
  auto* drill = engine::GameObject::Create("Drill");
  drill->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  // Tip covers y from -1.5 to -0.5 and the block from -2 to -1. The drill has no collider itself,
  // so its event can come only through its child, after the child's own.
  auto* tip = Block("Tip", {0, -1});
  tip->SetParent(drill);
  Block("Block", {0, -1.5f});
  Record(drill);
  Record(tip);
  Step(kStep);
  EXPECT_EQ(events, (std::vector<std::string>{"Tip:Block", "Drill:Block"}));
}

// The grid must find exactly the pairs a test of every pair finds: hundreds of small blocks,
// a few large ones, and bodies of all sizes, rotations and shapes.
TEST_F(PhysicsTest, BroadPhaseFindsTheSameContactsAsTestingEveryPair) {
  // A fixed seed makes the random layout the same on each run.
  engine::Random::InitState(7);
  std::vector<engine::Collider2D*> all;
  std::vector<engine::Collider2D*> bodies;
  for (int i = 0; i < 400; ++i) {
    // Gives eight blocks of size 30 among 392 small ones, so large and small colliders are
    // searched together.
    float size = i % 50 == 0 ? 30.0f : engine::Random::Range(0.2f, 0.6f);
    auto* go = Block("B" + std::to_string(i),
                     {engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-40.0f, 0.0f)},
                     {size, size});
    Record(go);
    all.push_back(go->GetComponent<engine::Collider2D>());
  }
  for (int i = 0; i < 12; ++i) {
    Vec2 pos{engine::Random::Range(-3.0f, 3.0f), engine::Random::Range(-40.0f, 0.0f)};
    engine::GameObject* go;
    if (i % 3 == 0) {
      go = engine::GameObject::Create("M" + std::to_string(i));
      go->GetTransform().localPosition = pos;
      auto* circle = go->AddComponent<engine::CircleCollider2D>();
      circle->radius = engine::Random::Range(0.1f, 1.0f);
      circle->isTrigger = true;
      go->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    } else {
      // This 200 by 100 body covers the centre of every other collider whatever its rotation, so
      // it alone accounts for 411 pairs.
      float size = i == 1 ? 200.0f : engine::Random::Range(0.2f, 2.0f);
      go = Mover("M" + std::to_string(i), pos, {}, {size, size * 0.5f});
      go->GetTransform().localRotation = engine::Random::Range(0.0f, 90.0f);
    }
    Record(go);
    all.push_back(go->GetComponent<engine::Collider2D>());
    bodies.push_back(go->GetComponent<engine::Collider2D>());
  }

  Step(kStep);

  std::set<std::pair<std::string, std::string>> expected;
  // Starts from bodies because two bodiless blocks make no contact. The bodies have no velocity,
  // so shapes read after the step match those it tested. Ordering each name pair merges the two
  // views of a body meeting a body.
  for (auto* b : bodies)
    for (auto* o : all)
      if (o != b && engine::Overlaps(b->GetWorldShape(), o->GetWorldShape()))
        expected.insert(std::minmax(b->Name(), o->Name()));
  std::map<std::pair<std::string, std::string>, int> found;
  for (auto& e : events) {
    auto colon = e.find(':');
    // The minmax result refers to the temporary substrings, so it must become a map key within
    // this expression and not be stored first.
    ++found[std::minmax(e.substr(0, colon), e.substr(colon + 1))];
  }
  ASSERT_GT(expected.size(), 50u);
  // Equal sizes plus each found pair being expected make the two sets identical.
  EXPECT_EQ(found.size(), expected.size());
  for (auto& [pair, count] : found) {
    EXPECT_TRUE(expected.count(pair)) << pair.first << " " << pair.second;
    // One event from each side; a pair reported twice would give four.
    EXPECT_EQ(count, 2) << pair.first << " " << pair.second;
  }
}
