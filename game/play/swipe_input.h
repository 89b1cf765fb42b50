#pragma once
// A swipe detector: a touch or mouse drag (or an arrow key, when allowed) that covers more
// than swipeDistance pixels within timeLimit seconds raises the event of its direction. The
// first kind of input seen (touch, mouse or keyboard) is kept for the rest of the scene.
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Bellmoor {

class SwipeInput : public engine::Component {
 public:
  enum class TypeInput { Find = 0, Touch = 1, Mouse = 2, Keyboard = 3 };
  enum class SwipeType { Up = 0, Down = 1, Left = 2, Right = 3 };

  engine::Vec2 firstTouch;  // screen pixels
  bool isOn = false;
  bool isKeyboardInputIfDidntFindTouchSwipe = false;
  float swipeDistance = 95;  // pixels
  float timeLimit = 0.3f;    // seconds
  TypeInput typeInput = TypeInput::Find;
  engine::UiEvent<> swipeUpCompleate;
  engine::UiEvent<> swipeDownCompleate;
  engine::UiEvent<> swipeLeftCompleate;
  engine::UiEvent<> swipeRightCompleate;

  bool IsSwipeComplete() const { return isSwipeCompleate; }

  void Update() override;
  void FixedUpdate() override;

 private:
  void BeginSwipe(engine::Vec2 at);
  void CheckSwipe(engine::Vec2 position);
  void Raise(SwipeType type);

  bool isSwipeCompleate = true;
  float currentTimeLimit = 0;
};

}  // namespace Bellmoor
