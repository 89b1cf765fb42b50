/*
 * Sorts the float bounds before drawing, but passes the integer bounds on as given.
 */
#include "game/play/from_to.h"

#include <algorithm>

#include "engine/core/random.h"

namespace Bellmoor {

float FromToFloat::GetRandom() const {
  return engine::Random::Range(std::min(from, to), std::max(from, to));
}

int FromToInt::GetRandom() const {
  return engine::Random::Range(from, to);
}

}  // namespace Bellmoor
