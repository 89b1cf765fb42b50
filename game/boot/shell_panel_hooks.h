#pragma once
// Sets the shell's panel hooks (game/shell/shell_panels.h) onto the menus: the start-up panel
// is "InitPanel", the busy overlay the loading panel's, the reward "RewardPanel", each on the
// scene's PanelManager at the time (nothing without one).
namespace game {

class ShellPanelHooks {
 public:
  static void Install();
};

}  // namespace game
