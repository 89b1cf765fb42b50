#include "game/boot/game_controller_end_of_run.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/play/game_controller.h"
#include "game/play/run_hooks.h"
#include "game/shell/busy_scope.h"
#include "game/shell/game_manager.h"
#include "game/shell/scenes_controller.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"

namespace game {

namespace {

using Bellmoor::GameController;
using Bellmoor::RunHooks;
using Bellmoor::ScenesController;

// The menu whose start event has the run's listener; a menu is made anew with each load of
// the game scene, so this empties itself when the scene goes.
engine::Ref<game::MainPanel>& HookedMenu() {
  static engine::Ref<game::MainPanel> menu;
  return menu;
}

// Saved on the device first. "Push data success" means only that the facade took the data:
// the account stores it and arms its auto-save, which sends it to the server later (the
// offline facade keeps nothing). The push runs on GameManager, so its outcome is logged even
// when the player has already left the scene.
engine::Task<void> PushPlayerData() {
  RequestResult result = RequestResult::Fail;
  try {
    GameManager* manager = GameManager::Instance();
    if (!manager) throw std::logic_error("no GameManager");
    result = co_await manager->Own(manager->PushPlayerData());
  } catch (...) {
    engine::Log::Error("GameController: the player data could not be pushed: " +
                       engine::DescribeError(std::current_exception()));
  }
  engine::Log::Info(result == RequestResult::Success ? "Push data success" : "Push data fail");
}

}  // namespace

void GameControllerEndOfRun::Install() {
  RunHooks& hooks = RunHooks::Get();
  hooks.showMainMenu = &GameControllerEndOfRun::ShowMainMenu;
  hooks.enterGameplay = &GameControllerEndOfRun::EnterGameplay;
  hooks.finishGameOver = &GameControllerEndOfRun::FinishGameOver;
  hooks.equippedSkin = [] {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->OrviaSDK()) return 0;
    try {
      return manager->EquippedSkin();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("GameController: the equipped skin: ") + e.what());
      return 0;
    }
  };
}

void GameControllerEndOfRun::ShowMainMenu(std::function<void()> startGame) {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) {
    engine::Log::Error("GameController: no PanelManager to show the main menu on");
    return;
  }
  panels->ShowPanel(game::MainPanel::kPanelId);
  game::MainPanel* menu = panels->Get<game::MainPanel>(game::MainPanel::kPanelId);
  if (!menu) {
    engine::Log::Error("GameController: there is no \"MainMenuPanel\"");
    return;
  }
  if (HookedMenu() == menu) return;
  HookedMenu() = menu;
  menu->OnStart().Add([startGame = std::move(startGame)] {
    if (startGame) startGame();
  });
}

void GameControllerEndOfRun::EnterGameplay() {
  if (PanelManager* panels = PanelManager::Instance()) panels->HidePanel(game::MainPanel::kPanelId);
  if (GameManager* manager = GameManager::Instance())
    manager->state = GameManager::SceneState::Gameplay;
}

void GameControllerEndOfRun::FinishGameOver(GameController& controller, int earnCoin) {
  controller.StartCoroutine(GameOverFlow(&controller, earnCoin));
}

engine::Task<void> GameControllerEndOfRun::GameOverFlow(engine::Ref<GameController> controller,
                                                        int earnCoin) {
  GameController* self = controller.Get();
  if (!self) co_return;
  const int score = self->score;
  bool claimable = false;  // the game-over panel is up with both claim listeners
  try {
    GameManager* manager = GameManager::Instance();
    IOrviaSDK<::GameData>* sdk = manager ? manager->OrviaSDK() : nullptr;
    if (!sdk) throw std::logic_error("no services facade");

    int highScore = sdk->GetUser().HighRecord();
    if (score > highScore) {
      const game::BusyScope busy = game::BusyScope::Take();
      bool stored = false;
      try {
        stored = co_await sdk->SetHighRecordAsync(score);
      } catch (...) {
        engine::Log::Error("GameController: the high record could not be sent: " +
                           engine::DescribeError(std::current_exception()));
      }
      if (!stored) engine::Log::Info("HighScore Fail");
      highScore = score;
    }
    sdk->GameData()->lastScore = score;

    PanelManager* panels = PanelManager::Instance();
    if (!panels) throw std::logic_error("no PanelManager");
    panels->ShowPanel(game::GameOverPanel::kPanelId);
    game::GameOverPanel* panel = panels->Get<game::GameOverPanel>(game::GameOverPanel::kPanelId);
    if (!panel) throw std::logic_error("there is no \"GameOver\" panel");
    panel->Setup(earnCoin, highScore, score);
    panel->OnDoubleClaimed().Add(
        [earnCoin](bool isAdAvailable) { CloseMenu(isAdAvailable ? earnCoin * 2 : earnCoin); });
    panel->OnClaimed().Add([earnCoin] { CloseMenu(earnCoin); });
    claimable = true;

    sdk->SaveLocalPlayerData();
  } catch (...) {
    engine::Log::Error("GameController: the end of the run failed: " +
                       engine::DescribeError(std::current_exception()));
    if (!claimable) {
      // No panel that a claim would close: back to the menu rather than a stopped run.
      ReloadGameScene();
      co_return;
    }
  }
  if (GameManager* manager = GameManager::Instance()) manager->StartCoroutine(PushPlayerData());
}

void GameControllerEndOfRun::CloseMenu(int rewardCoin) {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) {
    engine::Log::Error("GameController: no PanelManager for the reward");
    ReloadGameScene();
    return;
  }
  panels->HidePanel(game::GameOverPanel::kPanelId);
  panels->ShowPanel(panel_ids::kRewardPanel);
  game::RewardPanel* reward = panels->Get<game::RewardPanel>(panel_ids::kRewardPanel);
  if (!reward) {
    engine::Log::Error("GameController: there is no \"RewardPanel\"");
    ReloadGameScene();
    return;
  }
  GameManager* manager = GameManager::Instance();
  reward->Setup(manager ? manager->CoinType().bundleSprite : engine::ui::CoinSprite(256),
                rewardCoin);
  engine::Ref<game::RewardPanel> shown = reward;
  reward->OnClose().Add([shown] {
    // The first close takes every close listener away: a second close reloads nothing.
    if (game::RewardPanel* panel = shown.Get()) panel->OnClose().Clear();
    ReloadGameScene();
  });
}

void GameControllerEndOfRun::ReloadGameScene() {
  ScenesController* scenes = ScenesController::Instance();
  if (!scenes) {
    engine::Log::Error("GameController: no ScenesController to reload the game scene");
    return;
  }
  scenes->ChangeMainScene(&GameControllerEndOfRun::ShowMainMenuOfLoadedScene);
}

void GameControllerEndOfRun::ShowMainMenuOfLoadedScene() {
  // The controller that asked for the reload is gone with its scene; the loaded scene's own
  // controller shows its menu (again: its start step has shown it already).
  if (GameController* controller = GameController::Instance()) {
    controller->ShowMainMenu();
  } else {
    engine::Log::Warning("GameController: the loaded scene has no GameController");
  }
}

}  // namespace game
