/*
 * Registers colliders with PhysicsWorld while they are enabled and turns their local settings into
 * world shapes on demand. Both shape types take centre, scale and angle from WorldPlacement, so a
 * shape is computed afresh from the transforms at each call.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (const GameObject* g = &GetGameObject(); g; g = g->Parent())
    if (auto* body = g->GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

void Collider2D::OnEnable() {
  PhysicsWorld::Instance().AddCollider(this);
}
void Collider2D::OnDisable() {
  PhysicsWorld::Instance().RemoveCollider(this);
}

void Collider2D::WorldPlacement(Vec2& center, Vec2& scale, float& angle) const {
  const GameObject& go = GetGameObject();
  float degrees = 0;
  for (const GameObject* g = &go; g; g = g->Parent()) degrees += g->GetTransform().localRotation;
  angle = degrees * kRadiansPerDegree;
  scale = go.WorldScale();
  // Scale comes before rotation: offset (1, 0) with scale (2, 1) and a quarter turn ends up at
  // about (0, 2) from the object.
  Vec2 local = Vec2::Scale(offset, scale);
  if (angle != 0) {
    float c = std::cos(angle), s = std::sin(angle);
    local = {local.x * c - local.y * s, local.x * s + local.y * c};
  }
  center = go.WorldPosition() + local;
}

WorldShape BoxCollider2D::GetWorldShape() const {
  Vec2 center, scale;
  float angle = 0;
  WorldPlacement(center, scale, angle);
  return WorldShape::Box(center, Vec2::Scale(size, scale) * 0.5f, angle);
}

WorldShape CircleCollider2D::GetWorldShape() const {
  Vec2 center, scale;
  float angle = 0;
  WorldPlacement(center, scale, angle);
  // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
  return WorldShape::Circle(center, radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
