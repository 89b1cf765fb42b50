/*
 * Derives the canvas scale and size from one process-wide screen size and the root's reference
 * resolution. A nested canvas takes its scale from the topmost one, so one interface tree shares a
 * single unit.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

Vec2 gScreen;  // zero while unset

}  // namespace

float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvas();
  if (root != this) return root->ScaleFactor();
  Vec2 screen = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  // Averaging logarithms makes doubling and halving cancel out. With a 1080x1920 reference, a
  // 2160x1920 screen gives logs 1 and 0; at match 0.5 the factor is 2^0.5, about 1.41.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return ScreenSize() / s;
}

bool Canvas::IsRoot() const {
  return RootCanvas() == this;
}

Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Keeps overwriting the result while climbing, so the topmost canvas wins, not the nearest.
  for (GameObject* go = GetGameObject().Parent(); go; go = go->Parent())
    if (auto* c = go->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::SetScreenSize(int width, int height) {
  gScreen = {static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height))};
}

Vec2 Canvas::ScreenSize() {
  // Both sides must be positive, or the whole stored size is passed over.
  if (gScreen.x > 0 && gScreen.y > 0) return gScreen;
  if (Input::ScreenWidth() > 0 && Input::ScreenHeight() > 0)
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
  return {1080, 1920};
}

void Canvas::ResetScreenSize() {
  gScreen = {};
}

void Canvas::ForceUpdateCanvases() {
  ApplyLayoutGroups();
}

}  // namespace engine
