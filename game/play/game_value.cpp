/*
 * Moves a value toward its bound by a percentage of its current size.
 */
#include "game/play/game_value.h"

namespace Bellmoor {

void GameValue::InitComponent() {
  isIncrease = value < max;
}

void GameValue::ChangeValue() {
  if (!isActive) return;
  // The step is recomputed each call, so it compounds: 2 at 2 percent becomes 2.04, then 2.0808.
  float step = (value / 100.0f) * changeByPercent;
  if (!isIncrease) step = -step;
  value += step;
  if ((isIncrease && value >= max) || (!isIncrease && value <= max)) {
    value = max;
    isActive = false;
  }
}

void GameValue::StopActivity() {
  isActive = false;
  value = max;
}

}  // namespace Bellmoor
