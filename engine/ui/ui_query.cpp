/*
 * Resolves a path by walking a freshly collected list of interface nodes and taking the first
 * match, so an answer holds only for the tree as it is at the call. The rect look-ups convert that
 * node's canvas rect to screen or output space, and a click by path goes to the centre of the
 * screen rect.
 */
#include "engine/ui/ui_query.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

// Empty names are dropped, so "/A//B/" gives A and B, while an empty path gives no names and
// matches nothing.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The object's ancestors hold the path's earlier names in order, nearest last.
bool Matches(const GameObject& go, const std::vector<std::string>& parts) {
  if (parts.empty() || go.Name() != parts.back()) return false;
  // Taking the nearest ancestor for each name cannot miss a match, since only the order counts:
  // "A/C" finds a C under A/B, with B skipped.
  size_t next = parts.size() - 1;
  for (const GameObject* a = go.Parent(); a && next > 0; a = a->Parent())
    if (a->Name() == parts[next - 1]) --next;
  return next == 0;
}

std::optional<UiNode> FindNode(const std::string& path) {
  auto parts = Split(path);
  for (auto& node : CollectUiNodes())
    if (Matches(*node.object, parts)) return node;
  return std::nullopt;
}

}  // namespace

GameObject* UiQuery::Find(const std::string& path) {
  auto node = FindNode(path);
  return node ? node->object : nullptr;
}

std::optional<Rect> UiQuery::ScreenRect(const std::string& path) {
  auto node = FindNode(path);
  if (!node) return std::nullopt;
  return CanvasToScreen(node->placement.canvas, node->placement.CanvasRect());
}

std::optional<Rect> UiQuery::PixelRect(const std::string& path) {
  auto node = FindNode(path);
  if (!node) return std::nullopt;
  return CanvasToPixels(node->placement.canvas, node->placement.CanvasRect());
}

std::optional<Vec2> UiQuery::ScreenCenter(const std::string& path) {
  auto r = ScreenRect(path);
  if (!r) return std::nullopt;
  return Vec2{r->x + r->width / 2, r->y + r->height / 2};
}

bool UiQuery::SimulateClick(const std::string& path) {
  auto centre = ScreenCenter(path);
  if (!centre) return false;
  SimulateClickAt(*centre);
  return true;
}

// The move comes first so that the pointer is at the point when the press arrives.
void UiQuery::SimulateClickAt(Vec2 p) {
  Input::SimulateMouseMove(p);
  Input::SimulateMouseDown(p);
  Input::SimulateMouseUp(p);
}

}  // namespace engine
