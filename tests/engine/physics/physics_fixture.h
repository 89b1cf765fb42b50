#pragma once
// A runtime on a manual clock with the physics step installed, and helpers to build bodies,
// colliders and a component that records the trigger events it gets.
#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/engine/core/core_fixture.h"

// Appends "<own object>:<other object>" for each OnTriggerEnter2D; optionally destroys or
// deactivates the other object from inside the callback.
class TriggerRecorder : public engine::Component {
 public:
  enum class Reaction { None, DestroyOther, DeactivateOther, DisableOtherCollider, Throw };
  TriggerRecorder(std::vector<std::string>* log, Reaction reaction = Reaction::None)
      : log_(log), reaction_(reaction) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    log_->push_back(Name() + ":" + other.Name());
    switch (reaction_) {
      case Reaction::DestroyOther:
        engine::Destroy(&other.GetGameObject());
        break;
      case Reaction::DeactivateOther:
        other.GetGameObject().SetActive(false);
        break;
      case Reaction::DisableOtherCollider:
        other.SetEnabled(false);
        break;
      case Reaction::Throw:
        throw std::runtime_error("trigger handler failed");
      case Reaction::None:
        break;
    }
  }

 private:
  std::vector<std::string>* log_;
  Reaction reaction_;
};

class PhysicsTest : public CoreTest {
 protected:
  PhysicsTest() { engine::Physics2D::Install(*runtime); }

  // An object at `pos` with a box trigger of `size`.
  engine::GameObject* Block(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {1, 1}) {
    auto* go = engine::GameObject::Create(name);
    go->GetTransform().localPosition = pos;
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    return go;
  }
  // A kinematic body at `pos` moving at `velocity`, with a box trigger of `size`.
  engine::GameObject* Mover(const std::string& name, engine::Vec2 pos, engine::Vec2 velocity,
                            engine::Vec2 size = {1, 1}) {
    auto* go = Block(name, pos, size);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    body->velocity = velocity;
    return go;
  }
  void Record(engine::GameObject* go,
              TriggerRecorder::Reaction reaction = TriggerRecorder::Reaction::None) {
    go->AddComponent<TriggerRecorder>(&events, reaction);
  }

  std::vector<std::string> events;
};
