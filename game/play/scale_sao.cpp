/*
 * Reads the coin scale from JSON and checks its range, whether it comes from an asset or straight
 * from code.
 */
#include "game/play/scale_sao.h"

#include <stdexcept>

#include "engine/core/resources.h"
#include "game/shell/designer_asset.h"

namespace {

constexpr const char* kScale = "_scale";

}  // namespace

ScaleSAO::ScaleSAO(float scale) : _scale(scale) {
  // Guards scales made in code; values from an asset were already checked by the reader, whose
  // error also names the file.
  if (auto problem = engine::AssetReader::RangeProblem(scale, 0, kMaxScale)) {
    throw std::invalid_argument(std::string(kAssetName) + ": " + kScale + " " + *problem);
  }
}

ScaleSAO ScaleSAO::Load(const std::string& assetName) {
  return FromJson(engine::Resources::LoadJson(assetName),
                  engine::Resources::AssetsDir() + "/" + assetName + ".json");
}

ScaleSAO ScaleSAO::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
  engine::AssetReader reader(json, file);
  game::designer_asset::ExpectMembers(reader, {kScale});
  return ScaleSAO(static_cast<float>(reader.Number(kScale, 0, kMaxScale)));
}
