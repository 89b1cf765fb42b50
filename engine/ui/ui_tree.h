#pragma once
// One walk over every active interface object, in draw order (back to front): root canvases
// (and nested canvases that override sorting) by sortingOrder, ties in scene order; inside a
// canvas, parents before children and children in sibling order. The renderer, the pointer
// dispatch and the look-ups all see the interface through it.
#include <optional>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct UiNode {
  GameObject* object = nullptr;
  UiPlacement placement;     // layout: what the pointer hits
  UiSpace drawSpace;         // with the press transitions' scales: what is drawn
  GroupState groups;         // the canvas groups down to this object
  std::optional<Rect> clip;  // canvas units, from the rect masks down to this object
  bool takesPointer = true;  // its canvas takes pointer input
};

// The walk. Valid until objects are created, moved or destroyed (use it at once).
std::vector<UiNode> CollectUiNodes();

// The intersection of two rects (an empty rect when they do not overlap).
Rect Intersect(Rect a, Rect b);

}  // namespace engine
