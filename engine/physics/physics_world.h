#pragma once
// The state behind Physics2D: the enabled colliders and bodies (in enabling order), the
// contacts of the last step, and the step itself. Internal to the physics module.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
 public:
  static PhysicsWorld& Instance();

  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  void AddBody(Rigidbody2D* b);
  void RemoveBody(Rigidbody2D* b);

  void Step(double dt);
  void ForgetContacts() { contacts_.clear(); }

  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  Vec2 gravity = kDefaultGravity;
  // (frame, fixed time) of the last installed step, so a second installation does not step
  // twice.
  std::pair<long long, double> lastStep{-1, -1};

  template <class F>
  void ForEachCollider(F&& fn) const {
    for (auto& e : colliders_)
      if (auto* c = e.ref.Get()) fn(*c);
  }
  int ColliderCount() const { return static_cast<int>(colliders_.size()); }
  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  int ContactCount() const { return static_cast<int>(contacts_.size()); }

 private:
  struct ColliderEntry {
    Ref<Collider2D> ref;
    const Collider2D* raw;  // identity only, for removal
    uint64_t id;
  };
  struct BodyEntry {
    Ref<Rigidbody2D> ref;
    const Rigidbody2D* raw;
  };
  struct Placed {
    Collider2D* collider;
    uint64_t id;
    WorldShape shape;
    const Rigidbody2D* body;  // attached body, null when none
    bool simulated;
  };
  struct Contact {
    uint64_t a, b;  // collider ids, a < b
    Ref<Collider2D> first, second;
    bool operator<(const Contact& o) const { return a != o.a ? a < o.a : b < o.b; }
  };

  void MoveBodies(double dt);
  void PlaceColliders();
  std::vector<Contact> FindContacts();
  static void Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other);

  std::vector<ColliderEntry> colliders_;
  std::vector<BodyEntry> bodies_;
  uint64_t nextId_ = 1;
  std::vector<Contact> contacts_;  // sorted
  std::vector<Placed> placed_;
  std::vector<Rect> bounds_;
  BroadPhaseGrid grid_;
};

}  // namespace engine
