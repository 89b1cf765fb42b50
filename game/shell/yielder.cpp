/*
 * Makes a wait on the first request for its duration and returns the same object afterwards.
 * Entries are not removed, so returned references stay valid.
 */
#include "game/shell/yielder.h"

namespace game {

std::map<float, std::unique_ptr<engine::WaitForSeconds>>& Yielder::Cache() {
  static std::map<float, std::unique_ptr<engine::WaitForSeconds>> cache;
  return cache;
}

const engine::WaitForSeconds& Yielder::GetWaitForSeconds(float seconds) {
  auto& slot = Cache()[seconds];
  if (!slot) slot = std::make_unique<engine::WaitForSeconds>(engine::WaitForSeconds{seconds});
  return *slot;
}

}  // namespace game
