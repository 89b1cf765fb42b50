#pragma once
// Textures made once from drawn images and shared by key (e.g. "button/green/360x120"),
// for one back-end. The drawn images are kept process-wide by the same key, so a new
// back-end (each test's, a reopened window) only uploads them: a key must always name the
// same picture. A picture baked at build time (a PNG file named after its key in the baked
// pictures folder) is loaded instead of drawn, and not kept beside its texture.
#include <filesystem>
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
  size_t Size() const { return textures_.size(); }
  void Clear() { textures_.clear(); }
  // Forgets the process-wide drawn images (textures already made stay).
  static void ClearImages();
  static size_t ImageCount();
  // Every process-wide image with its key, in no fixed order.
  static void ForEachImage(const std::function<void(const std::string&, const PixelImage&)>& visit);

  // The folder of baked pictures: $DIGGER_BAKED_DIR/pictures, else the build's own; an empty
  // path loads nothing (every picture is drawn).
  static const std::filesystem::path& BakedFolder();
  static void SetBakedFolder(std::filesystem::path folder);
  // The file name of a key's baked picture: the key with "/" as "." and any character
  // outside [A-Za-z0-9._-] as "%XX", then ".png".
  static std::string BakedFileName(const std::string& key);
  RenderBackend& Backend() const { return *backend_; }

 private:
  RenderBackend* backend_;
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace engine
