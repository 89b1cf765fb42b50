#pragma once
// The 2D trigger physics: the step that moves bodies and finds beginning contacts, and
// queries over the enabled colliders.
//
// Each fixed step (a Physics system of the runtime, after FixedUpdate): bodies move by
// velocity * Time::FixedDeltaTime() (dynamic ones gain gravity first), colliders are placed at
// their objects, overlapping pairs are found through a grid, and each pair that was not in
// contact at the previous step raises OnTriggerEnter2D on both sides, pairs in the order
// their colliders were enabled. Callbacks may destroy, disable or deactivate anything: the
// pending events hold weak handles, and a side whose collider is gone or whose object is
// inactive gets nothing. An error thrown by a callback is logged and the delivery goes on.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Runtime;
class Collider2D;

class Physics2D {
 public:
  // Registers the step as a Physics system of `runtime`, forgets previous contacts and
  // restores the default gravity. Call once per runtime.
  static void Install(Runtime& runtime);
  // Runs one step of `step` seconds (the installed system passes Time::FixedDeltaTime()).
  static void Simulate(double step);

  static Vec2 Gravity();  // world units per second squared, (0, -9.81) by default
  static void SetGravity(Vec2 gravity);

  // The first enabled collider (in enabling order, triggers included) containing the point.
  static Collider2D* OverlapPoint(Vec2 world);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world);

  // Trigger contacts found by the last step.
  static int ContactCount();
  // Colliders and bodies currently enabled.
  static int ColliderCount();
  static int BodyCount();
};

}  // namespace engine
