/*
 * Forwards the static physics calls to the single PhysicsWorld and hooks its step into a runtime.
 * State lives in that world, not per runtime, so Install resets what an earlier runtime left
 * there.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

void Physics2D::Install(Runtime& runtime) {
  auto& world = PhysicsWorld::Instance();
  world.ForgetContacts();
  world.gravity = PhysicsWorld::kDefaultGravity;
  // Forgotten so that a new runtime's first step is not taken for one already done.
  world.lastStep = {-1, -1};
  runtime.AddSystem(FramePhase::Physics, [] {
    auto& w = PhysicsWorld::Instance();
    // The frame alone would not do: several fixed steps in one frame differ only in their fixed
    // time.
    std::pair<long long, double> step{Time::FrameCount(), Time::FixedTime()};
    if (w.lastStep == step) return;
    w.lastStep = step;
    w.Step(Time::FixedDeltaTime());
  });
}

void Physics2D::Simulate(double step) {
  PhysicsWorld::Instance().Step(step);
}

Vec2 Physics2D::Gravity() {
  return PhysicsWorld::Instance().gravity;
}
void Physics2D::SetGravity(Vec2 gravity) {
  PhysicsWorld::Instance().gravity = gravity;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  Collider2D* found = nullptr;
  PhysicsWorld::Instance().ForEachCollider([&](Collider2D& c) {
    // The visit cannot stop early, so the check on `found` keeps the first hit.
    if (!found && !c.IsDestroyPending() && c.IsActiveAndEnabled() && c.OverlapPoint(world))
      found = &c;
  });
  return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<Collider2D*> out;
  PhysicsWorld::Instance().ForEachCollider([&](Collider2D& c) {
    if (!c.IsDestroyPending() && c.IsActiveAndEnabled() && c.OverlapPoint(world)) out.push_back(&c);
  });
  return out;
}

int Physics2D::ContactCount() {
  return PhysicsWorld::Instance().ContactCount();
}
int Physics2D::ColliderCount() {
  return PhysicsWorld::Instance().ColliderCount();
}
int Physics2D::BodyCount() {
  return PhysicsWorld::Instance().BodyCount();
}

}  // namespace engine
