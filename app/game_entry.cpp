/*
 * Forwards to the game's own registration and scene name, unless an option picks another scene;
 * `developer` is tested first and would win over `classic` if both were set.
 */
#include "app/game_entry.h"

#include "game/boot/game_registration.h"
#include "game/classic/classic_scene.h"
#include "game/devtools/developer_scene.h"

namespace app {

void RegisterGame() {
  game::RegisterGame();
}

std::string FirstSceneName() {
  return game::FirstSceneName();
}

std::string StartSceneName(const AppOptions& options) {
  if (options.developer) return game::kDeveloperSceneName;
  if (options.classic) return game::kClassicSceneName;
  return FirstSceneName();
}

}  // namespace app
