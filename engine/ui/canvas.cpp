#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {

Vec2 g_screen;  // zero while unset

}  // namespace

float Canvas::ScaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->ScaleFactor();
  Vec2 screen = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return ScreenSize() / s;
}

bool Canvas::IsRoot() const {
  return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (GameObject* go = gameObject().parent(); go; go = go->parent())
    if (auto* c = go->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::SetScreenSize(int width, int height) {
  g_screen = {static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height))};
}

Vec2 Canvas::ScreenSize() {
  if (g_screen.x > 0 && g_screen.y > 0) return g_screen;
  if (Input::screenWidth() > 0 && Input::screenHeight() > 0)
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
  return {1080, 1920};
}

void Canvas::ResetScreenSize() {
  g_screen = {};
}

void Canvas::ForceUpdateCanvases() {
  ApplyLayoutGroups();
}

}  // namespace engine
