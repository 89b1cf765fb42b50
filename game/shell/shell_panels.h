#pragma once
// What the shell shows on the menus' panels without knowing them: the start-up panel that
// awaits the start-up tasks, the busy overlay, the reward panel and a panel named by its id.
// The game's boot layer sets these hooks; an empty hook shows nothing, so the shell also runs
// without menus (the start-up tasks are then awaited without a panel).
#include <functional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/ui/ui_sprite.h"

namespace game {

struct ShellPanels {
  // A shown start-up panel: `startLoading` has it await the (running) tasks in order and then
  // call `done` (empty when there is no start-up panel to await them on); `hide` takes the
  // panel down again (nothing once the panels that showed it are gone).
  struct StartUp {
    std::function<void(std::vector<engine::Task<void>> tasks, std::function<void()> done)>
        startLoading;
    std::function<void()> hide;
  };

  // Shows the start-up panel.
  std::function<StartUp()> showStartUp;
  // Shows and hides the busy overlay; run by BusyScope (game/shell/busy_scope.h), through
  // which every flow puts the overlay up.
  std::function<void()> showBusy;
  std::function<void()> hideBusy;
  // Shows the reward panel with `amount` of the currency pictured by `icon`.
  std::function<void(const engine::UiSprite& icon, int amount)> showReward;
  // Shows the panel `id`.
  std::function<void(const std::string& id)> showPanel;

  static ShellPanels& Get();
  // Empties every hook.
  static void Reset() { Get() = ShellPanels{}; }
};

}  // namespace game
