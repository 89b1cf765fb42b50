/*
 * Turns touches, arrow keys or mouse drags into four direction events. Update picks the device and
 * follows the drag through BeginSwipe and CheckSwipe, while FixedUpdate runs down the time
 * allowed. The first device used replaces Find in typeInput, which shuts out the others.
 */
#include "game/play/swipe_input.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace Bellmoor {

void SwipeInput::Update() {
  using engine::Input;
  if (!isOn) return;
  if ((typeInput == TypeInput::Find || typeInput == TypeInput::Touch) && Input::TouchCount() > 0) {
    typeInput = TypeInput::Touch;
    const engine::Touch& touch = Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began)
      BeginSwipe(touch.position);
    else if (touch.phase == engine::TouchPhase::Moved)
      CheckSwipe(touch.position);
  }
  // With the keyboard enabled and no device found yet, this branch wins and the mouse is not read.
  if (isKeyboardInputIfDidntFindTouchSwipe &&
      (typeInput == TypeInput::Keyboard || typeInput == TypeInput::Find)) {
    const struct {
      engine::KeyCode key;
      SwipeType type;
    } keys[] = {{engine::KeyCode::UpArrow, SwipeType::Up},
                {engine::KeyCode::DownArrow, SwipeType::Down},
                {engine::KeyCode::LeftArrow, SwipeType::Left},
                {engine::KeyCode::RightArrow, SwipeType::Right}};
    for (const auto& k : keys) {
      if (!Input::GetKeyDown(k.key)) continue;
      typeInput = TypeInput::Keyboard;
      Raise(k.type);
    }
  } else if (typeInput == TypeInput::Find || typeInput == TypeInput::Mouse) {
    if (Input::GetMouseButtonDown(0)) {
      typeInput = TypeInput::Mouse;
      BeginSwipe(Input::MousePosition());
    } else if (Input::GetMouseButtonUp(0)) {
      // Letting go before the distance is reached ends the swipe without an event.
      isSwipeCompleate = true;
    } else if (!isSwipeCompleate) {
      CheckSwipe(Input::MousePosition());
    }
  }
}

void SwipeInput::FixedUpdate() {
  if (!isOn || isSwipeCompleate) return;
  currentTimeLimit -= static_cast<float>(engine::Time::FixedDeltaTime());
  if (currentTimeLimit <= 0) isSwipeCompleate = true;
}

void SwipeInput::BeginSwipe(engine::Vec2 at) {
  firstTouch = at;
  isSwipeCompleate = false;
  currentTimeLimit = timeLimit;
}

void SwipeInput::CheckSwipe(engine::Vec2 position) {
  if (isSwipeCompleate) return;
  const engine::Vec2 d = firstTouch - position;
  const float ax = std::fabs(d.x), ay = std::fabs(d.y);
  const float larger = ax > ay ? ax : ay;
  // From (100, 100) to (160, 120), d is (-60, -20) and the larger part is 60; with a swipeDistance
  // of 50 this raises Right. An exact diagonal counts as vertical.
  if (!(larger > swipeDistance)) return;
  // Closed before the event is raised, so one drag gives one direction.
  isSwipeCompleate = true;
  if (ax > ay)
    Raise(d.x > 0 ? SwipeType::Left : SwipeType::Right);
  else
    Raise(d.y > 0 ? SwipeType::Down : SwipeType::Up);
}

void SwipeInput::Raise(SwipeType type) {
  switch (type) {
    case SwipeType::Up:
      swipeUpCompleate.Invoke();
      break;
    case SwipeType::Down:
      swipeDownCompleate.Invoke();
      break;
    case SwipeType::Left:
      swipeLeftCompleate.Invoke();
      break;
    case SwipeType::Right:
      swipeRightCompleate.Invoke();
      break;
  }
}

}  // namespace Bellmoor
