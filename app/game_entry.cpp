#include "app/game_entry.h"

#include "game/boot/game_registration.h"

namespace app {

void RegisterGame() {
  game::RegisterGame();
}

std::string FirstSceneName() {
  return game::FirstSceneName();
}

}  // namespace app
