// The swipe detector and the timed self-destroyer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/play/destroy_after_time.h"
#include "game/play/swipe_input.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Bellmoor::SwipeInput;
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// Records what a swipe detector reports. The four listeners append a word to seen in the order
// they are called, so comparing the whole vector also catches a swipe reported twice or in two
// directions.
class SwipeTest : public ::testing::Test {
 protected:
  SwipeTest() {
    auto* object = engine::GameObject::Create("Swipe");
    swipe = object->AddComponent<SwipeInput>();
    swipe->isOn = true;
    swipe->swipeUpCompleate.AddPersistentListener([this] { seen.push_back("up"); });
    swipe->swipeDownCompleate.AddPersistentListener([this] { seen.push_back("down"); });
    swipe->swipeLeftCompleate.AddPersistentListener([this] { seen.push_back("left"); });
    swipe->swipeRightCompleate.AddPersistentListener([this] { seen.push_back("right"); });
    driver.Step();
  }
  // Gives each touch phase a frame of its own; without the step in between, several phases would
  // reach the detector in the same frame.
  void Touch(TouchPhase phase, Vec2 at) {
    Input::SimulateTouch(0, phase, at);
    driver.Step();
  }

  test_support::TestDriver driver;
  SwipeInput* swipe = nullptr;
  std::vector<std::string> seen;
};

// Each case starts at (200, 400). Moving to x 295 is 95 pixels and reports nothing, 296 is 96 and
// reports right. At (296, 496) both sides are 96, and up wins.
TEST_F(SwipeTest, ASwipeCompletesOnlyBeyondItsDistance) {
  struct Case {
    Vec2 to;
    std::vector<std::string> seen;
  } cases[] = {
      {{295, 400}, {}},         // exactly 95 pixels
      {{296, 400}, {"right"}},  // one more
      {{104, 400}, {"left"}},  {{200, 496}, {"up"}},
      {{200, 304}, {"down"}},  {{296, 496}, {"up"}},  // equal sides: the vertical one decides
  };
  for (const Case& c : cases) {
    seen.clear();
    Touch(TouchPhase::Began, {200, 400});
    Touch(TouchPhase::Moved, c.to);
    // Half a pixel more must change nothing: a completed swipe is not reported again. In the first
    // case the sides are now 95 and 0.5, a straight line just over 95, so the limit applies to one
    // side and not to the line's length.
    Touch(TouchPhase::Moved, c.to + Vec2{0, 0.5f});
    Touch(TouchPhase::Ended, c.to);
    driver.Step();
    EXPECT_EQ(seen, c.seen) << c.to.x << "," << c.to.y;
  }
  EXPECT_EQ(swipe->typeInput, SwipeInput::TypeInput::Touch);
}

// The button is held for 0.4 s before the pointer moves, so even 300 pixels report nothing. The
// next press starts afresh: 200 pixels up within a few frames count.
TEST_F(SwipeTest, ASlowSwipeIsAbandoned) {
  Input::SimulateMouseDown({100, 100});
  driver.Step();
  EXPECT_EQ(swipe->typeInput, SwipeInput::TypeInput::Mouse);
  driver.RunFor(0.4);
  Input::SimulateMouseMove({400, 100});
  driver.Step();
  EXPECT_TRUE(seen.empty());
  Input::SimulateMouseUp({400, 100});
  Input::SimulateMouseDown({100, 100});
  driver.Step();
  driver.Step();
  Input::SimulateMouseMove({100, 300});
  driver.Step();
  EXPECT_EQ(seen, std::vector<std::string>{"up"});
}

TEST_F(SwipeTest, ArrowKeysSwipeWhenAllowed) {
  swipe->isKeyboardInputIfDidntFindTouchSwipe = true;
  Input::SimulateKey(engine::KeyCode::LeftArrow);
  driver.Step();
  EXPECT_EQ(seen, std::vector<std::string>{"left"});
  EXPECT_EQ(swipe->typeInput, SwipeInput::TypeInput::Keyboard);
}

// At 0.38 s the object is still there, at about 0.43 s it is gone. The Ref turns false once the
// object is destroyed, where the raw pointer could not be tested.
TEST(DestroyAfterTime, DestroysItsObjectAfterItsGameTime) {
  test_support::TestDriver driver;
  auto* object = engine::GameObject::Create("Puff");
  object->AddComponent<Bellmoor::DestroyAfterTime>(0.4f);
  engine::Ref<engine::GameObject> ref = object;
  driver.RunFor(0.38);
  EXPECT_TRUE(ref);
  driver.RunFor(0.05);
  EXPECT_FALSE(ref);
}

}  // namespace
