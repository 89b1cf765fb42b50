#pragma once
// Touch, mouse and keyboard input, read by the game once per frame.
//
// Screen coordinates are pixels with the origin at the BOTTOM-LEFT of the screen, y up (SDL's
// top-left window coordinates are flipped on the way in). Cameras and UI helpers convert.
//
// Events (from SDL or simulated by tests) are queued and take effect at the next BeginFrame,
// which runs first in every frame (EarlyUpdate), so a whole frame sees one consistent state:
// - a touch shows one phase per frame. Began and Ended (or Canceled) each take a frame of
//   their own; moves between two frames merge into one Moved with the summed delta; a touch
//   that neither moved nor ended reads Stationary; an ended touch is gone the frame after.
//   Touches keep the order in which they began; finger ids are small integers, the lowest
//   free one for a new finger.
// - a mouse button or key that goes down and up between two frames reads down in one frame
//   and up in the next, so "down this frame" always comes with "held".
// SDL's mouse events synthesised from touches (and touch events synthesised from the mouse)
// are ignored: one finger is one touch, and the mouse is a real mouse.
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace engine {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, bottom-left origin
  Vec2 startPosition;  // where the finger went down
  Vec2 deltaPosition;  // movement since the previous frame (zero unless Moved or Ended)
};

class Input {
 public:
  // Registers BeginFrame as an EarlyUpdate system of `runtime` and clears all input state.
  // Call once per runtime.
  static void Install(Runtime& runtime);
  // Advances phases, clears the this-frame flags, then applies the queued events.
  static void BeginFrame();
  // Drops every touch, held button and key, and every queued event.
  static void Reset();

  // Screen size in pixels (set by the owner of the window). `windowScale` converts SDL's window
  // coordinates of mouse events to screen pixels (above 1 on a high-density display).
  static void SetScreenSize(int width, int height, float windowScale = 1);
  static int ScreenWidth();
  static int ScreenHeight();

  // Feeds one SDL event (touch, mouse, keyboard); other events are ignored.
  static void HandleEvent(const SDL_Event& event);

  // Touches on the screen this frame (including those that ended this frame).
  static int TouchCount();
  // Throws std::out_of_range for an index outside [0, TouchCount()).
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // Mouse buttons: 0 primary (left), 1 secondary (right), 2 middle.
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButtonUp(int button);    // went up this frame
  static bool GetMouseButton(int button);      // held
  static Vec2 MousePosition();                 // screen pixels, bottom-left origin
  static Vec2 MousePositionDelta();            // movement since the previous frame

  // The primary pointer is held: the primary mouse button, or a touch that has not ended.
  static bool PointerHeld();

  static bool GetKeyDown(KeyCode key);  // pressed this frame (key repeats do not count)
  static bool GetKeyUp(KeyCode key);    // released this frame
  static bool GetKey(KeyCode key);      // held
  static bool AnyKeyDown();             // a key or mouse button went down, or a touch began

  // Scripting side for tests and tools; positions in screen pixels, bottom-left origin.
  // Began puts a finger down, Moved moves it, Ended lifts it, Canceled cancels it; Stationary
  // does nothing. Moves and ends of an unknown finger are ignored.
  static void SimulateTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void SimulateMouseDown(Vec2 position, int button = 0);
  static void SimulateMouseUp(Vec2 position, int button = 0);
  static void SimulateMouseMove(Vec2 position);
  static void SimulateKeyDown(KeyCode key);
  static void SimulateKeyUp(KeyCode key);
  // Down, then up (seen as pressed in one frame and released in the next).
  static void SimulateKey(KeyCode key);

  // Events waiting for the next BeginFrame (at most kMaxQueuedEvents; later ones are dropped
  // with a warning).
  static int QueuedEventCount();
  static constexpr int kMaxQueuedEvents = 4096;
};

}  // namespace engine
