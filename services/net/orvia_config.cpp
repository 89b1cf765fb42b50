#include "services/net/orvia_config.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"

namespace Orvia::SDK {

namespace {

// The asset as kept by the current runtime.
struct KeptConfig {
  std::optional<OrviaConfig> config;
};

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
  std::optional<OrviaConfig>& kept = engine::Runtime::Owned<KeptConfig>().config;
  if (!kept) kept = Load();
  return *kept;
}

}  // namespace Orvia::SDK
