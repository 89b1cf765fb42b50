#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/physics_world.h"

namespace engine {

Vec2 Rigidbody2D::position() const {
  return gameObject().WorldPosition();
}

void Rigidbody2D::setPosition(Vec2 world) {
  gameObject().SetWorldPosition(world);
}

bool Rigidbody2D::isSimulated() const {
  return bodyType != RigidbodyType2D::Static && isActiveAndEnabled();
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld::Instance().AddBody(this);
}
void Rigidbody2D::OnDisable() {
  PhysicsWorld::Instance().RemoveBody(this);
}

}  // namespace engine
