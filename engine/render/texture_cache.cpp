#include "engine/render/texture_cache.h"

namespace engine {

Texture TextureCache::Get(const std::string& key, const std::function<PixelImage()>& draw) {
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  if (!draw) return {};
  Texture texture = backend_->CreateTexture(draw());
  if (texture) textures_.emplace(key, texture);
  return texture;
}

Texture TextureCache::Find(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? Texture{} : it->second;
}

void TextureCache::Put(const std::string& key, Texture texture) {
  if (texture) textures_[key] = std::move(texture);
}

}  // namespace engine
