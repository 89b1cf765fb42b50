/*
 * Saves the starting count before the first decrement, so PerfomAndCheck on 3 answers false,
 * false, true, then repeats.
 */
#include "game/play/counter.h"

namespace Bellmoor {

void Counter::TryToSetDefault() {
  if (isValueDefaultSet) return;
  valueDefault = value;
  isValueDefaultSet = true;
}

void Counter::Decrease() {
  TryToSetDefault();
  value -= 1;
}

bool Counter::PerfomAndCheck() {
  TryToSetDefault();
  value -= 1;
  if (value > 0) return false;
  value = valueDefault;
  return true;
}

}  // namespace Bellmoor
