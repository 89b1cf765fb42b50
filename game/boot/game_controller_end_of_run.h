#pragma once
// The part of a run that hands over to the menus, installed into the run's hooks: the main
// menu with its start button, the start of a run (menu hidden, app state Gameplay), the end
// of a run (a new best score sent to the services, the game-over panel filled and wired, the
// player's data saved locally and pushed), and, once the coins are claimed, the reward panel
// and the reload of the game scene, after which the loaded scene's controller shows the menu.
//
// The menu's start event gets one listener per menu, however often the menu is shown. Errors
// inside the end of a run are logged and the busy overlay always comes down; without a
// game-over panel the game scene is reloaded, so the player is back at the menu.
#include <functional>

#include "engine/async/task.h"
#include "engine/core/object.h"

namespace Bellmoor {
class GameController;
}

namespace game {

class GameControllerEndOfRun {
 public:
  // Sets the run's hooks (music, skins and the rest stay as they are).
  static void Install();

  // The hook bodies.
  static void ShowMainMenu(std::function<void()> startGame);
  static void EnterGameplay();
  static void FinishGameOver(Bellmoor::GameController& controller, int earnCoin);
  // Hides "GameOver", shows "RewardPanel" with `rewardCoin` coins, and reloads the game
  // scene when the player closes it.
  static void CloseMenu(int rewardCoin);

 private:
  static engine::Task<void> GameOverFlow(engine::Ref<Bellmoor::GameController> controller,
                                         int earnCoin);
  static void ShowMainMenuOfLoadedScene();
  static void ReloadGameScene();
};

}  // namespace game
