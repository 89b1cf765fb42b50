#pragma once
// Broad phase of the trigger step: a uniform grid over the colliders' bounds, rebuilt each step.
// The cell size follows the colliders' mean extent, so a typical collider covers a few cells;
// colliders too large for the grid are kept aside and tested against every query.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class BroadPhaseGrid {
 public:
  // `bounds[i]` is item i's world box; every coordinate must be finite.
  void Build(const std::vector<Rect>& bounds);
  // Indices of the items whose cells meet `area` (each once, unordered; a superset of the
  // items whose bounds overlap it).
  const std::vector<int>& Query(const Rect& area);
  float CellSize() const { return cell_; }

 private:
  struct CellRange {
    int64_t x0, y0, x1, y1;
    int64_t Count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
  };
  CellRange RangeOf(const Rect& r) const;
  static uint64_t Key(int64_t x, int64_t y);
  void Visit(int item);

  float cell_ = 1;
  std::vector<std::pair<uint64_t, int>> cells_;  // (cell key, item), sorted by key
  std::vector<int> large_;                       // items spread over too many cells
  std::vector<uint32_t> stamp_;                  // per item: last query that listed it
  uint32_t query_ = 0;
  int itemCount_ = 0;
  std::vector<int> result_;
};

}  // namespace engine
