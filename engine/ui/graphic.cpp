/*
 * Converts rects to output pixels and combines the colours for drawing.
 */
#include "engine/ui/graphic.h"

#include <cmath>

namespace engine {

Rect UiDrawContext::ToPixels(Rect localRect) const {
  Rect c = space.ToCanvas(localRect);
  // Flips y: the top edge becomes the rect's y. With height 1920 and scale 1, a rect at y 100, 50
  // high, lands at 1770.
  return {c.x * canvasScale, screenHeight - (c.y + c.height) * canvasScale, c.width * canvasScale,
          c.height * canvasScale};
}

Vec2 UiDrawContext::PixelScale() const {
  return {std::abs(space.scale.x) * canvasScale, std::abs(space.scale.y) * canvasScale};
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
          color_.a * stateTint_.a * groupAlpha};
}

}  // namespace engine
