#include "app/game_entry.h"

#include "app/launch_scene.h"

namespace app {

void RegisterGame() {
  RegisterLaunchScene();
}

std::string FirstSceneName() {
  return kLaunchScene;
}

}  // namespace app
