#pragma once
// Base of everything drawn on a canvas: a colour, a tint set by a selectable's transition,
// and whether it catches the pointer. The renderer calls Render with the object's rect.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// What a graphic draws into, for one object in one frame.
struct UiDrawContext {
  RenderBackend& backend;
  TextureCache& cache;
  Rect local;              // the object's rect in its local units
  UiSpace space;           // local units to canvas units (with transition scales)
  float canvasScale = 1;   // output pixels per canvas unit
  float screenHeight = 0;  // output pixels
  float alpha = 1;         // the canvas groups' alpha

  // Local units to output pixels (top-left origin).
  Rect ToPixels(Rect localRect) const;
  // Output pixels per local unit along each axis (absolute).
  Vec2 PixelScale() const;
};

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  virtual void SetColor(Color color) { color_ = color; }
  // Multiplies the colour when drawing; a selectable sets it for its target graphic.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  bool raycastTarget = true;

  // The colour drawn: colour times the state tint, with the groups' alpha.
  Color DrawColor(float groupAlpha) const;

  virtual void Render(const UiDrawContext& context) = 0;

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
};

}  // namespace engine
