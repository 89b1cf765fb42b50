// Input: touch phases per frame, mouse and keys this frame, SDL events in screen pixels.
#include "engine/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/core/core_fixture.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

// Fixture for tests that feed input and then step frames. Input is driven through static
// functions, so what one test leaves in it would be there for the next.
class InputTest : public CoreTest {
 protected:
  InputTest() {
    // Every expected position follows from this size: 400 wide turns a finger's x of 0.25 into
    // 100, and 800 high turns a y measured from the top into 800 - y.
    Input::SetScreenSize(400, 800);
    Input::Install(*runtime);
  }
  // Drops buttons, touches and queued events that a test left behind, before the base fixture is
  // torn down.
  ~InputTest() override { Input::Reset(); }

  // Phase of finger 0 in the frame after the given events, or "none".
  std::string Frame() {
    // Events given since the last call become visible only through this step, so each call uses up
    // exactly one frame.
    Step();
    if (Input::TouchCount() == 0) return "none";
    switch (Input::GetTouch(0).phase) {
      case TouchPhase::Began:
        return "began";
      case TouchPhase::Moved:
        return "moved";
      case TouchPhase::Stationary:
        return "stationary";
      case TouchPhase::Ended:
        return "ended";
      case TouchPhase::Canceled:
        return "canceled";
    }
    // Reached only by a phase outside the enumerators above; it then fails the comparison with a
    // readable value.
    return "?";
  }
  // Coordinates are fractions of the window, with y from the top, as SDL reports fingers. The
  // default device stands for a real touch screen; SDL_MOUSE_TOUCHID marks touches made from the
  // mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                          SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Coordinates are window pixels with y from the top. The default `which` is an ordinary mouse,
  // while SDL_TOUCH_MOUSEID marks a press that SDL derived from a finger.
  static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
};

TEST_F(InputTest, TouchPhasesAdvanceOneFrameAtATime) {
  EXPECT_EQ(Frame(), "none");
  Input::SimulateTouch(0, TouchPhase::Began, {100, 100});
  EXPECT_EQ(Frame(), "began");
  EXPECT_EQ(Frame(), "stationary");
  Input::SimulateTouch(0, TouchPhase::Moved, {110, 100});
  Input::SimulateTouch(0, TouchPhase::Moved, {130, 90});  // both moves merge into one frame
  EXPECT_EQ(Frame(), "moved");
  // The delta is measured from the last frame's position, not from the last event: (130, 90) -
  // (100, 100). The start position stays at the place of the Began event.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));
  EXPECT_EQ(Input::GetTouch(0).startPosition, Vec2(100, 100));
  EXPECT_EQ(Frame(), "stationary");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2());
  Input::SimulateTouch(0, TouchPhase::Ended, {130, 90});
  EXPECT_EQ(Frame(), "ended");
  // The ended touch is still listed in this frame, yet it no longer counts as held; the frame
  // after drops it.
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_EQ(Frame(), "none");
}

// Every event between two frames: what each following frame shows.
struct SequenceCase {
  const char* name;
  std::vector<std::pair<TouchPhase, Vec2>> events;
  // Expected results of Frame() in order. The length also sets how many frames the test runs, so a
  // closing "none" or "stationary" is needed to check what follows the last event.
  std::vector<std::string> frames;
};

class TouchSequenceTest : public InputTest, public ::testing::WithParamInterface<SequenceCase> {};

// All events are queued before the first step, so Input has to spread them over frames by itself
// instead of showing only the last state.
TEST_P(TouchSequenceTest, EachPhaseGetsAFrameOfItsOwn) {
  for (auto& [phase, pos] : GetParam().events) Input::SimulateTouch(0, phase, pos);
  std::vector<std::string> frames;
  bool moved = false;
  for (size_t i = 0; i < GetParam().frames.size(); ++i) {
    frames.push_back(Frame());
    // The count is checked first because GetTouch throws for an index that is not there.
    if (Input::TouchCount() > 0 && Input::GetTouch(0).deltaPosition != Vec2()) moved = true;
  }
  EXPECT_EQ(frames, GetParam().frames);
  bool expectMove = std::find(frames.begin(), frames.end(), "moved") != frames.end();
  EXPECT_EQ(moved, expectMove);  // a tap without a move never shows a delta: not a drag
}

