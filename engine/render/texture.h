#pragma once
// A texture on one back-end's renderer. Copies share the same SDL texture; the last copy
// frees it. A texture outliving its back-end becomes inert: the renderer already freed it.
#include <cstdint>
#include <memory>

struct SDL_Texture;

namespace engine {

// What is known of a texture's alpha, so drawing can skip what shows nothing and copy what
// hides everything under it.
struct TexelCoverage {
  bool opaque = false;  // every texel fully opaque
  // A band of whole rows, [clearTop, clearTop + clearRows), all fully transparent.
  int clearTop = 0, clearRows = 0;

  // Of RGBA pixels, `pitch` bytes a row.
  static TexelCoverage Of(const uint8_t* rgba, int width, int height, int pitch);
};

class Texture {
 public:
  Texture() = default;  // empty: draws nothing

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Valid() const;  // holds a texture whose renderer is still alive
  explicit operator bool() const { return Valid(); }
  // The id of the back-end that created it (0 for an empty texture).
  uint64_t OwnerId() const { return ownerId_; }
  // The SDL texture, or nullptr when empty or its renderer is gone.
  SDL_Texture* Sdl() const;
  // Every texel is known to be fully opaque (drawn without blending when untinted).
  bool Opaque() const { return coverage_.opaque; }
  const TexelCoverage& Coverage() const { return coverage_; }

  // Takes ownership of `texture`; `rendererAlive` expires when the renderer is destroyed.
  static Texture Adopt(SDL_Texture* texture, int width, int height, uint64_t ownerId,
                       std::weak_ptr<void> rendererAlive, TexelCoverage coverage = {});

 private:
  struct Handle;
  std::shared_ptr<Handle> handle_;
  int width_ = 0, height_ = 0;
  uint64_t ownerId_ = 0;
  TexelCoverage coverage_;
};

}  // namespace engine
