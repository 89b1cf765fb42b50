/*
 * Keeps the single hook set in a function-local static, built on first call.
 */
#include "game/shell/shell_panels.h"

namespace game {

ShellPanels& ShellPanels::Get() {
  static ShellPanels hooks;
  return hooks;
}

}  // namespace game
