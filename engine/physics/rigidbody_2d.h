#pragma once
// A 2D body: moves its object by its velocity each physics step. Dynamic bodies also fall
// under gravity (scaled by gravityScale); kinematic bodies move only by their velocity; static
// bodies never move. There is no collision response: bodies carry trigger colliders through
// the world, and a collider reports contacts only when it or the other collider belongs to a
// dynamic or kinematic body.
#include "engine/core/object.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  Vec2 velocity;           // world units per second
  float gravityScale = 1;  // multiplies Physics2D::Gravity() for a dynamic body

  // The object's world position.
  Vec2 Position() const;
  // Moves the object at once; its colliders are placed there at the next step.
  void SetPosition(Vec2 world);
  // Dynamic or kinematic, active and enabled: moved by the step, and its colliders make
  // contacts.
  bool IsSimulated() const;

  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
