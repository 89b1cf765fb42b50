#include "engine/render/screen.h"

#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

RenderBackend* g_backend = nullptr;
std::optional<Rect> g_safeArea;

}  // namespace

int Screen::width() {
  return g_backend ? g_backend->Width() : DefaultWindowWidth;
}
int Screen::height() {
  return g_backend ? g_backend->Height() : DefaultWindowHeight;
}

Rect Screen::safeArea() {
  if (g_safeArea) return *g_safeArea;
  return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSafeArea(std::optional<Rect> area) {
  if (area && !(area->width >= 0 && area->height >= 0)) {
    Log::Warning(
        "Screen: a safe area needs a width and height of at least 0; using the whole screen");
    area = std::nullopt;
  }
  g_safeArea = area;
}

void Screen::Bind(RenderBackend* backend) {
  g_backend = backend;
  g_safeArea.reset();
}

RenderBackend* Screen::backend() {
  return g_backend;
}

}  // namespace engine
