#pragma once
// Where the device stand-ins (ad network, offer walls, analytics, notifications) deliver
// their callbacks: on the main loop, at one point of every frame. The host runs Step in the
// EarlyUpdate phase, after the input and the web requests have begun the frame and before
// any Start, fixed or per-frame step. So a callback sees this frame's input, and everything
// it changes is seen by every component step of the same frame.
//
// A callback posted while Step runs (a callback posting another one) runs at the next
// frame's Step, so one frame never loops on itself. A delayed callback runs at the first
// Step at which its time base has advanced by the delay: real time (monotonic, also while
// the game is paused) or unscaled frame time, both read from the injectable clock, so a
// test on the manual clock steps through a 30 s advertisement in microseconds. Callbacks due
// at the same Step run in the order they were posted.
//
// A callback bound to an owner is dropped once the owner is destroyed (or its destruction is
// pending). An error raised by a
// callback is logged and goes no further: a stand-in's event must not end the program.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Object;
class Runtime;

enum class DeviceTime { Real, Unscaled };

class DeviceDispatch {
 public:
  using Callback = std::function<void()>;
  // Identifies one posted callback; 0 is never used.
  using Ticket = std::uint64_t;

  // Registers Step as an EarlyUpdate system of `runtime` and drops every pending callback.
  // The host calls it once per runtime, after the input and the web requests.
  static void Install(Runtime& runtime);
  // Runs the callbacks that are due (the host calls it once per frame).
  static void Step();
  // Drops every pending callback.
  static void Reset();

  // Runs `callback` at the next Step.
  static Ticket Post(Callback callback, const Object* owner = nullptr);
  // Runs `callback` once `seconds` of `base` have passed (a delay of 0 or less: the next
  // Step).
  static Ticket PostAfter(double seconds, DeviceTime base, Callback callback,
                          const Object* owner = nullptr);
  // Drops a pending callback; false when it already ran or was dropped.
  static bool Cancel(Ticket ticket);

  static std::size_t PendingCount();
  // The current reading of a time base.
  static double Now(DeviceTime base);
};

}  // namespace engine
