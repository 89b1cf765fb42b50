/*
 * Registers the body with PhysicsWorld while it is enabled and passes position reads and writes to
 * its object, so the body holds no position of its own.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/physics_world.h"

namespace engine {

Vec2 Rigidbody2D::Position() const {
  return GetGameObject().WorldPosition();
}

void Rigidbody2D::SetPosition(Vec2 world) {
  GetGameObject().SetWorldPosition(world);
}

bool Rigidbody2D::IsSimulated() const {
  return bodyType != RigidbodyType2D::Static && IsActiveAndEnabled();
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld::Instance().AddBody(this);
}
void Rigidbody2D::OnDisable() {
  PhysicsWorld::Instance().RemoveBody(this);
}

}  // namespace engine
