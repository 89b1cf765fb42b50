#pragma once
// The rectangle of an interface object, set relative to its parent's rect.
//
// Layout (in the parent's local units): the anchors are fractions of the parent's rect; the
// object's size is (anchorMax - anchorMin) * parent size + sizeDelta, and its pivot sits at
// anchoredPosition from the point where the pivot would lie between the two anchor points.
// The object's transform adds to that: localPosition is an extra offset of the pivot and
// localScale scales the object and its children around the pivot (punch and scale tweens
// work on it). Rotation is not applied to interface objects.
//
// An object below a canvas without a RectTransform takes its parent's rect.
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Canvas;

// Maps an object's local units (origin at its pivot) to canvas units.
struct UiSpace {
  Vec2 origin;       // canvas position of the local origin
  Vec2 scale{1, 1};  // canvas units per local unit
  Vec2 ToCanvas(Vec2 local) const { return origin + Vec2::Scale(scale, local); }
  Vec2 ToLocal(Vec2 canvasPoint) const;  // a zero scale maps everything to the origin
  Rect ToCanvas(Rect local) const;       // normalised: a negative scale flips it back
};

// Where an object lies: its rect in its own local units and the map to canvas units.
struct UiPlacement {
  Canvas* canvas = nullptr;  // the root canvas
  Rect local;                // pivot at (0, 0)
  UiSpace space;
  Rect CanvasRect() const { return space.ToCanvas(local); }
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  // Scale of the press transition of a selectable; applied when drawing only, so it never
  // moves what the pointer hits.
  Vec2 transitionScale{1, 1};

  // Edges relative to the anchor points: offsetMin is the lower-left corner's, offsetMax the
  // upper-right's. Setting one keeps the other.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);

  // Anchors at one point (`anchor`, also the pivot) with a fixed size at `position` from it.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Stretches over the parent with insets from its edges.
  void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);

  // Resolved geometry. The rect needs the parent's, so these walk up to the root canvas; an
  // object under no canvas is laid out on the screen with one unit per pixel.
  Vec2 Size() const;
  Rect GetRect() const;       // local units, pivot at (0, 0)
  Rect CanvasRect() const;    // canvas units, bottom-left origin, y up
  Rect ScreenRect() const;    // screen pixels, bottom-left origin, y up (the input's)
  Rect PixelRect() const;     // output pixels, top-left origin, y down (the back-end's)
  Canvas* GetCanvas() const;  // the root canvas, or nullptr

  // A screen point (the input's pixels) in this object's local units.
  Vec2 ScreenToLocal(Vec2 screenPoint) const;
};

// The placement of `object` found by walking up to its root canvas.
std::optional<UiPlacement> ResolvePlacement(const GameObject& object);
// The placement of the root canvas `canvas` (the whole screen).
UiPlacement PlaceRootCanvas(Canvas& canvas);
// The placement of `child` inside a parent placed at `parent`.
UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child);
// Where `child`'s pivot lies in its parent's local units (the parent's rect is `parentLocal`),
// with its transform's offset; its own local rect goes to `localOut`.
Vec2 PivotInParent(const Rect& parentLocal, const GameObject& child, Rect& localOut);

// Canvas units to screen or output pixels, and back, for the current screen.
// A null canvas counts one unit per pixel.
Rect CanvasToScreen(const Canvas* canvas, Rect canvasRect);
Rect CanvasToPixels(const Canvas* canvas, Rect canvasRect);
Vec2 ScreenToCanvas(const Canvas* canvas, Vec2 screenPoint);

// The RectTransform of `object`, added when missing.
RectTransform& UiRect(GameObject& object);

}  // namespace engine
