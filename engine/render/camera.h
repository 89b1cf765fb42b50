#pragma once
// An orthographic 2D camera. It looks at its object's world position; the visible world is
// 2 * orthographicSize high and Aspect() times that wide. Screen points are pixels with the
// origin at the BOTTOM-LEFT, y up (as Input reports them); the back-end's pixels, used for
// drawing, have the origin at the top-left, y down.
#include "engine/core/object.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  Color backgroundColor = Color::RGBA8(49, 77, 121);

  // The first enabled camera, in enabling order, whose object is tagged "MainCamera"; else
  // the first enabled camera; null when there is none.
  static Camera* main();

  int PixelWidth() const;  // the screen's size in pixels
  int PixelHeight() const;
  float Aspect() const;   // width / height
  Vec2 Position() const;  // world position of the camera's object
  float PixelsPerUnit() const;
  // The visible world rectangle (x, y is its bottom-left corner).
  Rect ViewRect() const;

  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // A world point in the back-end's pixels (top-left origin).
  Vec2 WorldToPixel(Vec2 world) const;

  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
