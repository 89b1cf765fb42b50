#pragma once
// The particle bursts of the game scene, read from assets/particles.json: the dig burst
// played for every dug block and the explosion of the drill, each a list of named bursts in
// drawing order. Every member is required and checked; errors name the file and the member.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Bellmoor {

struct ParticleBurstDesign {
  enum class Picture { DirtChunks, Smoke, Spark, Fireball, RockShards };

  std::string name;  // of the burst's object
  Picture picture{};
  float pictureSize{};  // world units the picture is drawn for
  int layer{};          // drawn this far above the effect's own order
  bool additive{};
  int count{};                           // particles per play
  float speedMin{}, speedMax{};          // world units per second
  float directionMin{}, directionMax{};  // degrees, 0 = right, counter-clockwise
  float lifetimeMin{}, lifetimeMax{};    // seconds
  float sizeMin{}, sizeMax{};            // world units
  float spinMax{};                       // degrees per second, either way
  float spawnRadius{};                   // world units, plus ...
  float spawnRadiusPerBlock{};           // ... this many block sizes
  engine::Vec2 gravity;                  // world units per second squared
  engine::Color color;                   // with pictures
  engine::Color colorWithoutPictures;    // plain squares, where nothing is drawn
  bool shrink{};
};

struct ParticleDesign {
  static constexpr const char* kAssetName = "particles";

  std::vector<ParticleBurstDesign> digBurst;
  std::vector<ParticleBurstDesign> explosion;

  static ParticleDesign Load(const std::string& assetName = kAssetName);
  static ParticleDesign FromJson(const nlohmann::ordered_json& json, const std::string& file);
};

}  // namespace Bellmoor
