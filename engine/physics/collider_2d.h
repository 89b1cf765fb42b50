#pragma once
// 2D colliders. A collider follows its object's world position, rotation and scale (the
// offset is in the object's local units). Contacts begin when two colliders overlap, at least
// one of them is a trigger and at least one belongs to a simulated body (see Rigidbody2D);
// colliders of one body never touch each other. When a contact begins, every component of
// both objects gets OnTriggerEnter2D(other) after the step (also disabled components, so a
// contact can enable one), and of the object of the body when the collider sits on a child.
// A contact ends when the shapes part or either collider is disabled, deactivated or marked
// for destruction; a later overlap begins a new contact.
#include "engine/core/object.h"
#include "engine/physics/world_shape.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vec2 offset;             // local units from the object's origin
  bool isTrigger = false;  // contacts are reported only for pairs with a trigger

  // The nearest body on this object or one of its parents, or null.
  Rigidbody2D* AttachedRigidbody() const;
  // The shape at the object's current world transform.
  virtual WorldShape GetWorldShape() const = 0;
  Rect Bounds() const { return GetWorldShape().Bounds(); }
  bool OverlapPoint(Vec2 world) const { return GetWorldShape().Contains(world); }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // World centre, the object's world scale and its world rotation in radians.
  void WorldPlacement(Vec2& center, Vec2& scale, float& angle) const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};  // local units
  WorldShape GetWorldShape() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // local units; scaled by the larger of the object's two scales
  WorldShape GetWorldShape() const override;
};

}  // namespace engine
