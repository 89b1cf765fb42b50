/*
 * Connects the shell to the menus through function hooks, so the shell calls a hook and the code
 * here finds the current PanelManager. The manager is looked up on each call and not stored at
 * install time, which lets the hooks follow a scene change. The start-up hook hands back closures
 * that outlive the call, and these hold Refs they check before use.
 */
#include "game/boot/shell_panel_hooks.h"

#include <utility>

#include "engine/core/log.h"
#include "game/shell/shell_panels.h"
#include "game/ui/init_panel.h"
#include "game/ui/loading_panel.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"

namespace game {

namespace {

ShellPanels::StartUp ShowStartUp() {
  ShellPanels::StartUp startUp;
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return startUp;
  engine::Ref<PanelManager> shownOn = panels;
  panels->ShowPanel(panel_ids::kInitPanel);
  // Stays unset without a manager, as does startLoading without an "InitPanel", so callers must
  // test both.
  startUp.hide = [shownOn] {
    if (PanelManager* manager = shownOn.Get()) manager->HidePanel(panel_ids::kInitPanel);
  };
  if (InitPanel* panel = panels->Get<InitPanel>(panel_ids::kInitPanel)) {
    engine::Ref<InitPanel> loading = panel;
    startUp.startLoading = [loading](std::vector<engine::Task<void>> tasks,
                                     std::function<void()> done) {
      // If the panel has gone by now, an error is logged and done is not called.
      if (InitPanel* shown = loading.Get()) {
        shown->StartLoading(std::move(tasks), std::move(done));
      } else {
        engine::Log::Error("GameManager: the \"InitPanel\" went before the start-up");
      }
    };
  }
  return startUp;
}

void ShowReward(const engine::UiSprite& icon, int amount) {
  PanelManager* panels = PanelManager::Instance();
  if (!panels) return;
  panels->ShowPanel(panel_ids::kRewardPanel);
  if (auto* reward = panels->Get<RewardPanel>(panel_ids::kRewardPanel)) reward->Setup(icon, amount);
}

void ShowPanel(const std::string& id) {
  if (PanelManager* panels = PanelManager::Instance()) panels->ShowPanel(id);
}

}  // namespace

void ShellPanelHooks::Install() {
  ShellPanels& hooks = ShellPanels::Get();
  hooks.showStartUp = &ShowStartUp;
  hooks.showBusy = &LoadingPanel::ShowBusy;
  hooks.hideBusy = &LoadingPanel::HideBusy;
  hooks.showReward = &ShowReward;
  hooks.showPanel = &ShowPanel;
}

}  // namespace game
