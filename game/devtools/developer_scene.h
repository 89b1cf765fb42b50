#pragma once
// The developer scene, "DeveloperScene": a panel of buttons that drive the services library
// directly (TestAdsMode and the four test components), a button that opens the older screens'
// scene and a native ad view. The game's menus never load it; the executable opens it in
// place of its first scene when asked to on its command line.
#include <string>

namespace game::devtools {

inline constexpr const char* kDeveloperSceneName = "DeveloperScene";
// The older screens' scene, opened by the panel's "ClassicScene" button.
inline constexpr const char* kClassicSceneName = "ClassicScene";

// Registers "DeveloperScene" (again: the same builder) and the native ad view's template.
void RegisterDeveloperScene();

// What the panel's "ClassicScene" button does: loads that scene, or logs an error naming it
// when it is not registered.
void OpenClassicScene();

}  // namespace game::devtools
