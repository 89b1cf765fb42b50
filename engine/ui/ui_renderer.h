#pragma once
// Draws the interface over whatever is drawn already.
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache.h"

namespace engine {

class UiRenderer {
 public:
  // Draws every canvas (by sortingOrder, back to front) into `backend`, whose size becomes the
  // interface's screen size. Call in the Render phase after the scene's sprites, between
  // BeginFrame and Present. `cache` must belong to `backend`; pictures are drawn into it on
  // first use. The clip is lifted afterwards.
  static void Draw(RenderBackend& backend, TextureCache& cache);
};

}  // namespace engine
