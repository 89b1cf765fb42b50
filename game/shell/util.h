#pragma once
#include <cstdint>

#include "engine/core/clock.h"

namespace game {

class Util {
 public:
  // Whole seconds from 1970-01-01 00:00:00 to `dateTime`, truncated toward zero.
  static int64_t ToTimeStamp(engine::WallTime dateTime);
};

}  // namespace game
