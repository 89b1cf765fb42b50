#include "engine/render/texture_cache.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<const PixelImage>>& Images() {
  static std::unordered_map<std::string, std::shared_ptr<const PixelImage>> images;
  return images;
}
}  // namespace

Texture TextureCache::Get(const std::string& key, const std::function<PixelImage()>& draw) {
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  auto& images = Images();
  auto image = images.find(key);
  if (image == images.end()) {
    if (!draw) return {};
    auto drawn = std::make_shared<const PixelImage>(draw());
    if (drawn->empty()) return {};
    image = images.emplace(key, std::move(drawn)).first;
  }
  Texture texture = backend_->CreateTexture(*image->second);
  if (texture) textures_.emplace(key, texture);
  return texture;
}

void TextureCache::ClearImages() {
  Images().clear();
}

size_t TextureCache::ImageCount() {
  return Images().size();
}

Texture TextureCache::Find(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? Texture{} : it->second;
}

void TextureCache::Put(const std::string& key, Texture texture) {
  if (texture) textures_[key] = std::move(texture);
}

}  // namespace engine
