/*
 * Lists the allowed columns first and draws once from that list, so five columns with 1 and 3
 * excluded leave {0, 2, 4}, each with a one in three chance. The single-exception form delegates
 * to the list form.
 */
#include "game/play/column_pick.h"

#include <algorithm>

#include "engine/core/random.h"

namespace Bellmoor {

int PickColumnWithExceptions(int indexMax, bool withExeption, const std::vector<int>& exceptions) {
  if (indexMax <= 0) return -1;
  std::vector<int> allowed;
  allowed.reserve(static_cast<size_t>(indexMax));
  for (int i = 0; i < indexMax; ++i)
    if (!withExeption || std::find(exceptions.begin(), exceptions.end(), i) == exceptions.end())
      allowed.push_back(i);
  if (allowed.empty()) return -1;
  return allowed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(allowed.size())))];
}

int PickColumn(int indexMax, bool withExeption, int exeptIndex) {
  return PickColumnWithExceptions(indexMax, withExeption, std::vector<int>{exeptIndex});
}

}  // namespace Bellmoor
