/*
 * Simulates short-lived particles and draws each as a textured or plain quad. Emit and EmitAt fill
 * the list with randomised particles, Update ages and moves them and removes the expired, and
 * Render derives size and alpha from age.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Each burst gets its own seed, so two bursts made in the same order differ but every run
// repeats.
uint32_t NextSeed() {
  static uint32_t counter = 0;
  return 0x9E3779B9u * ++counter + 1;
}

}  // namespace

ParticleBurst::ParticleBurst() : rng_(NextSeed()) {}

float ParticleBurst::Uniform(float lo, float hi) {
  // xorshift32
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  float unit = static_cast<float>(rng_ >> 8) / 16777216.0f;
  // The generator has already advanced, so a fixed range uses up a number just as a wide one does.
  return hi > lo ? lo + (hi - lo) * unit : lo;
}

void ParticleBurst::Emit(int n) {
  EmitAt(GetGameObject().WorldPosition(), n);
}

void ParticleBurst::EmitAt(Vec2 world, int n) {
  // Limits the request to the room left; at zero or below, nothing is emitted.
  n = std::min(n, kMaxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < n; ++i) {
    Particle p;
    float dir = Uniform(directionMin, directionMax) * kDegToRad;
    float speed = Uniform(speedMin, speedMax);
    Vec2 along{std::cos(dir), std::sin(dir)};
    // The offset lies along the flight direction, so particles start on their own outward path.
    p.position = world + along * Uniform(0, spawnRadius);
    p.velocity = along * speed;
    // The minimum keeps Render from dividing by zero.
    p.lifetime = std::max(1e-3f, Uniform(lifetimeMin, lifetimeMax));
    p.size = std::max(0.0f, Uniform(sizeMin, sizeMax));
    p.angle = Uniform(0, 360);
    p.spin = Uniform(-spinMax, spinMax);
    if (!textures.empty())
      p.textureIndex = std::min(static_cast<int>(Uniform(0, static_cast<float>(textures.size()))),
                                static_cast<int>(textures.size()) - 1);
    particles_.push_back(p);
  }
  if (n > 0) emitted_ = true;
}

void ParticleBurst::Start() {
  if (playOnStart) Play();
}

void ParticleBurst::Update() {
  const float dt = static_cast<float>(Time::DeltaTime());
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already affects this frame's movement.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Without emitted_, a burst that has not fired yet would count as done.
  if (destroyWhenDone && emitted_ && particles_.empty()) Destroy(&GetGameObject());
}

void ParticleBurst::Render(const RenderContext& context) {
  for (const auto& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    WorldQuad q;
    // The index is checked again because the texture list may have changed since emission.
    if (p.textureIndex >= 0 && p.textureIndex < static_cast<int>(textures.size()))
      q.texture = &textures[static_cast<size_t>(p.textureIndex)];
    q.position = p.position;
    // At age 0.5 of a lifetime of 2, t is 0.25: a size of 8 is drawn as 6 when shrinking.
    float size = shrink ? p.size * (1 - t) : p.size;
    q.size = {size, size};
    q.angle = p.angle;
    q.tint = color;
    if (fade) q.tint.a *= 1 - t;
    q.blend = blend;
    DrawWorldQuad(context, q);
  }
}

}  // namespace engine
