#pragma once
// A burst of simple particles: each flies from the emitter's world position in a random
// direction at a random speed, falls under gravity, and fades and shrinks over its lifetime.
// Particles are plain data in the component, in world space (they stay where they flew when
// the emitter moves), and are drawn with the sprites at the burst's sortingOrder. Scaled
// time drives them, so a paused game freezes them. Random draws come from the burst's own
// generator, never from the game's shared one.
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

struct Particle {
  Vec2 position, velocity;  // world units, world units per second
  float age = 0, lifetime = 1;
  float size = 0.1f;          // world units, at birth
  float angle = 0, spin = 0;  // degrees, degrees per second
  int textureIndex = -1;      // into textures, -1 for a plain square
};

class ParticleBurst : public Renderer {
 public:
  std::vector<Texture> textures;  // one is picked per particle; empty: plain squares
  Color color = Color::White();
  BlendMode blend = BlendMode::Alpha;
  int count = 12;                                // particles per Play
  float speedMin = 1, speedMax = 3;              // world units per second
  float directionMin = 0, directionMax = 360;    // degrees, 0 = right, counter-clockwise
  float lifetimeMin = 0.4f, lifetimeMax = 0.8f;  // seconds
  float sizeMin = 0.1f, sizeMax = 0.2f;          // world units
  float spinMax = 0;                             // degrees per second, either way
  float spawnRadius = 0;            // particles start within this distance of the emitter
  Vec2 gravity{0, -9.81f};          // world units per second squared
  bool fade = true, shrink = true;  // over each particle's lifetime
  bool playOnStart = true;
  bool destroyWhenDone = false;  // destroy the object once a burst has died out

  static constexpr int kMaxParticles = 2000;

  // Emits `count` particles at the object's world position.
  void Play() { Emit(count); }
  // Emits `n` particles (beyond kMaxParticles they are dropped).
  void Emit(int n);
  void EmitAt(Vec2 world, int n);
  void Clear() { particles_.clear(); }
  // Particles still alive.
  bool IsPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Restarts the generator (tests want the same burst every run).
  void SetSeed(uint32_t seed) { rng_ = seed ? seed : 0x9E3779B9u; }

  ParticleBurst();
  void Start() override;
  void Update() override;
  void Render(const RenderContext& context) override;

 private:
  float Uniform(float lo, float hi);
  std::vector<Particle> particles_;
  uint32_t rng_;
  bool emitted_ = false;
};

}  // namespace engine
