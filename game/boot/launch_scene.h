#pragma once
// The first scene, "LaunchScene": the camera, the objects kept for the whole process (the
// services facade, GameManager with its currencies, the scene controller, the music) and
// the screen set-up, with a panel manager whose start-up panel "InitPanel" covers the screen
// while GameManager runs the start-up.
namespace game {

// Registers "LaunchScene" (again: the same builder).
void RegisterLaunchScene();

}  // namespace game
