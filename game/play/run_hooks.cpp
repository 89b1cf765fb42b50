/*
 * Keeps the one shared set of hooks, empty until filled.
 */
#include "game/play/run_hooks.h"

namespace Bellmoor {

RunHooks& RunHooks::Get() {
  static RunHooks hooks;
  return hooks;
}

}  // namespace Bellmoor
