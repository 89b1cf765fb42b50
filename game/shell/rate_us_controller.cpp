/*
 * Takes the page address from the settings asset on waking, unless one is already set, and opens
 * it on request; a failed read is logged and leaves the address empty.
 */
#include "game/shell/rate_us_controller.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/device/url_opener.h"

namespace Bellmoor {

void RateUsController::Awake() {
  if (!link.empty()) return;  // set by whoever built the object
  try {
    const auto json = engine::Resources::LoadJson(kAssetName);
    link = engine::AssetReader(json, std::string(kAssetName) + ".json").String("link");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("RateUsController: ") + e.what());
  }
}

void RateUsController::Open() {
  engine::UrlOpener::Open(link);
}

}  // namespace Bellmoor
