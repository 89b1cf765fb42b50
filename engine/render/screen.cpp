/*
 * Answers size queries from one bound back-end that is not owned here, or from the default window
 * size while none is bound.
 */
#include "engine/render/screen.h"

#include "engine/core/log.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

RenderBackend* gBackend = nullptr;
std::optional<Rect> gSafeArea;

}  // namespace

int Screen::Width() {
  return gBackend ? gBackend->Width() : kDefaultWindowWidth;
}
int Screen::Height() {
  return gBackend ? gBackend->Height() : kDefaultWindowHeight;
}

Rect Screen::SafeArea() {
  if (gSafeArea) return *gSafeArea;
  return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::SetSafeArea(std::optional<Rect> area) {
  // Negating the test also refuses a NaN width or height, which fails each comparison; a size of
  // exactly 0 is accepted.
  if (area && !(area->width >= 0 && area->height >= 0)) {
    Log::Warning(
        "Screen: a safe area needs a width and height of at least 0; using the whole screen");
    area = std::nullopt;
  }
  gSafeArea = area;
}

void Screen::Bind(RenderBackend* backend) {
  gBackend = backend;
  gSafeArea.reset();
}

RenderBackend* Screen::Backend() {
  return gBackend;
}

}  // namespace engine
