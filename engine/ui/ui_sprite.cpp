/*
 * Makes interface pictures from a drawing function or a ready texture, and resolves them by
 * preferring a texture of the cache's own back-end over the key.
 */
#include "engine/ui/ui_sprite.h"

namespace engine {

UiSprite UiSprite::Art(std::string key, std::function<PixelImage()> draw, Vec2 size) {
  UiSprite s;
  s.key = std::move(key);
  s.draw = std::move(draw);
  s.size = size;
  return s;
}

UiSprite UiSprite::FromTexture(Texture texture) {
  UiSprite s;
  s.texture = std::move(texture);
  return s;
}

Texture UiSprite::Resolve(TextureCache& cache) const {
  if (texture.Valid() && texture.OwnerId() == cache.Backend().Id()) return texture;
  if (key.empty()) return {};
  return cache.Get(key, draw);
}

// The draw functions are not compared, so pictures that differ need different keys.
bool UiSprite::operator==(const UiSprite& other) const {
  return key == other.key && texture.Sdl() == other.texture.Sdl() && size == other.size;
}

}  // namespace engine
