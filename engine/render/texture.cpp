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

Texture Texture::Adopt(SDL_Texture* texture, int width, int height, uint64_t ownerId,
                       std::weak_ptr<void> rendererAlive, bool opaque) {
  Texture t;
  if (!texture) return t;
  t.handle_ = std::make_shared<Handle>();
  t.handle_->texture = texture;
  t.handle_->rendererAlive = std::move(rendererAlive);
  t.width_ = width;
  t.height_ = height;
  t.ownerId_ = ownerId;
  t.opaque_ = opaque;
  return t;
}

}  // namespace engine
