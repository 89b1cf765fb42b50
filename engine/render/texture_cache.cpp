/*
 * Looks for a picture's texture in this cache's map, then for its image in the process-wide map,
 * and only then reads a baked file or calls the draw function. Drawn images stay in the
 * process-wide map for other caches, while a baked one leaves only its texture here. The
 * process-wide state has no lock, so calls that touch it must not overlap.
 */
#include "engine/render/texture_cache.h"

#include <cstdlib>
#include <optional>

#include "engine/render/image_file.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<const PixelImage>>& Images() {
  static std::unordered_map<std::string, std::shared_ptr<const PixelImage>> images;
  return images;
}

std::filesystem::path& Baked() {
  // The environment is read once, on the first call; an unset or empty variable falls back to the
  // build's folder.
  static std::filesystem::path folder = [] {
    const char* dir = std::getenv("DIGGER_BAKED_DIR");
    return std::filesystem::path(dir && *dir ? dir : DIGGER_BAKED_DIR) / "pictures";
  }();
  return folder;
}

// The baked picture of `key`, when there is one.
std::optional<PixelImage> LoadBaked(const std::string& key) {
  if (Baked().empty()) return std::nullopt;
  const std::filesystem::path file = Baked() / TextureCache::BakedFileName(key);
  // With an error code a failed lookup counts as "no baked picture" instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return LoadImageFile(file.string());
}
}  // namespace

const std::filesystem::path& TextureCache::BakedFolder() {
  return Baked();
}

void TextureCache::SetBakedFolder(std::filesystem::path folder) {
  Baked() = std::move(folder);
}

std::string TextureCache::BakedFileName(const std::string& key) {
  static const char* const hex = "0123456789ABCDEF";
  std::string name;
  // Unsigned, so that a byte above 127 still gives two indexes from 0 to 15. The key "ui/a b"
  // becomes "ui.a%20b.png".
  for (unsigned char c : key) {
    if (c == '/') {
      name += '.';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-') {
      name += static_cast<char>(c);
    } else {
      name += '%';
      name += hex[c >> 4];
      name += hex[c & 15];
    }
  }
  return name + ".png";
}

void TextureCache::ForEachImage(
    const std::function<void(const std::string&, const PixelImage&)>& visit) {
  for (const auto& [key, image] : Images()) visit(key, *image);
}

Texture TextureCache::Get(const std::string& key, const std::function<PixelImage()>& draw) {
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  auto& images = Images();
  auto image = images.find(key);
  if (image == images.end()) {
    // A baked picture is read again by a later back-end rather than kept in memory twice.
    if (std::optional<PixelImage> baked = LoadBaked(key); baked && !baked->Empty()) {
      Texture texture = backend_->CreateTexture(*baked);
      if (texture) textures_.emplace(key, texture);
      return texture;
    }
    if (!draw) return {};
    auto drawn = std::make_shared<const PixelImage>(draw());
    // An empty drawing is not stored, so the next call for the key draws again.
    if (drawn->Empty()) return {};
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
  // An empty texture leaves an existing entry alone; a valid one replaces it.
  if (texture) textures_[key] = std::move(texture);
}

}  // namespace engine