// In SameFingerTwice three events arrive at once: the second Began has to wait until the frame
// showing "ended" is over, which gives began, ended, began, and then stationary with no event
// left.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TouchSequenceTest,
    ::testing::Values(
        SequenceCase{"TapInOneFrame",
                     {{TouchPhase::Began, {5, 5}}, {TouchPhase::Ended, {5, 5}}},
                     {"began", "ended", "none"}},
        SequenceCase{
            "MoveToTheSameSpotIsNoMove",
            {{TouchPhase::Began, {5, 5}}, {TouchPhase::Moved, {5, 5}}, {TouchPhase::Ended, {5, 5}}},
            {"began", "ended", "none"}},
        SequenceCase{"QuickDrag",
                     {{TouchPhase::Began, {5, 5}},
                      {TouchPhase::Moved, {50, 5}},
                      {TouchPhase::Ended, {50, 5}}},
                     {"began", "moved", "ended", "none"}},
        SequenceCase{"Cancelled",
                     {{TouchPhase::Began, {5, 5}}, {TouchPhase::Canceled, {5, 5}}},
                     {"began", "canceled", "none"}},
        SequenceCase{"StrayMoveAndEndAreIgnored",
                     {{TouchPhase::Moved, {5, 5}}, {TouchPhase::Ended, {5, 5}}},
                     {"none", "none"}},
        SequenceCase{
            "SameFingerTwice",
            {{TouchPhase::Began, {5, 5}}, {TouchPhase::Ended, {5, 5}}, {TouchPhase::Began, {9, 9}}},
            {"began", "ended", "began", "stationary"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Finger 77 at (0.25, 0.25) lands on x = 0.25 * 400 = 100 and y = 800 - 0.25 * 800 = 600. SDL's
// own finger ids are replaced by small ids counted from 0.
TEST_F(InputTest, SdlTouchesArePixelsFromTheBottomLeftAndTheirMouseCopiesAreIgnored) {
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
  // SDL also reports the finger as a mouse press; it must not count a second time.
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID));
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f));
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 600));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::PointerHeld());

  Input::HandleEvent(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 200, SDL_TOUCH_MOUSEID));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch is removed in this step, so finger 78 moves to index 0 but keeps its id 1.
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f));  // a new finger takes the free id
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  // Index and id differ here: touches are listed in order of arrival, while the new finger takes
  // id 0, which 77 gave back.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // Touch events SDL makes up from the mouse are ignored as well.
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  Step();
  EXPECT_EQ(Input::TouchCount(), 2);
  // Valid indexes are 0 and 1, so an index equal to the count already throws.
  EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
}

TEST_F(InputTest, RealMouseButtonIsDownOneFrameHeldThenUpOneFrame) {
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 40, 100));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 40, 100));  // a click between two frames
  // Press and release are both waiting, but the release is held back for the next frame; otherwise
  // a quick click would never be seen as held.
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // y is turned over as for touches: 800 - 100 = 700.
  EXPECT_EQ(Input::MousePosition(), Vec2(40, 700));
  EXPECT_EQ(Input::TouchCount(), 0);
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // Simulated positions are already in the engine's coordinates and are not turned over: (30, 50)
  // - (10, 10) gives the delta (20, 40) below.
  Input::SimulateMouseDown({10, 10});
  Step();
  Input::SimulateMouseMove({30, 50});
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePositionDelta(), Vec2(20, 40));
  EXPECT_TRUE(Input::PointerHeld());
  Step();
  // Without a new move the delta falls back to zero, although the button is still down.
  EXPECT_EQ(Input::MousePositionDelta(), Vec2());
  EXPECT_FALSE(Input::GetMouseButton(7));  // unknown buttons read as up
}

TEST_F(InputTest, KeysArePressedForOneFrameAndRepeatsDoNotCount) {
  // One call stands for a whole key stroke: the key goes down in the first frame and up in the
  // next.
  Input::SimulateKey(KeyCode::LeftArrow);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::AnyKeyDown());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::RightArrow));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  Input::HandleEvent(e);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // While a key is held the system sends further key-down events marked as repeats. They must not
  // give a second GetKeyDown, and GetKey stays true because no key-up came.
  e.key.repeat = 1;
  Input::HandleEvent(e);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

// A component reading input in its per-frame step sees the events of that frame.
class DragReader : public engine::Component {
 public:
  std::vector<std::string> seen;
  // Records only frames in the Moved phase, so the began and stationary frames leave no entry.
  void Update() override {
    if (engine::Input::TouchCount() == 0) return;
    const auto& t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Moved)
      seen.push_back("drag " + std::to_string(static_cast<int>(t.position.x)));
  }
};

TEST_F(InputTest, ComponentsSeeInputInTheFrameAfterTheEvent) {
  auto* reader = engine::GameObject::Create("Reader")->AddComponent<DragReader>();
  Step();
  Input::SimulateTouch(0, TouchPhase::Began, {10, 10});
  Step();
  Input::SimulateTouch(0, TouchPhase::Moved, {60, 10});
  Step();
  // One more frame without events: the touch is stationary now, so the drag must not be recorded
  // twice.
  Step();
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"drag 60"}));
}

TEST_F(InputTest, QueueIsBounded) {
  // Ten events more than fit. The surplus is dropped, and the ten drops together log a single
  // message rather than one each.
  for (int i = 0; i < Input::kMaxQueuedEvents + 10; ++i) Input::SimulateMouseMove({1, 1});
  EXPECT_EQ(Input::QueuedEventCount(), Input::kMaxQueuedEvents);
  EXPECT_EQ(logged.size(), 1u);
  // One step empties the full queue, since moves in a row share a frame.
  Step();
  EXPECT_EQ(Input::QueuedEventCount(), 0);
}
