#include "services/net/orvia_config.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/resources.h"

namespace Orvia::SDK {

namespace {

std::unique_ptr<OrviaConfig>& Kept() {
  static std::unique_ptr<OrviaConfig> config;
  return config;
}

OrviaConfig Load() {
  const auto json = engine::Resources::LoadJson(OrviaConfig::kAssetName);
  const engine::AssetReader asset(json, std::string(OrviaConfig::kAssetName) + ".json");
  OrviaConfig config;
  config.isDebugMode = asset.Bool("isDebugMode");
  config.isFakeServer = asset.Bool("isFakeServer");
  config.gameConfig = asset.String("gameConfig");
  if (const char* value = std::getenv(OrviaConfig::kFakeServerVariable); value && *value) {
    const std::string_view text = value;
    if (text == "1" || text == "true") {
      config.isFakeServer = true;
    } else if (text == "0" || text == "false") {
      config.isFakeServer = false;
    } else {
      throw engine::AssetError(std::string(OrviaConfig::kFakeServerVariable) +
                               " must be 0, 1, false or true");
    }
  }
  return config;
}

}  // namespace

OrviaConfig& OrviaConfig::Instance() {
  if (!Kept()) Kept() = std::make_unique<OrviaConfig>(Load());
  return *Kept();
}

void OrviaConfig::Unload() {
  Kept().reset();
}

}  // namespace Orvia::SDK
