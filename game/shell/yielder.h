#pragma once
// Shared wait objects, so routines that wait the same duration every step do not make a new
// wait each time.
#include <map>
#include <memory>

#include "engine/async/scheduler.h"

namespace game {

class Yielder {
 public:
  static inline const engine::WaitForEndOfFrame waitForEndOfFrame{};
  // The shared wait of `seconds` of scaled time (the exact value is the key).
  static const engine::WaitForSeconds& GetWaitForSeconds(float seconds);

 private:
  static std::map<float, std::unique_ptr<engine::WaitForSeconds>>& Cache();
};

}  // namespace game
