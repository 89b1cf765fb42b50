/*
 * Rewrites the anchors, positions and some sizes of active children so that they form a column,
 * row or grid. Apply gathers the children, optionally resizes its own rect, then places them: a
 * grid directly, a line with PlaceAcross for one axis and a running cursor for the other.
 * ApplyLayoutGroups runs this over each root canvas from the deepest objects up, because a
 * parent's total depends on sizes that its children's groups may have just set.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float AlignFactor(LayoutGroup::Align a) {
  return a == LayoutGroup::Align::Start ? 0 : (a == LayoutGroup::Align::Center ? 0.5f : 1);
}

// Sets the size of `rt` along `axis` to `length` whatever its anchors span.
void SetLength(RectTransform& rt, int axis, float length) {
  float current = axis == 0 ? rt.Size().x : rt.Size().y;
  float& delta = axis == 0 ? rt.sizeDelta.x : rt.sizeDelta.y;
  // The bracket is the part of the size that comes from the anchors. If they span 300 and delta is
  // -20, the current size is 280; asking for 100 gives 100 - 300 = -200.
  delta = length - (current - delta);
}

// Places `child` along the cross axis `axis` (0 x, 1 y) inside [lead, trail] insets: lead is
// the left (x) or top (y) inset.
void PlaceAcross(RectTransform& child, int axis, float lead, float trail, bool stretch,
                 LayoutGroup::Align align) {
  float& aMin = axis == 0 ? child.anchorMin.x : child.anchorMin.y;
  float& aMax = axis == 0 ? child.anchorMax.x : child.anchorMax.y;
  float& pos = axis == 0 ? child.anchoredPosition.x : child.anchoredPosition.y;
  float& delta = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
  float pivot = axis == 0 ? child.pivot.x : child.pivot.y;
  // Work with the low (left or bottom) inset and a factor measured from the low edge.
  float low = axis == 0 ? lead : trail, high = axis == 0 ? trail : lead;
  if (stretch) {
    aMin = 0;
    aMax = 1;
    delta = -(low + high);
    // Puts the low edge exactly at its inset for any pivot. With insets 10 and 30, pivot 0.5 and a
    // parent of 200, delta is -40 and pos -10, so the child runs from 10 to 170.
    pos = low - pivot * (low + high);
    return;
  }
  float f = AlignFactor(align);
  if (axis == 1) f = 1 - f;  // Start is the top
  aMin = aMax = f;
  float size = delta;
  // Blends between touching the low inset (f = 0) and touching the high one (f = 1). For insets 10
  // and 30, size 50, pivot 0.5 and f = 0.5, the ends are 35 and -55, giving -10: centred between
  // the insets, not in the parent.
  pos = Lerp(low + pivot * size, -high - (1 - pivot) * size, f);
}

}  // namespace

void LayoutGroup::Apply() {
  RectTransform& self = UiRect(GetGameObject());
  std::vector<RectTransform*> kids;
  // Inactive children take no slot and leave no gap. A child without a RectTransform is given one
  // here.
  for (auto& child : GetGameObject().Children())
    if (child->IsAlive() && child->ActiveSelf()) kids.push_back(&UiRect(*child));
  const Padding& p = padding;
  size_t n = kids.size();

  if (axis == Axis::Grid) {
    float width = self.Size().x;
    float inner = width - p.left - p.right;
    // The last column needs no gap after it, so one gap is added to the width before dividing:
    // inner 320, cells 100 and gap 10 give 330 / 110 = 3. A rect too narrow for a cell still gets
    // one column.
    int cols = columns > 0
                   ? columns
                   : std::max(1, static_cast<int>(std::floor((inner + gridSpacing.x) /
                                                             (cellSize.x + gridSpacing.x))));
    // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
    if (fitContent)
      SetLength(self, 1,
                p.top + p.bottom + rows * cellSize.y + std::max(0, rows - 1) * gridSpacing.y);
    // Alignment is worked out from the first row alone, so a shorter last row starts at the same
    // left edge instead of being centred by itself.
    int firstRow = static_cast<int>(std::min<size_t>(n, static_cast<size_t>(cols)));
    float rowWidth = firstRow * cellSize.x + std::max(0, firstRow - 1) * gridSpacing.x;
    float startX = p.left + (inner - rowWidth) * AlignFactor(childAlignment);
    for (size_t i = 0; i < n; ++i) {
      RectTransform& k = *kids[i];
      int c = static_cast<int>(i % cols), r = static_cast<int>(i / cols);
      k.anchorMin = k.anchorMax = {0, 1};
      k.sizeDelta = cellSize;
      // Measured from the parent's top-left corner with y up, so lower rows have more negative y.
      k.anchoredPosition = {
          startX + c * (cellSize.x + gridSpacing.x) + k.pivot.x * cellSize.x,
          -(p.top + r * (cellSize.y + gridSpacing.y)) - (1 - k.pivot.y) * cellSize.y};
    }
    return;
  }

  int along = axis == Axis::Vertical ? 1 : 0;
  int across = 1 - along;
  float total = along == 1 ? p.top + p.bottom : p.left + p.right;
  // Takes sizeDelta as the child's length, which holds once the anchors are brought together
  // below.
  for (auto* k : kids) total += along == 1 ? k->sizeDelta.y : k->sizeDelta.x;
  if (n > 1) total += spacing * static_cast<float>(n - 1);
  if (fitContent) SetLength(self, along, total);
  float cursor = along == 1 ? p.top : p.left;
  for (auto* k : kids) {
    if (across == 0)
      PlaceAcross(*k, 0, p.left, p.right, stretchAcross, childAlignment);
    else
      PlaceAcross(*k, 1, p.top, p.bottom, stretchAcross, childAlignment);
    if (along == 1) {
      float h = k->sizeDelta.y;
      k->anchorMin.y = k->anchorMax.y = 1;
      // With top padding 10, heights of 40, spacing 5 and pivot 0.5, the first child sits at -30
      // and the cursor moves to 55.
      k->anchoredPosition.y = -cursor - (1 - k->pivot.y) * h;
      cursor += h + spacing;
    } else {
      float w = k->sizeDelta.x;
      k->anchorMin.x = k->anchorMax.x = 0;
      k->anchoredPosition.x = cursor + k->pivot.x * w;
      cursor += w + spacing;
    }
  }
}

void ApplyLayoutGroups() {
  auto* rt = Runtime::Current();
  if (!rt) return;
  std::function<void(GameObject&)> visit = [&](GameObject& go) {
    if (!go.IsAlive() || !go.ActiveSelf()) return;
    for (auto& child : go.Children()) visit(*child);
    for (auto* group : go.GetComponents<LayoutGroup>())
      if (group->Enabled()) group->Apply();
  };
  // Nested canvases are reached by the recursion; starting from them as well would apply their
  // groups twice.
  for (auto* canvas : rt->FindObjectsOfType<Canvas>())
    if (canvas->IsRoot()) visit(canvas->GetGameObject());
}

}  // namespace engine
