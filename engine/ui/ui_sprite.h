#pragma once
// A picture for the interface: drawn by code into the texture cache under its key the first
// time it is shown (so templates need no back-end), or a texture made already.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

struct UiSprite {
  std::string key;                   // texture-cache key, e.g. "button/green/360x120"
  std::function<PixelImage()> draw;  // draws the picture on first use
  Texture texture;                   // a ready texture; used instead of the key when set
  Vec2 size;                         // natural size in canvas units; zero: the picture's pixels

  static UiSprite Art(std::string key, std::function<PixelImage()> draw, Vec2 size = {});
  static UiSprite FromTexture(Texture texture);

  bool Empty() const { return key.empty() && !texture.Valid(); }
  // The texture for `cache`'s back-end (empty when none can be made).
  Texture Resolve(TextureCache& cache) const;
  bool operator==(const UiSprite& other) const;
};

}  // namespace engine
