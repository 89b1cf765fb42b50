/*
 * Parses the particle asset into ParticleDesign, one list of bursts for each of its two effects.
 * Control runs from FromJson through ReadEffect and ReadBurst down to small readers for ranges,
 * colours and pictures. Each level first has the member names checked, then reads the values
 * within fixed bounds. A problem goes to AssetReader::Fail, and the code after such a call relies
 * on it not returning.
 */
#include "game/play/particle_design.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/resources.h"
#include "game/shell/designer_asset.h"

namespace Bellmoor {

namespace {

using game::designer_asset::ExpectMembers;

// The bounds are tested on the double, before it is narrowed to float.
float Float(const engine::AssetReader& reader, const char* member, double min, double max) {
  return static_cast<float>(reader.Number(member, min, max));
}

// A {"min", "max"} pair within [low, high], min not above max.
void Range(const engine::AssetReader& reader, const char* member, double low, double high,
           float& min, float& max) {
  engine::AssetReader range = reader.Child(member);
  ExpectMembers(range, {"min", "max"});
  min = Float(range, "min", low, high);
  max = Float(range, "max", low, high);
  // Reported on the parent reader, so the error names the pair, such as "speed", and not one of
  // its ends. Equal ends are allowed and give a fixed value.
  if (min > max) reader.Fail(member, "has its min above its max");
}

// "#RRGGBBAA".
engine::Color ReadColor(const engine::AssetReader& reader, const char* member) {
  const std::string text = reader.String(member);
  // The length is tested first, so text[0] is not looked at for an empty string. The digit check
  // also keeps signs and spaces away from strtoul, which would accept them.
  const bool wellFormed = text.size() == 9 && text[0] == '#' &&
                          text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!wellFormed) reader.Fail(member, "must be a colour written #RRGGBBAA");
  const auto byte = [&](int at) {
    return static_cast<uint8_t>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16));
  };
  // The offsets skip the '#': "#FF800040" gives red 255, green 128, blue 0 and alpha 64.
  return engine::Color::RGBA8(byte(1), byte(3), byte(5), byte(7));
}

ParticleBurstDesign::Picture ReadPicture(const engine::AssetReader& reader) {
  using Picture = ParticleBurstDesign::Picture;
  const std::string name = reader.String("picture");
  if (name == "dirtChunks") return Picture::DirtChunks;
  if (name == "smoke") return Picture::Smoke;
  if (name == "spark") return Picture::Spark;
  if (name == "fireball") return Picture::Fireball;
  if (name == "rockShards") return Picture::RockShards;
  // No return follows, as Fail ends the function by throwing. A new picture needs a line above,
  // its name in this message and a case in BurstPictures.
  reader.Fail("picture", "must be one of dirtChunks, smoke, spark, fireball, rockShards");
}

ParticleBurstDesign ReadBurst(const engine::AssetReader& reader, std::string name) {
  ExpectMembers(
      reader, {"picture", "pictureSize", "layer", "additive", "count", "speed", "direction",
               "lifetime", "size", "spin", "spawnRadius", "spawnRadiusPerBlock", "gravity", "color",
               "colorWithoutPictures", "shrink"});
  ParticleBurstDesign d;
  d.name = std::move(name);
  d.picture = ReadPicture(reader);
  d.pictureSize = Float(reader, "pictureSize", 0.01, 20);
  d.layer = static_cast<int>(reader.Number("layer", 0, 9));
  // The cast drops the fraction, so comparing with the number as written exposes it: 2.5 becomes 2
  // and fails. The range check in the first read keeps the cast within int.
  if (d.layer != reader.Number("layer")) reader.Fail("layer", "must be a whole number");
  d.additive = reader.Bool("additive");
  d.count = static_cast<int>(reader.Number("count", 1, 500));
  if (d.count != reader.Number("count")) reader.Fail("count", "must be a whole number");
  Range(reader, "speed", 0, 100, d.speedMin, d.speedMax);
  // The wide bounds let a range cross 0 degrees with min still below max, as in -30 to 30 or 330
  // to 390.
  Range(reader, "direction", -360, 720, d.directionMin, d.directionMax);
  Range(reader, "lifetime", 0.01, 10, d.lifetimeMin, d.lifetimeMax);
  Range(reader, "size", 0.01, 20, d.sizeMin, d.sizeMax);
  d.spinMax = Float(reader, "spin", 0, 5000);
  d.spawnRadius = Float(reader, "spawnRadius", 0, 20);
  d.spawnRadiusPerBlock = Float(reader, "spawnRadiusPerBlock", 0, 20);
  engine::AssetReader gravity = reader.Child("gravity");
  ExpectMembers(gravity, {"x", "y"});
  d.gravity = {Float(gravity, "x", -100, 100), Float(gravity, "y", -100, 100)};
  d.color = ReadColor(reader, "color");
  d.colorWithoutPictures = ReadColor(reader, "colorWithoutPictures");
  d.shrink = reader.Bool("shrink");
  return d;
}

std::vector<ParticleBurstDesign> ReadEffect(const engine::AssetReader& reader, const char* member) {
  engine::AssetReader effect = reader.Child(member);
  // Tested before the loop because items() also walks arrays, where the indices would pass for
  // burst names.
  if (!effect.Json().is_object() || effect.Json().empty())
    reader.Fail(member, "must be an object holding at least one burst");
  std::vector<ParticleBurstDesign> bursts;
  // ordered_json keeps the members in file order, which becomes the order of the list.
  for (const auto& [name, value] : effect.Json().items()) {
    (void)value;
    bursts.push_back(ReadBurst(effect.Child(name), name));
  }
  return bursts;
}

}  // namespace

ParticleDesign ParticleDesign::Load(const std::string& assetName) {
  return FromJson(engine::Resources::LoadJson(assetName),
                  engine::Resources::AssetsDir() + "/" + assetName + ".json");
}

ParticleDesign ParticleDesign::FromJson(const nlohmann::ordered_json& json,
                                        const std::string& file) {
  engine::AssetReader reader(json, file);
  ExpectMembers(reader, {"digBurst", "explosion"});
  ParticleDesign d;
  d.digBurst = ReadEffect(reader, "digBurst");
  d.explosion = ReadEffect(reader, "explosion");
  return d;
}

}  // namespace Bellmoor
