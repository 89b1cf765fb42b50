/*
 * Keeps the list of enabled cameras, picks the main one from it, and converts between world units
 * and pixels. OnEnable and OnDisable maintain the list. The conversions store nothing: they ask
 * for the screen size and the object's position on every call, and all of them scale by
 * PixelsPerUnit or its inverse.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/screen.h"

namespace engine {

namespace {

// Enabled cameras in enabling order. Weak handles: a destroyed camera reads as empty.
std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

// A degenerate size would divide by zero; a camera always shows some world.
float SafeSize(float size) {
  // NaN fails the comparison as well and becomes the minimum.
  return size > 1e-6f ? size : 1e-6f;
}

}  // namespace

Camera* Camera::main() {
  auto& cams = Cameras();
  // Handles of destroyed cameras must go before the loop dereferences them.
  std::erase_if(cams, [](const Ref<Camera>& c) { return !c; });
  Camera* first = nullptr;
  for (auto& ref : cams) {
    Camera* c = ref.Get();
    if (!c->IsActiveAndEnabled()) continue;
    if (c->GetGameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() {
  auto& cams = Cameras();
  // The search prevents duplicates; a camera enabled again after OnDisable joins at the end of the
  // order.
  if (std::find(cams.begin(), cams.end(), Ref<Camera>(this)) == cams.end()) cams.push_back(this);
}

void Camera::OnDisable() {
  std::erase_if(Cameras(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

int Camera::PixelWidth() const {
  return Screen::Width();
}
int Camera::PixelHeight() const {
  return Screen::Height();
}

float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

Vec2 Camera::Position() const {
  return GetGameObject().WorldPosition();
}

float Camera::PixelsPerUnit() const {
  // A 600-pixel-high screen with orthographicSize 5 gives 600 / 10 = 60 pixels per unit.
  return static_cast<float>(PixelHeight()) / (2 * SafeSize(orthographicSize));
}

Rect Camera::ViewRect() const {
  float halfH = SafeSize(orthographicSize), halfW = halfH * Aspect();
  Vec2 c = Position();
  return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  float ppu = PixelsPerUnit();
  Vec2 c = Position();
  // With 800 x 600 pixels, 60 pixels per unit and the camera at the origin, screen (460, 300)
  // becomes world (1, 0).
  return {c.x + (screen.x - PixelWidth() * 0.5f) / ppu,
          c.y + (screen.y - PixelHeight() * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  float ppu = PixelsPerUnit();
  Vec2 c = Position();
  return {(world.x - c.x) * ppu + PixelWidth() * 0.5f,
          (world.y - c.y) * ppu + PixelHeight() * 0.5f};
}

Vec2 Camera::WorldToPixel(Vec2 world) const {
  Vec2 s = WorldToScreenPoint(world);
  return {s.x, PixelHeight() - s.y};
}

}  // namespace engine
