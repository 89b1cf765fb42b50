#pragma once
// The developer scene, "DeveloperScene": a panel of buttons that drive the services library
// directly (TestAdsMode and the four test components), a button that opens the older screens'
// scene and a native ad view. The game's menus never load it; the executable opens it in
// place of its first scene when asked to on its command line.
#include <string>

#include "game/classic/classic_scene.h"

namespace game {

inline constexpr const char* kDeveloperSceneName = "DeveloperScene";

// Registers "DeveloperScene" (again: the same builder) and the native ad view's template.
void RegisterDeveloperScene();

// What the panel's "ClassicScene" button does: loads that scene, or logs an error naming it
// when it is not registered.
void OpenClassicScene();

}  // namespace game
