#pragma once
// Textures made once from drawn images and shared by key (e.g. "button/green/360x120"),
// for one back-end. The drawn images are kept process-wide by the same key, so a new
// back-end (each test's, a reopened window) only uploads them: a key must always name the
// same picture.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/pixel_image.h"
#include "engine/render/render_backend.h"

namespace engine {

class TextureCache {
 public:
  // `backend` must outlive the cache.
  explicit TextureCache(RenderBackend& backend) : backend_(&backend) {}

  // The texture of `key`, drawing it with `draw` the first time. A failed texture (empty
  // image, renderer error) is not kept, so a later call tries again.
  Texture Get(const std::string& key, const std::function<PixelImage()>& draw);
  // The texture of `key` if made already, else an empty one.
  Texture Find(const std::string& key) const;
  void Put(const std::string& key, Texture texture);
  bool Contains(const std::string& key) const { return textures_.count(key) != 0; }
  size_t size() const { return textures_.size(); }
  void Clear() { textures_.clear(); }
  // Forgets the process-wide drawn images (textures already made stay).
  static void ClearImages();
  static size_t ImageCount();
  RenderBackend& backend() const { return *backend_; }

 private:
  RenderBackend* backend_;
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace engine
