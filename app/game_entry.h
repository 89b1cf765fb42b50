#pragma once
// The seam between the executable and the game: what the game registers before its first
// scene loads (scenes, templates, load-time hooks) and the name of that first scene, both
// from the game's boot layer.
#include <string>

#include "app/app_options.h"

namespace app {

void RegisterGame();
std::string FirstSceneName();
// The scene the executable loads first for `options`: the developer scene for --dev, the
// older screens' scene for --classic, else FirstSceneName().
std::string StartSceneName(const AppOptions& options);

}  // namespace app
