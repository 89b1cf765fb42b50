/*
 * Keeps the registered colliders and bodies and runs the trigger step on them. A step moves the
 * bodies, captures the colliders' shapes, finds the overlapping pairs and compares them with the
 * previous step's contacts; only new pairs are delivered. Callbacks run last, and the events they
 * come from hold weak handles, so they may change the registered lists.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Instance() {
  static PhysicsWorld world;
  return world;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  // Prevents a double entry; a collider added again gets a new id and goes to the end of the
  // order.
  RemoveCollider(c);
  colliders_.push_back({Ref<Collider2D>(c), c, nextId_++});
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
  std::erase_if(colliders_, [c](const ColliderEntry& e) { return e.raw == c; });
}

void PhysicsWorld::AddBody(Rigidbody2D* b) {
  RemoveBody(b);
  bodies_.push_back({Ref<Rigidbody2D>(b), b});
}

void PhysicsWorld::RemoveBody(Rigidbody2D* b) {
  std::erase_if(bodies_, [b](const BodyEntry& e) { return e.raw == b; });
}

void PhysicsWorld::Step(double dt) {
  // Written as a negation so that NaN, like a negative step, becomes 0.
  if (!(dt >= 0)) dt = 0;
  MoveBodies(dt);
  PlaceColliders();
  std::vector<Contact> now = FindContacts();
  std::vector<Contact> begun;
  // Both lists must be sorted by id pair: with (1,2) before and (1,2), (1,5) now, only (1,5) has
  // begun.
  std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(begun));
  contacts_ = std::move(now);
  for (auto& c : begun) {
    Deliver(c.first, c.second);
    Deliver(c.second, c.first);
  }
}

void PhysicsWorld::MoveBodies(double dt) {
  // The copy keeps the loop valid if bodies_ changes while objects are moved.
  auto snapshot = bodies_;
  for (auto& e : snapshot) {
    Rigidbody2D* b = e.ref.Get();
    if (!b || !b->IsSimulated() || b->IsDestroyPending()) continue;
    // Velocity changes before position: from rest, gravity -9.81 and a 0.02 step give velocity
    // -0.1962 and a move of -0.003924.
    if (b->bodyType == RigidbodyType2D::Dynamic)
      b->velocity += gravity * (b->gravityScale * static_cast<float>(dt));
    if (b->velocity == Vec2{}) continue;
    b->SetPosition(b->Position() + b->velocity * static_cast<float>(dt));
  }
}

void PhysicsWorld::PlaceColliders() {
  placed_.clear();
  bounds_.clear();
  for (auto& e : colliders_) {
    Collider2D* c = e.ref.Get();
    if (!c || c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
    WorldShape shape = c->GetWorldShape();
    if (!shape.IsFinite()) continue;
    const Rigidbody2D* body = c->AttachedRigidbody();
    placed_.push_back(
        {c, e.id, shape, body, body && body->IsSimulated() && !body->IsDestroyPending()});
    // Pushed together with placed_, so the grid's item index also finds the matching Placed entry.
    bounds_.push_back(shape.Bounds());
  }
}

std::vector<PhysicsWorld::Contact> PhysicsWorld::FindContacts() {
  std::vector<Contact> found;
  grid_.Build(bounds_);
  // Only colliders of simulated bodies look for partners: two colliders without a moving body
  // never make a contact, so the many still blocks are never paired with each other.
  for (size_t i = 0; i < placed_.size(); ++i) {
    const Placed& p = placed_[i];
    if (!p.simulated) continue;
    for (int j : grid_.Query(bounds_[i])) {
      const Placed& q = placed_[static_cast<size_t>(j)];
      // Two simulated colliders find each other from both sides, so only the lower index reports
      // the pair. A partner that is not simulated never queries and is accepted at either index.
      if (static_cast<size_t>(j) == i || (q.simulated && static_cast<size_t>(j) < i)) continue;
      if (!p.collider->isTrigger && !q.collider->isTrigger) continue;
      // p has a body here, so a partner without one always passes.
      if (p.body == q.body) continue;
      if (!Overlaps(p.shape, q.shape)) continue;
      bool pFirst = p.id < q.id;
      const Placed& a = pFirst ? p : q;
      const Placed& b = pFirst ? q : p;
      found.push_back({a.id, b.id, Ref<Collider2D>(a.collider), Ref<Collider2D>(b.collider)});
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

void PhysicsWorld::Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  Collider2D* s = self.Get();
  if (!s || !other) return;
  // Targets are held weakly because a callback on the first object may destroy the second.
  std::vector<Ref<GameObject>> targets{Ref<GameObject>(&s->GetGameObject())};
  if (auto* body = s->AttachedRigidbody(); body && &body->GetGameObject() != &s->GetGameObject())
    targets.emplace_back(&body->GetGameObject());
  for (auto& t : targets) {
    GameObject* go = t.Get();
    if (!go || !go->ActiveInHierarchy()) continue;
    auto components = go->Components();  // snapshot: a callback may add or remove components
    for (auto& c : components) {
      // Looked up again before each callback, since the previous one may have destroyed the other
      // collider.
      Collider2D* o = other.Get();
      if (!o) return;
      if (!c->IsAlive() || !go->ActiveInHierarchy()) continue;
      try {
        c->OnTriggerEnter2D(*o);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }
}

}  // namespace engine
