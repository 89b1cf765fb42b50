#include "game/shell/util.h"

#include <chrono>

namespace game {

int64_t Util::ToTimeStamp(engine::WallTime dateTime) {
  double seconds = std::chrono::duration<double>(dateTime.time_since_epoch()).count();
  return static_cast<int64_t>(seconds);  // the conversion truncates toward zero
}

}  // namespace game
