#pragma once
// What a run asks of the shell and the menus around the game scene. The menus set these
// hooks when they exist; an empty hook does nothing, so the game scene also runs on its own
// (the start countdown then starts by itself, as the scene's default asks).
#include <functional>

namespace Bellmoor {

class GameController;

struct RunHooks {
  // Shows the main menu; the menu calls `startGame` when the player presses start.
  std::function<void(std::function<void()> startGame)> showMainMenu;
  // A run is armed: the main menu goes away and the app enters its gameplay state.
  std::function<void()> enterGameplay;
  // The part of the game over that belongs to the menus and the services, called after the
  // scores are saved with the coins the run earned.
  std::function<void(GameController& controller, int earnCoin)> finishGameOver;
  // The index of the equipped drill skin in the skin loader's list (0 when unset).
  std::function<int()> equippedSkin;

  static RunHooks& Get();
  // Empties every hook (tests, and a shell that shuts down).
  static void Reset() { Get() = RunHooks{}; }
};

}  // namespace Bellmoor
