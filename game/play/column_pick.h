#pragma once
// Random column picks for a row: uniform over the allowed columns only, so a pick can never
// loop, and none (-1) when no column is allowed.
#include <vector>

namespace Bellmoor {

// A uniformly random column in [0, indexMax) that `exceptions` does not hold (all columns when
// `withExeption` is false); -1 when there is none.
int PickColumnWithExceptions(int indexMax, bool withExeption, const std::vector<int>& exceptions);
// The same with one excluded column.
int PickColumn(int indexMax, bool withExeption, int exeptIndex);

}  // namespace Bellmoor
