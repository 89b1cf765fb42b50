// Bodies move on the runtime's fixed steps: by velocity, with gravity when dynamic.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/physics/physics_fixture.h"

using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

struct Body {
  engine::GameObject* go;
  engine::Rigidbody2D* rb;
};

// Makes a body without a collider at the origin, so these bodies move freely and never touch one
// another. A gravityScale of 0 leaves a dynamic body with its velocity alone.
Body MakeBody(const char* name, RigidbodyType2D type, Vec2 velocity, float gravityScale = 1) {
  auto* go = engine::GameObject::Create(name);
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  rb->bodyType = type;
  rb->velocity = velocity;
  rb->gravityScale = gravityScale;
  return {go, rb};
}

}  // namespace

TEST_F(PhysicsTest, BodiesMoveOnFixedStepsByTheirKind) {
  auto kinematic = MakeBody("Kinematic", RigidbodyType2D::Kinematic, {1, -2});
  auto dynamic = MakeBody("Dynamic", RigidbodyType2D::Dynamic, {});
  auto floating = MakeBody("Floating", RigidbodyType2D::Dynamic, {0, -3}, 0);
  // A static body has to ignore its velocity, so it is given one that would carry it far.
  auto still = MakeBody("Static", RigidbodyType2D::Static, {5, 5});

  RunFor(1.0);  // 60 frames, 50 fixed steps of 0.02 s
  EXPECT_NEAR(kinematic.rb->Position().x, 1, 1e-4);
  EXPECT_NEAR(kinematic.rb->Position().y, -2, 1e-4);
  EXPECT_NEAR(floating.rb->Position().y, -3, 1e-4);
  EXPECT_EQ(still.rb->Position(), Vec2(0, 0));
  // Velocity gains g * dt before each move: y = g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(dynamic.rb->velocity.y, -9.81f, 1e-3);
  // 0.0004 is 0.02 squared and 1275 is 50 * 51 / 2, which gives about -5.003. Moving before adding
  // the gravity would sum only 0 to 49.
  EXPECT_NEAR(dynamic.rb->Position().y, -9.81f * 0.0004f * 1275, 1e-3);
}

TEST_F(PhysicsTest, NoStepsAtTimeScaleZeroAndADisabledBodyStaysPut) {
  auto moving = MakeBody("Moving", RigidbodyType2D::Kinematic, {0, -1});
  auto disabled = MakeBody("Disabled", RigidbodyType2D::Kinematic, {0, -1});
  disabled.rb->SetEnabled(false);
  engine::Time::SetTimeScale(0);
  RunFor(0.5);
  EXPECT_EQ(moving.rb->Position(), Vec2(0, 0));
  engine::Time::SetTimeScale(1);
  RunFor(0.5);
  // Half a second at speed 1 is about -0.5; the loose bound does not depend on the exact number of
  // steps.
  EXPECT_LT(moving.rb->Position().y, -0.3f);
  EXPECT_EQ(disabled.rb->Position(), Vec2(0, 0));
}

TEST_F(PhysicsTest, SettingThePositionPlacesTheCollidersAtTheNextStep) {
  auto* block = Block("Block", {0, -10});
  Record(block);
  auto* drill = Mover("Drill", {0, 0}, {});
  Step(0.02);
  EXPECT_TRUE(events.empty());
  // The object moves at once, but contacts are found only in the next step. The offset of 0.3
  // still leaves the two overlapping.
  drill->GetComponent<engine::Rigidbody2D>()->SetPosition({0.3f, -10});
  EXPECT_EQ(drill->WorldPosition(), Vec2(0.3f, -10));
  Step(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"Block:Drill"}));
}

TEST_F(PhysicsTest, ADisabledBodyMakesNoContacts) {
  auto* block = Block("Block", {0, 0});
  Record(block);
  auto* drill = Mover("Drill", {0, 0.5f}, {});
  drill->GetComponent<engine::Rigidbody2D>()->SetEnabled(false);
  Step(0.02);
  EXPECT_TRUE(events.empty());
  // The drill overlapped the block all along, so enabling it must report the contact without any
  // movement.
  drill->GetComponent<engine::Rigidbody2D>()->SetEnabled(true);
  Step(0.02);
  EXPECT_EQ(events.size(), 1u);
}
