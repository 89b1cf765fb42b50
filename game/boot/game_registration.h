#pragma once
// What the game registers before its first scene loads: the scenes ("LaunchScene" and
// "GameScene" with its menus, "DeveloperScene", and "ClassicScene" of the older screens), the
// panel and audio templates, the services' load-time hooks on the current runtime, and the
// run's and the shell's hooks into the menus. Call once per runtime, then load
// FirstSceneName(). Only this layer of the game knows the shell, the menus and the run
// together.
#include <string>
#include <vector>

namespace game {

void RegisterGame();
std::string FirstSceneName();

// The panel ids of the game scene's PanelManager.
const std::vector<std::string>& GameScenePanelIds();

}  // namespace game
