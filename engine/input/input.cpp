/*
 * Turns SDL events and simulated input into state that stays fixed for a whole frame. HandleEvent
 * and the Simulate methods only add to one queue; BeginFrame, run once per frame in EarlyUpdate,
 * clears the last frame's one-frame flags and then applies the queue. An event that would hide a
 * phase or flag set in the same frame waits for the next, so even a tap that starts and ends
 * between two frames is seen as both. The queries read the shared state and change nothing.
 * Positions are in output pixels with y growing upwards.
 */
#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;

enum class EventKind {
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,
  MouseDown,
  MouseUp,
  MouseMove,
  KeyDown,
  KeyUp
};

struct QueuedEvent {
  EventKind kind;
  int id = 0;  // finger id, mouse button or key code
  Vec2 position;
};

// Events of one source (a finger, the mouse, the keyboard) must apply in order; a source whose
// event had to wait for the next frame holds back its later events too.
std::pair<int, int> SourceOf(const QueuedEvent& e) {
  // The first number keeps finger 0, the mouse and key 0 apart. The mouse is one source for all
  // buttons and moves, while each finger and each key waits only for itself.
  switch (e.kind) {
    case EventKind::TouchDown:
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
      return {0, e.id};
    case EventKind::MouseDown:
    case EventKind::MouseUp:
    case EventKind::MouseMove:
      return {1, 0};
    default:
      return {2, e.id};
  }
}

struct KeyState {
  bool held = false, down = false, up = false;
};

struct InputState {
  int width = 0, height = 0;
  float windowScale = 1;
  std::vector<Touch> touches;
  std::set<int> touchChanged;  // fingers whose phase was set this frame (Began, Moved, ended)
  std::array<KeyState, kMouseButtons> mouse{};
  Vec2 mousePosition, mouseFrameStart;
  std::map<int, KeyState> keys;
  std::deque<QueuedEvent> queue;
  bool overflowWarned = false;
  std::map<std::pair<int64_t, int64_t>, int> sdlFingers;  // (device, finger) -> finger id
  long long lastFrame = -1;
};

InputState& S() {
  static InputState state;
  return state;
}

void Enqueue(QueuedEvent e) {
  auto& s = S();
  // A full queue drops the new event and keeps the waiting ones. BeginFrame clears the flag, so
  // the warning comes at most once per frame.
  if (static_cast<int>(s.queue.size()) >= Input::kMaxQueuedEvents) {
    if (!s.overflowWarned)
      Log::Warning("Input: event queue full; events dropped until the next frame");
    s.overflowWarned = true;
    return;
  }
  s.queue.push_back(e);
}

