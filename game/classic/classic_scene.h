#pragma once
// The scene of the older screens on the settings store, "ClassicScene": the score and coin
// labels, the carousel skin store with its purchase alerts, an on/off switch, the end-of-level
// screen with its next-level button, a few leaderboard rows, and a coin that can be placed in
// the world and collected.
namespace game {

inline constexpr const char* kClassicSceneName = "ClassicScene";

// Registers "ClassicScene" and its templates (the store card and the coin's collect effect).
void RegisterClassicScene();

}  // namespace game
