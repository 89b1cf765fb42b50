/*
 * Holds an SDL texture in a shared handle that also watches the renderer through a weak pointer,
 * and scans pixels for their alpha coverage. Adopt fills the handle; Sdl and the handle's
 * destructor both test the weak pointer before they use the texture.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>

namespace engine {

struct Texture::Handle {
  SDL_Texture* texture = nullptr;
  std::weak_ptr<void> rendererAlive;
  ~Handle() {
    // SDL frees every texture with its renderer; freeing it again would touch freed memory.
    if (texture && !rendererAlive.expired()) SDL_DestroyTexture(texture);
  }
};

bool Texture::Valid() const {
  return Sdl() != nullptr;
}

SDL_Texture* Texture::Sdl() const {
  if (!handle_ || handle_->rendererAlive.expired()) return nullptr;
  return handle_->texture;
}

TexelCoverage TexelCoverage::Of(const uint8_t* rgba, int width, int height, int pitch) {
  TexelCoverage c;
  // An image without texels is not opaque, though the loop would find nothing against it.
  c.opaque = width > 0 && height > 0;
  int runTop = 0, run = 0;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
    bool clear = true;
    for (int x = 0; x < width; ++x) {
      const uint8_t a = row[x * 4 + 3];
      clear = clear && a == 0;
      c.opaque = c.opaque && a == 255;
    }
    if (!clear) {
      run = 0;
      continue;
    }
    if (run++ == 0) runTop = y;
    // Strictly longer, so the upper band wins a tie. Clear rows 0, 3 and 4 give clearTop 3 and
    // clearRows 2.
    if (run > c.clearRows) {
      c.clearTop = runTop;
      c.clearRows = run;
    }
  }
  return c;
}

Texture Texture::Adopt(SDL_Texture* texture, int width, int height, uint64_t ownerId,
                       std::weak_ptr<void> rendererAlive, TexelCoverage coverage) {
  Texture t;
  if (!texture) return t;
  t.handle_ = std::make_shared<Handle>();
  t.handle_->texture = texture;
  t.handle_->rendererAlive = std::move(rendererAlive);
  t.width_ = width;
  t.height_ = height;
  t.ownerId_ = ownerId;
  t.coverage_ = coverage;
  return t;
}

}  // namespace engine