Touch* FindTouch(int fingerId) {
  for (auto& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool IsEnded(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Applies one event; false when it must wait for the next frame.
bool ApplyTouch(const QueuedEvent& e) {
  auto& s = S();
  Touch* t = FindTouch(e.id);
  bool changed = s.touchChanged.count(e.id) != 0;
  switch (e.kind) {
    case EventKind::TouchDown:
      if (t && IsEnded(t->phase)) return false;  // the old touch leaves first
      if (t) {
        // A second down without an up: read it as a move of the finger already down.
        return ApplyTouch({EventKind::TouchMove, e.id, e.position});
      }
      s.touches.push_back({e.id, TouchPhase::Began, e.position, e.position, {}});
      s.touchChanged.insert(e.id);
      return true;
    case EventKind::TouchMove:
      // A move for an unknown finger is used up without effect (true); one for an ended touch
      // waits until that touch has been removed.
      if (!t || IsEnded(t->phase)) return !t;
      // Began has to stay visible for one whole frame, so the move is shown in the next.
      if (t->phase == TouchPhase::Began) return false;
      if (e.position == t->position) return true;
      // Several moves in one frame add up: from x 10 to 13 and then 18 the delta is 8 and the
      // phase is Moved once.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Moved;
      s.touchChanged.insert(e.id);
      return true;
    default:  // up or cancel
      if (!t || IsEnded(t->phase)) return true;
      if (changed) return false;  // this frame already shows a began or moved phase
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      s.touchChanged.insert(e.id);
      return true;
  }
}

// Applies one press or release to a mouse button or key; false makes it wait. Down and up are
// never both set in one frame: press, release, press queued together show as down, up, down over
// three frames. A press of something already held, or a release of something not held, is used up
// without a flag.
bool ApplyButton(KeyState& k, bool down) {
  if (down) {
    if (k.down || k.up) return false;
    if (k.held) return true;
    k.held = k.down = true;
    return true;
  }
  if (k.down) return false;
  if (!k.held) return true;
  k.held = false;
  k.up = true;
  return true;
}

bool Apply(const QueuedEvent& e) {
  auto& s = S();
  switch (e.kind) {
    case EventKind::TouchDown:
    case EventKind::TouchMove:
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
      return ApplyTouch(e);
    case EventKind::MouseMove:
      s.mousePosition = e.position;
      return true;
    case EventKind::MouseDown:
    case EventKind::MouseUp: {
      // The position changes only when the button event is applied, so a waiting release does not
      // move the pointer early.
      if (!ApplyButton(s.mouse[e.id], e.kind == EventKind::MouseDown)) return false;
      s.mousePosition = e.position;
      return true;
    }
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      return ApplyButton(s.keys[e.id], e.kind == EventKind::KeyDown);
  }
  return true;
}

int MouseButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Window y grows downwards and is flipped here: with scale 2 and a height of 1800, window point
// (100, 50) becomes (200, 1700).
Vec2 FromWindow(int x, int y) {
  auto& s = S();
  return {x * s.windowScale, s.height - y * s.windowScale};
}

// SDL gives finger positions as fractions of the window from the top left: (0.25, 0.25) on 800 x
// 600 becomes (200, 450).
Vec2 FromNormalised(float x, float y) {
  auto& s = S();
  return {x * s.width, (1 - y) * s.height};
}

// Gives an SDL finger a small id, the lowest one free, and keeps it until the finger is lifted.
// Without `assign` an unknown finger gives -1.
int FingerFor(int64_t device, int64_t finger, bool assign) {
  auto& s = S();
  auto key = std::make_pair(device, finger);
  auto it = s.sdlFingers.find(key);
  if (it != s.sdlFingers.end()) return it->second;
  if (!assign) return -1;
  std::set<int> used;
  for (auto& [k, id] : s.sdlFingers) used.insert(id);
  // A lifted finger has already left the map while its touch may still be listed. Counting it
  // keeps a new finger from taking that id: with touch 0 still listed as Ended, the new one gets
  // 1.
  for (auto& t : s.touches) used.insert(t.fingerId);
  int id = 0;
  while (used.count(id)) ++id;
  s.sdlFingers[key] = id;
  return id;
}

bool ValidButton(int button) {
  return button >= 0 && button < kMouseButtons;
}

}  // namespace

void Input::Install(Runtime& runtime) {
  Reset();
  runtime.AddSystem(FramePhase::EarlyUpdate, [] {
    // A second installation on the same runtime must not advance the phases twice.
    if (S().lastFrame == Time::FrameCount()) return;
    S().lastFrame = Time::FrameCount();
    BeginFrame();
  });
}

void Input::Reset() {
  auto& s = S();
  // The screen size survives because the host sets it before Install calls this; otherwise
  // positions would be computed with a height of 0 until the next resize.
  int w = s.width, h = s.height;
  float scale = s.windowScale;
  s = InputState{};
  s.width = w;
  s.height = h;
  s.windowScale = scale;
}

void Input::BeginFrame() {
  auto& s = S();
  // Ended touches were visible for one frame and leave before the queue is applied, so a waiting
  // touch down with the same id can now begin.
  std::erase_if(s.touches, [](const Touch& t) { return IsEnded(t.phase); });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.touchChanged.clear();
  for (auto& b : s.mouse) b.down = b.up = false;
  for (auto& [k, state] : s.keys) state.down = state.up = false;
  // Taken before the queue is applied, so MousePositionDelta covers just the moves applied this
  // frame.
  s.mouseFrameStart = s.mousePosition;
  s.overflowWarned = false;

  std::deque<QueuedEvent> waiting;
  std::set<std::pair<int, int>> held;
  for (auto& e : s.queue) {
    auto source = SourceOf(e);
    // Once one event of a source has to wait, its later ones are not even tried; a release held
    // back in this way also holds a following press. Other sources go on, and `waiting` keeps the
    // original order.
    if (held.count(source) || !Apply(e)) {
      held.insert(source);
      waiting.push_back(e);
    }
  }
  s.queue = std::move(waiting);
}

void Input::SetScreenSize(int width, int height, float windowScale) {
  auto& s = S();
  s.width = std::max(0, width);
  s.height = std::max(0, height);
  s.windowScale = windowScale > 0 ? windowScale : 1;
}

int Input::ScreenWidth() {
  return S().width;
}
int Input::ScreenHeight() {
  return S().height;
}

void Input::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto& f = event.tfinger;
      // SDL can make touch events from the mouse and mouse events from touches. Both kinds are
      // skipped, or one press would count twice.
      if (f.touchId == SDL_MOUSE_TOUCHID) return;
      bool down = event.type == SDL_FINGERDOWN;
      // Only a finger down may assign an id; a motion or up of a finger not known here gives -1
      // and is dropped.
      int id = FingerFor(f.touchId, f.fingerId, down);
      if (id < 0) return;
      Vec2 pos = FromNormalised(f.x, f.y);
      if (event.type == SDL_FINGERUP) {
        S().sdlFingers.erase({f.touchId, f.fingerId});
        Enqueue({EventKind::TouchUp, id, pos});
      } else {
        Enqueue({down ? EventKind::TouchDown : EventKind::TouchMove, id, pos});
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      Enqueue({EventKind::MouseMove, 0, FromWindow(event.motion.x, event.motion.y)});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      int button = MouseButtonFromSdl(event.button.button);
      if (button < 0) return;
      Enqueue({event.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp,
               button, FromWindow(event.button.x, event.button.y)});
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats sent while a key is held are not new presses.
      if (event.key.repeat) return;
      KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) return;
      Enqueue({event.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp,
               static_cast<int>(key),
               {}});
      return;
    }
    default:
      return;
  }
}

