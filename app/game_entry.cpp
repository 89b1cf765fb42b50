#include "app/game_entry.h"

#include "game/boot/game_registration.h"
#include "game/devtools/developer_scene.h"

namespace app {

void RegisterGame() {
  game::RegisterGame();
}

std::string FirstSceneName() {
  return game::FirstSceneName();
}

std::string StartSceneName(const AppOptions& options) {
  return options.developer ? game::devtools::kDeveloperSceneName : FirstSceneName();
}

}  // namespace app
