// The camera follows the drill's displacement since the camera's set-up, at a bounded speed,
// and carries the animation holder with it.
#include "game/play/camera_controller.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class CameraControllerTest : public ::testing::Test {
 protected:
  CameraControllerTest() {
    holder = GameObject::Create("AnimationHolder");
    target = GameObject::Create("Player");
    target->GetTransform().localPosition = {0, 3};
    camera = GameObject::Create("Main Camera");
    follow = camera->AddComponent<Bellmoor::CameraController>();
    follow->target = target;
  }
  // Frames of one physics step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) driver.Step(engine::Time::FixedDeltaTime());
  }
  void MoveTargetBy(Vec2 by) { target->GetTransform().localPosition += by; }
  Vec2 At() const { return camera->GetTransform().localPosition; }
  float Reach() const { return follow->speed * static_cast<float>(engine::Time::FixedDeltaTime()); }

  test_support::TestDriver driver;
  GameObject* holder = nullptr;
  GameObject* target = nullptr;
  GameObject* camera = nullptr;
  Bellmoor::CameraController* follow = nullptr;
};

TEST_F(CameraControllerTest, FollowsTheDrillsDisplacementNotItsPositionAndCarriesTheHolder) {
  Steps(3);
  EXPECT_NEAR(At().x, 0, 1e-5f) << "the drill starts at y = 3: the camera stays at 0";
  EXPECT_NEAR(At().y, 0, 1e-5f);
  MoveTargetBy({2, -0.1f});  // sideways too, but x is not followed by default
  Steps(1);
  EXPECT_NEAR(At().x, 0, 1e-5f);
  EXPECT_NEAR(At().y, -0.1f, 1e-5f) << "within reach: lands on the goal exactly";
  EXPECT_NEAR(holder->WorldPosition().y, -0.1f, 1e-5f);
}

TEST_F(CameraControllerTest, MovesAtMostSpeedTimesTheStepSoAFasterFallLeavesItBehind) {
  Steps(1);
  MoveTargetBy({0, -1});
  Steps(1);
  EXPECT_NEAR(At().y, -Reach(), 1e-5f);
  Steps(4);
  EXPECT_NEAR(At().y, -1, 1e-5f) << "caught up after 1 / reach steps";
  // A fall of 1.5 reaches a step, for ten steps: the gap grows by half a reach each step.
  for (int i = 0; i < 10; ++i) {
    MoveTargetBy({0, -1.5f * Reach()});
    Steps(1);
  }
  EXPECT_NEAR(At().y, -1 - 10 * Reach(), 1e-4f);
  EXPECT_NEAR(target->GetTransform().localPosition.y - 3 - At().y, -5 * Reach(), 1e-4f);
}

TEST_F(CameraControllerTest, TheFollowFlagsChooseTheAxesAndACameraPlacedElsewhereSlidesToTheGoal) {
  struct Case {
    const char* name;
    bool byX, byY;
    Vec2 after;  // the camera's position once settled
  } cases[] = {
      {"neither: nothing moves", false, false, {3, 4}},
      {"x only", true, false, {1, 0}},
      {"y only", false, true, {0, -2}},
      {"both", true, true, {1, -2}},
  };
  follow->SetEnabled(false);  // each case makes its own camera
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->GetTransform().localPosition = {0, 3};
    holder->GetTransform().localPosition = {0, 0};
    GameObject* fresh = GameObject::Create("Camera");
    fresh->GetTransform().localPosition = {3, 4};
    auto* controller = fresh->AddComponent<Bellmoor::CameraController>();
    controller->target = target;
    controller->followByX = c.byX;
    controller->followByY = c.byY;
    Steps(1);  // set-up: the drill's position now is its default
    const Vec2 first = fresh->GetTransform().localPosition;
    if (c.byX || c.byY) {
      // From (3, 4) toward the goal by one reach, in a straight line.
      const Vec2 moved = first - Vec2{3, 4};
      EXPECT_NEAR(moved.Length(), Reach(), 1e-4f);
    }
    MoveTargetBy({1, -2});
    Steps(60);
    EXPECT_NEAR(fresh->GetTransform().localPosition.x, c.after.x, 1e-4f);
    EXPECT_NEAR(fresh->GetTransform().localPosition.y, c.after.y, 1e-4f);
    if (c.byX || c.byY) {
      EXPECT_NEAR(holder->WorldPosition().x, c.after.x, 1e-4f) << "the holder goes with it";
      EXPECT_NEAR(holder->WorldPosition().y, c.after.y, 1e-4f);
    } else {
      EXPECT_NEAR(holder->WorldPosition().x, 0, 1e-4f) << "left where it was";
    }
    engine::Destroy(fresh);
    Steps(1);
  }
}

}  // namespace