int Input::TouchCount() {
  return static_cast<int>(S().touches.size());
}

const Touch& Input::GetTouch(int index) {
  auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size()))
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                            std::to_string(t.size()) + " touches");
  // The reference points into the live list, so it should not be kept past the next BeginFrame,
  // which removes and adds touches.
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  return S().touches;
}

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && S().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && S().mouse[button].up;
}
bool Input::GetMouseButton(int button) {
  return ValidButton(button) && S().mouse[button].held;
}
Vec2 Input::MousePosition() {
  return S().mousePosition;
}
Vec2 Input::MousePositionDelta() {
  return S().mousePosition - S().mouseFrameStart;
}

bool Input::PointerHeld() {
  if (GetMouseButton(0)) return true;
  for (auto& t : S().touches)
    if (!IsEnded(t.phase)) return true;
  return false;
}

bool Input::GetKeyDown(KeyCode key) {
  // A lookup with find leaves the map as it is; a key never pressed simply reads as false.
  auto it = S().keys.find(static_cast<int>(key));
  return it != S().keys.end() && it->second.down;
}

bool Input::GetKeyUp(KeyCode key) {
  auto it = S().keys.find(static_cast<int>(key));
  return it != S().keys.end() && it->second.up;
}

bool Input::GetKey(KeyCode key) {
  auto it = S().keys.find(static_cast<int>(key));
  return it != S().keys.end() && it->second.held;
}

// Mouse presses and touches that began this frame count as well as keys.
bool Input::AnyKeyDown() {
  auto& s = S();
  for (auto& [k, state] : s.keys)
    if (state.down) return true;
  for (auto& b : s.mouse)
    if (b.down) return true;
  for (auto& t : s.touches)
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

// Goes through the same queue as real events, so it shows after the next BeginFrame and not on
// return. Positions are taken as final pixels, without scaling or flipping. Stationary needs no
// event, since BeginFrame sets it on every touch that remains.
void Input::SimulateTouch(int fingerId, TouchPhase phase, Vec2 position) {
  switch (phase) {
    case TouchPhase::Began:
      return Enqueue({EventKind::TouchDown, fingerId, position});
    case TouchPhase::Moved:
      return Enqueue({EventKind::TouchMove, fingerId, position});
    case TouchPhase::Ended:
      return Enqueue({EventKind::TouchUp, fingerId, position});
    case TouchPhase::Canceled:
      return Enqueue({EventKind::TouchCancel, fingerId, position});
    case TouchPhase::Stationary:
      return;
  }
}

void Input::SimulateMouseDown(Vec2 position, int button) {
  if (ValidButton(button)) Enqueue({EventKind::MouseDown, button, position});
}

void Input::SimulateMouseUp(Vec2 position, int button) {
  if (ValidButton(button)) Enqueue({EventKind::MouseUp, button, position});
}

void Input::SimulateMouseMove(Vec2 position) {
  Enqueue({EventKind::MouseMove, 0, position});
}

void Input::SimulateKeyDown(KeyCode key) {
  if (key != KeyCode::None) Enqueue({EventKind::KeyDown, static_cast<int>(key), {}});
}

void Input::SimulateKeyUp(KeyCode key) {
  if (key != KeyCode::None) Enqueue({EventKind::KeyUp, static_cast<int>(key), {}});
}

// Both events are queued at once, yet GetKeyDown is true in one frame and GetKeyUp in the next,
// because the release waits.
void Input::SimulateKey(KeyCode key) {
  SimulateKeyDown(key);
  SimulateKeyUp(key);
}

int Input::QueuedEventCount() {
  return static_cast<int>(S().queue.size());
}

}  // namespace engine
