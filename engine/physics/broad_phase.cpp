/*
 * Sorts each item's box into square grid cells and answers area queries from the cells the area
 * meets. Build writes one (cell key, item) pair per covered cell and sorts them, so Query can
 * binary-search a cell and read its items as one run. Items over the cell limit bypass the grid
 * and join every answer. Query returns a shared buffer that the next call overwrites.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An item or a query spread over more cells than this skips the grid.
constexpr int64_t kMaxCells = 64;
constexpr double kCellLimit = 1e9;  // cell coordinates are clamped to keep the keys exact
}  // namespace

// Each coordinate keeps its low 32 bits: x = -1, y = 2 gives 0xFFFFFFFF00000002. The clamp to
// kCellLimit fits 32 bits, so different cells get different keys.
uint64_t BroadPhaseGrid::Key(int64_t x, int64_t y) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

BroadPhaseGrid::CellRange BroadPhaseGrid::RangeOf(const Rect& r) const {
  auto cellOf = [this](double v) {
    return static_cast<int64_t>(std::clamp(std::floor(v / cell_), -kCellLimit, kCellLimit));
  };
  return {cellOf(r.x), cellOf(r.y), cellOf(static_cast<double>(r.x) + r.width),
          cellOf(static_cast<double>(r.y) + r.height)};
}

void BroadPhaseGrid::Build(const std::vector<Rect>& bounds) {
  itemCount_ = static_cast<int>(bounds.size());
  cells_.clear();
  large_.clear();
  stamp_.assign(bounds.size(), 0);
  query_ = 0;
  double sum = 0;
  for (auto& b : bounds) sum += std::max(b.width, b.height);
  double mean = bounds.empty() ? 1 : sum / static_cast<double>(bounds.size());
  // The lower bound keeps RangeOf from dividing by zero when all boxes are points.
  cell_ = static_cast<float>(std::clamp(mean, 1e-3, 1e6));
  for (int i = 0; i < itemCount_; ++i) {
    CellRange c = RangeOf(bounds[static_cast<size_t>(i)]);
    if (c.Count() > kMaxCells) {
      large_.push_back(i);
      continue;
    }
    for (int64_t x = c.x0; x <= c.x1; ++x)
      for (int64_t y = c.y0; y <= c.y1; ++y) cells_.push_back({Key(x, y), i});
  }
  std::sort(cells_.begin(), cells_.end());
}

void BroadPhaseGrid::Visit(int item) {
  auto& s = stamp_[static_cast<size_t>(item)];
  if (s == query_) return;
  s = query_;
  result_.push_back(item);
}

const std::vector<int>& BroadPhaseGrid::Query(const Rect& area) {
  result_.clear();
  if (++query_ == 0) {  // the stamps wrapped: forget them all
    std::fill(stamp_.begin(), stamp_.end(), 0);
    query_ = 1;
  }
  CellRange c = RangeOf(area);
  if (c.Count() > kMaxCells) {
    for (int i = 0; i < itemCount_; ++i) Visit(i);
    return result_;
  }
  for (int i : large_) Visit(i);
  for (int64_t x = c.x0; x <= c.x1; ++x)
    for (int64_t y = c.y0; y <= c.y1; ++y) {
      uint64_t key = Key(x, y);
      // Item 0 is the smallest index, so the search lands on the cell's first entry.
      auto it = std::lower_bound(cells_.begin(), cells_.end(), std::make_pair(key, 0));
      for (; it != cells_.end() && it->first == key; ++it) Visit(it->second);
    }
  return result_;
}

}  // namespace engine
