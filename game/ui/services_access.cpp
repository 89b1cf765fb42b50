/*
 * Looks up the services through the game manager on each call and keeps no pointer, so callers get
 * the current facade or null.
 */
#include "game/ui/services_access.h"

#include "engine/core/log.h"
#include "game/shell/game_manager.h"

namespace game {

IOrviaSDK<::GameData>* CurrentSdk(const char* who) {
  GameManager* manager = GameManager::Instance();
  IOrviaSDK<::GameData>* sdk = manager ? manager->OrviaSDK() : nullptr;
  if (!sdk && who) {
    // Without `who` the lookup fails silently, which suits teardown and optional uses.
    engine::Log::Error(std::string(who) + (manager ? ": the game manager holds no services facade"
                                                   : ": there is no game manager"));
  }
  return sdk;
}

IOrviaAnalytics* CurrentAnalytics() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->OrviaAnalytics() : nullptr;
}

}  // namespace game
