/*
 * Decides between the two facades, asking the environment first and reading the asset only when
 * the variable gives no answer.
 */
#include "game/shell/offline_services_setting.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/resources.h"

namespace game {

bool OfflineServicesSetting::UseDummyOrviaSDK() {
  // A variable that is set but empty counts as unset.
  if (const char* value = std::getenv(kVariable); value && *value) {
    const std::string_view text = value;
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    // A value such as "yes" or "TRUE" is an error and does not fall back to the asset.
    throw engine::AssetError(std::string(kVariable) + " must be 0, 1, false or true");
  }
  const auto json = engine::Resources::LoadJson(kAssetName);
  const engine::AssetReader asset(json, std::string(kAssetName) + ".json");
  return asset.Bool("useDummyOrviaSDK");
}

}  // namespace game
