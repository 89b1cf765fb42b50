/*
 * Flattens the interface objects into one list in draw order. Walker goes down from each root
 * canvas and builds each object's node from its parent's: placement, draw scale, group state, clip
 * and pointer flag all pass downwards. Nodes gather in layers, one for each root or overriding
 * canvas, and CollectUiNodes sorts the layers and joins them.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

struct Layer {
  int sortingOrder = 0;
  std::vector<UiNode> nodes;
};

bool TakesPointer(const GameObject& go) {
  auto* raycaster = go.GetComponent<GraphicRaycaster>();
  return !raycaster || raycaster->Enabled();
}

// Groups on one object multiply their alphas and must all agree to interact or to block; an alpha
// of 0.5 under a parent at 0.5 gives 0.25. One enabled group with ignoreParentGroups cuts off
// everything above.
GroupState Combine(const GroupState& parent, const GameObject& go) {
  GroupState own;
  bool ignoreParents = false;
  for (auto* g : go.GetComponents<CanvasGroup>()) {
    if (!g->Enabled()) continue;
    own.alpha *= g->Alpha();
    own.interactable = own.interactable && g->interactable;
    own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
    ignoreParents = ignoreParents || g->ignoreParentGroups;
  }
  if (ignoreParents) return own;
  return {parent.alpha * own.alpha, parent.interactable && own.interactable,
          parent.blocksRaycasts && own.blocksRaycasts};
}

// No value means unclipped. A disabled mask passes the parent's clip on; nested masks can only
// shrink it.
std::optional<Rect> ClipOf(const std::optional<Rect>& parent, const GameObject& go,
                           const UiPlacement& placement) {
  auto* mask = go.GetComponent<RectMask>();
  if (!mask || !mask->Enabled()) return parent;
  Rect own = placement.CanvasRect();
  return parent ? Intersect(*parent, own) : own;
}

class Walker {
 public:
  std::vector<Layer> layers;

  void Root(Canvas& canvas) {
    GameObject& go = canvas.GetGameObject();
    UiNode node;
    node.object = &go;
    node.placement = PlaceRootCanvas(canvas);
    node.drawSpace = node.placement.space;
    node.groups = Combine({}, go);
    node.clip = ClipOf(std::nullopt, go, node.placement);
    node.takesPointer = TakesPointer(go);
    layers.push_back({canvas.sortingOrder, {}});
    Add(layers.size() - 1, node);
  }

 private:
  void Add(size_t layer, const UiNode& node) {
    layers[layer].nodes.push_back(node);
    for (auto& child : node.object->Children()) Visit(layer, node, *child);
  }

  void Visit(size_t layer, const UiNode& parent, GameObject& go) {
    if (!go.IsAlive() || !go.ActiveSelf()) return;
    UiNode node;
    node.object = &go;
    node.placement = PlaceChild(parent.placement, go);
    Rect local;
    Vec2 pivot = PivotInParent(parent.placement.local, go, local);
    Vec2 scale = go.GetTransform().localScale;
    if (auto* rt = go.GetComponent<RectTransform>())
      scale = Vec2::Scale(scale, rt->transitionScale);
    // Built on the parent's draw space, so a transition scale on the parent reaches its children
    // too.
    node.drawSpace.origin = parent.drawSpace.ToCanvas(pivot);
    node.drawSpace.scale = Vec2::Scale(parent.drawSpace.scale, scale);
    node.groups = Combine(parent.groups, go);
    node.clip = ClipOf(parent.clip, go, node.placement);
    node.takesPointer = parent.takesPointer;
    auto* canvas = go.GetComponent<Canvas>();
    // An overriding canvas opens a layer for itself and its descendants but keeps the inherited
    // clip and groups; its own raycaster alone decides takesPointer.
    if (canvas && canvas->Enabled() && canvas->overrideSorting) {
      node.takesPointer = TakesPointer(go);
      layers.push_back({canvas->sortingOrder, {}});
      // An index, not a reference, because push_back may move the layers.
      layer = layers.size() - 1;
    }
    Add(layer, node);
  }
};

}  // namespace

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Touching edges count as no overlap: x spans 0 to 10 and 10 to 15 give width 0.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<UiNode> CollectUiNodes() {
  Walker walker;
  if (auto* rt = Runtime::Current()) {
    for (auto* canvas : rt->FindObjectsOfType<Canvas>())
      if (canvas->IsRoot()) walker.Root(*canvas);
  }
  // Stable, so layers with equal sortingOrder keep the order in which the walk opened them.
  std::stable_sort(walker.layers.begin(), walker.layers.end(),
                   [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<UiNode> out;
  for (auto& layer : walker.layers) out.insert(out.end(), layer.nodes.begin(), layer.nodes.end());
  return out;
}

}  // namespace engine
