/*
 * Turns burst designs into child objects that carry a configured ParticleBurst component.
 * BuildParticleBursts copies the numbers across and asks BurstPictures for textures from RunArt.
 * The bursts stay silent until other code emits them, as Player::PlayBursts does.
 */
#include "game/play/particle_bursts.h"

#include "engine/render/particle_burst.h"

namespace Bellmoor {

namespace {

std::vector<engine::Texture> BurstPictures(const RunArt& a, const ParticleBurstDesign& design) {
  using Picture = ParticleBurstDesign::Picture;
  // Pictures are drawn at the pixel size they take up on screen, which RunArt::Pixels keeps at 8
  // or more.
  const int px = a.Pixels(design.pictureSize);
  switch (design.picture) {
    case Picture::DirtChunks:
      return a.DirtChunks(px);
    case Picture::Smoke:
      return {a.Smoke(px)};
    case Picture::Spark:
      return {a.Spark(px)};
    case Picture::Fireball:
      return {a.Fireball(px)};
    case Picture::RockShards:
      return a.RockShards(px);
  }
  return {};
}

}  // namespace

void BuildParticleBursts(engine::GameObject& effect,
                         const std::vector<ParticleBurstDesign>& designs, int order,
                         const RunArt& a, float blockSize) {
  for (const ParticleBurstDesign& d : designs) {
    auto* burst =
        engine::GameObject::Create(d.name, &effect)->AddComponent<engine::ParticleBurst>();
    burst->playOnStart = false;
    // With order 10, a design on layer 2 is drawn at 12.
    burst->sortingOrder = order + d.layer;
    burst->textures = BurstPictures(a, d);
    if (d.additive) burst->blend = engine::BlendMode::Additive;
    burst->count = d.count;
    burst->speedMin = d.speedMin;
    burst->speedMax = d.speedMax;
    burst->directionMin = d.directionMin;
    burst->directionMax = d.directionMax;
    burst->lifetimeMin = d.lifetimeMin;
    burst->lifetimeMax = d.lifetimeMax;
    burst->sizeMin = d.sizeMin;
    burst->sizeMax = d.sizeMax;
    burst->spinMax = d.spinMax;
    // A radius of 0.1 plus 0.5 per block gives 1.1 for blocks 2 units wide.
    burst->spawnRadius = d.spawnRadius + d.spawnRadiusPerBlock * blockSize;
    burst->gravity = d.gravity;
    // Without textures the particles are plain squares, so they take the colour chosen for that
    // case.
    burst->color = a.HasTextures() ? d.color : d.colorWithoutPictures;
    burst->shrink = d.shrink;
  }
}

}  // namespace Bellmoor
