#pragma once
// Tweens: punch and scale tweens of an object's local scale, and float tweens through a
// getter/setter pair or a callback (alpha of a canvas group, a scroll value, ...).
//
// A tween starts at the next tween step (an Update system of the runtime, after the
// per-frame step and the resumed coroutines). Its start value is read when it starts, after
// its delay. Each step advances it by the frame's scaled time (or unscaled time with
// SetUpdate(true)); a step that passes the end of a loop hands the rest of its time to the
// next loop. The last loop ends exactly on the end value (a punch exactly on its start value),
// then the tween is removed and its on-complete callback runs. The default ease is OutQuad.
//
// Targets are weak: a tween whose target object is destroyed is dropped at its next step,
// silently, without touching the target or calling on-complete. A getter, setter or callback
// is called only while its target lives, so it may capture the target by plain pointer.
// An error thrown by a setter or callback is logged and ends that tween.
#include <cstdint>
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
class GameObject;
class Runtime;

// Handle to a tween: a plain id, safe to keep after the tween has ended (every call on an
// ended or empty handle does nothing). The setters return the handle for chaining.
class Tween {
 public:
  Tween() = default;

  // Seconds before the first loop starts (in the tween's own time base).
  Tween& SetDelay(float seconds);
  // Number of loops; -1 (or any negative number) loops without end. Each loop restarts from
  // the start value.
  Tween& SetLoops(int loops);
  // true: runs on unscaled time, so it also plays at time scale 0.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetEase(Ease ease);
  Tween& OnComplete(std::function<void()> callback);

  // Ends the tween. With `complete`, it first jumps to its end value and calls on-complete.
  void Kill(bool complete = false);
  // Still running (or waiting for its start or its delay).
  bool IsActive() const;
  uint64_t Id() const { return id_; }

 private:
  friend class Tweens;
  explicit Tween(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

class Tweens {
 public:
  // Registers the tween step as an Update system of `runtime` and drops every tween left from
  // before. Call once per runtime.
  static void Install(Runtime& runtime);
  // Advances every tween by its time base's delta (the installed system passes the frame's
  // Time::DeltaTime() and Time::UnscaledDeltaTime()).
  static void Step(double scaledDelta, double unscaledDelta);

  // Shakes the local scale by `punch` and returns exactly to the scale it had at the start.
  // `vibrato`: swings per second; `elasticity` in [0, 1]: how far each swing goes back past the
  // start scale. An empty handle (logged) when `target` is null.
  static Tween PunchScale(GameObject* target, Vec2 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  // Tweens the local scale to `endScale` (exactly, at the end).
  static Tween ScaleTo(GameObject* target, Vec2 endScale, float duration);
  // Tweens a float read by `getter` and written by `setter` to `endValue`. `target` (may be
  // null: no lifetime check) is the object the pair belongs to, for Kill and the weak check.
  static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                  float endValue, float duration);
  // To() for an alpha (of a canvas group, an image, ...).
  static Tween Alpha(Object* target, std::function<float()> getter,
                     std::function<void(float)> setter, float endAlpha, float duration);
  // Calls `onUpdate` with a value going from `from` to `to`.
  static Tween Value(Object* target, float from, float to, float duration,
                     std::function<void(float)> onUpdate);

  // Ends every tween of `target` (without on-complete unless `complete`); returns how many.
  static int Kill(const Object* target, bool complete = false);
  // Ends every tween without completing it.
  static void KillAll();
  static bool IsTweening(const Object* target);
  static int ActiveCount();
};

}  // namespace engine
