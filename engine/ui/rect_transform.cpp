/*
 * Resolves anchors, pivots and scales into rects by walking from the root canvas down to the
 * object. Each step yields a UiPlacement: a local rect whose zero point is the object's pivot, and
 * a space that maps it to canvas units. Nothing is cached, so each query reflects the current
 * fields but costs a walk up the ancestors. The remaining functions convert that result to screen
 * units, with y up, or to pixels, with y down.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "engine/ui/canvas.h"

namespace engine {

namespace {

float SafeDiv(float a, float b) {
  // A zero scale squashes an axis to a point and has no inverse, so such points map to 0 instead
  // of infinity.
  return b == 0 ? 0 : a / b;
}

float ScaleOf(const Canvas* canvas) {
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// The placement used for an object under no canvas: the screen, one unit per pixel.
UiPlacement ScreenPlacement() {
  Vec2 s = Canvas::ScreenSize();
  UiPlacement p;
  // Centred on zero and paired with an origin at half the screen, so the rect covers the screen
  // from its bottom-left corner, just as a root canvas does.
  p.local = {-s.x / 2, -s.y / 2, s.x, s.y};
  p.space.origin = s / 2;
  return p;
}

UiPlacement Placement(const RectTransform& rt) {
  if (auto p = ResolvePlacement(rt.GetGameObject())) return *p;
  std::vector<const GameObject*> chain;
  for (const GameObject* go = &rt.GetGameObject(); go; go = go->Parent()) chain.push_back(go);
  UiPlacement p = ScreenPlacement();
  // The chain was gathered from the object upwards, so it is read backwards: each placement needs
  // its parent's first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = PlaceChild(p, **it);
  return p;
}

}  // namespace

Vec2 UiSpace::ToLocal(Vec2 canvasPoint) const {
  Vec2 d = canvasPoint - origin;
  return {SafeDiv(d.x, scale.x), SafeDiv(d.y, scale.y)};
}

Rect UiSpace::ToCanvas(Rect local) const {
  Vec2 a = ToCanvas(Vec2{local.x, local.y});
  Vec2 b = ToCanvas(Vec2{local.x + local.width, local.y + local.height});
  // A negative scale swaps the corners; taking the minimum and absolute values keeps width and
  // height positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 RectTransform::OffsetMin() const {
  return anchoredPosition - Vec2::Scale(sizeDelta, pivot);
}

Vec2 RectTransform::OffsetMax() const {
  return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vec2 value) {
  // Moves one corner and leaves the opposite one in place. With size 100, pivot 0.5 and position
  // 0, setting the minimum from -50 to -30 gives size 80 and position 10, so the maximum is still
  // 50.
  Vec2 offset = value - OffsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vec2::Scale(offset, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
  Vec2 offset = value - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += Vec2::Scale(offset, pivot);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  // The pivot follows the anchor, so position runs from a point of the parent to the same point of
  // the rect: anchor {1, 1} with {-10, -10} leaves 10 units to the top and right edges.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float left, float right, float top, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(top + bottom)};
  // Depends on the pivot at the time of the call; changing it later shifts the rect when the
  // insets on an axis don't add up to zero.
  anchoredPosition = {left - pivot.x * (left + right), bottom - pivot.y * (top + bottom)};
}

Vec2 RectTransform::Size() const {
  Rect r = Placement(*this).local;
  return {r.width, r.height};
}

Rect RectTransform::GetRect() const {
  return Placement(*this).local;
}

Rect RectTransform::CanvasRect() const {
  return Placement(*this).CanvasRect();
}

Rect RectTransform::ScreenRect() const {
  UiPlacement p = Placement(*this);
  return CanvasToScreen(p.canvas, p.CanvasRect());
}

Rect RectTransform::PixelRect() const {
  UiPlacement p = Placement(*this);
  return CanvasToPixels(p.canvas, p.CanvasRect());
}

Canvas* RectTransform::GetCanvas() const {
  return Placement(*this).canvas;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  UiPlacement p = Placement(*this);
  return p.space.ToLocal(ScreenToCanvas(p.canvas, screenPoint));
}

std::optional<UiPlacement> ResolvePlacement(const GameObject& object) {
  std::vector<const GameObject*> chain;
  size_t root = 0;
  bool found = false;
  for (const GameObject* go = &object; go; go = go->Parent()) {
    chain.push_back(go);
    if (go->GetComponent<Canvas>()) {
      // Overwritten by each higher canvas, so the topmost becomes the root, in agreement with
      // Canvas::RootCanvas. Objects above it have no influence.
      root = chain.size() - 1;
      found = true;
    }
  }
  if (!found) return std::nullopt;
  UiPlacement p = PlaceRootCanvas(*chain[root]->GetComponent<Canvas>());
  // Visits root - 1 down to 0, from the canvas's child to the object itself. The test comes before
  // the decrement, so the unsigned index is safe to use and a root of 0 runs no step.
  for (size_t i = root; i-- > 0;) p = PlaceChild(p, *chain[i]);
  return p;
}

// The root's own RectTransform and transform are ignored: its rect comes from the screen and its
// scale factor.
UiPlacement PlaceRootCanvas(Canvas& canvas) {
  Vec2 size = canvas.Size();
  UiPlacement p;
  p.canvas = &canvas;
  p.local = {-size.x / 2, -size.y / 2, size.x, size.y};
  p.space.origin = size / 2;
  return p;
}

UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child) {
  UiPlacement p;
  p.canvas = parent.canvas;
  // Also fills p.local. The pivot is mapped through the parent's space, so a child's own scale
  // resizes it around its pivot without moving the pivot.
  Vec2 pivotPosition = PivotInParent(parent.local, child, p.local);
  p.space.origin = parent.space.ToCanvas(pivotPosition);
  p.space.scale = Vec2::Scale(parent.space.scale, child.GetTransform().localScale);
  return p;
}

Vec2 PivotInParent(const Rect& parentLocal, const GameObject& child, Rect& localOut) {
  Vec2 pivotPosition;
  if (auto* rt = child.GetComponent<RectTransform>()) {
    Vec2 parentMin{parentLocal.x, parentLocal.y};
    Vec2 parentSize{parentLocal.width, parentLocal.height};
    Vec2 a = parentMin + Vec2::Scale(rt->anchorMin, parentSize);
    Vec2 b = parentMin + Vec2::Scale(rt->anchorMax, parentSize);
    // Anchors give a span and sizeDelta adds to it. For a parent from -100 to 100, anchors 0 and
    // 1, sizeDelta -40, pivot 0.5 and position -10, the size is 160 and the pivot lands at -10, so
    // the child covers -90 to 70.
    Vec2 size = (b - a) + rt->sizeDelta;
    pivotPosition = a + Vec2::Scale(b - a, rt->pivot) + rt->anchoredPosition;
    localOut = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  } else {
    // An object without a RectTransform takes over its parent's rect and pivot, so plain grouping
    // objects don't disturb the layout below them.
    localOut = parentLocal;
  }
  return pivotPosition + child.GetTransform().localPosition;
}

Rect CanvasToScreen(const Canvas* canvas, Rect r) {
  float s = ScaleOf(canvas);
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Rect CanvasToPixels(const Canvas* canvas, Rect r) {
  Rect s = CanvasToScreen(canvas, r);
  // The top edge becomes y, since pixel rects count down from the top of the screen.
  return {s.x, Canvas::ScreenSize().y - s.y - s.height, s.width, s.height};
}

Vec2 ScreenToCanvas(const Canvas* canvas, Vec2 screenPoint) {
  float s = ScaleOf(canvas);
  return s == 0 ? Vec2{} : screenPoint / s;
}

RectTransform& UiRect(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  // Asking for a rect can therefore change the object; use GetComponent where a mere check is
  // wanted.
  return *object.AddComponent<RectTransform>();
}

}  // namespace engine
