#pragma once
// The launch scene: the camera over the earth's background, the game's title and an idling
// drill above a row of dirt.
namespace app {

inline constexpr const char* kLaunchScene = "LaunchScene";

// Registers the scene under kLaunchScene. Needs a running Host (for its textures).
void RegisterLaunchScene();

}  // namespace app
