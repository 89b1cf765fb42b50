#pragma once
// The run's pictures as textures of a texture cache, drawn once per key and size: dirt blocks
// by depth band, the surface row with its grass, rocks, drill skin frames, particles, the sky,
// the underground backdrop and the screen vignette. Without a cache every texture is empty
// and sprites draw as plain rectangles (headless tests without a back-end).
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "game/art/game_art.h"

namespace Bellmoor {

class RunArt {
 public:
  static constexpr int kDirtVariants = 3;

  RunArt() = default;
  RunArt(engine::TextureCache* cache, float pixelsPerUnit)
      : cache_(cache), pixelsPerUnit_(pixelsPerUnit) {}
  // The running host's cache (none without a host), at the pixels per world unit of a camera
  // of `orthographicSize` on the current screen.
  static RunArt ForScreen(float orthographicSize);

  bool HasTextures() const { return cache_ != nullptr; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // A world length in whole pixels (at least 8).
  int Pixels(float worldUnits) const;

  std::vector<engine::Texture> Dirt(game::art::DirtTint tint, int px) const;
  std::vector<engine::Texture> SurfaceDirt(int px) const;  // dirt under a strip of grass
  engine::Texture Rock(int px) const;
  engine::Texture CoinBlock(int px) const;
  std::vector<engine::Texture> DrillFrames(const game::art::DrillSkin& skin,
                                           game::art::DrillPose pose, int width, int height) const;
  std::vector<engine::Texture> DirtChunks(int px) const;
  std::vector<engine::Texture> RockShards(int px) const;
  engine::Texture Spark(int px) const;
  engine::Texture Fireball(int px) const;
  engine::Texture Smoke(int px) const;
  // Sky over the surface: gradient, sun, clouds and far hills; its bottom edge is the horizon.
  engine::Texture Sky(int width, int height) const;
  // Underground strata of an even base colour (the brown of depth 0), tinted darker with depth
  // by its sprite; mirrored copies join without a seam.
  engine::Texture Underground(int width, int height) const;
  engine::Texture Vignette(int width, int height) const;

 private:
  engine::Texture Get(const std::string& key,
                      const std::function<engine::PixelImage()>& draw) const;
  engine::TextureCache* cache_ = nullptr;
  float pixelsPerUnit_ = 50;
};

// The dirt of a depth band: light earth near the surface, then clay, loam and sand layers.
// `depth` is in world units below the surface.
game::art::DirtTint DirtTintAtDepth(float depth);
// How much the world darkens at `depth` world units below the surface (1 at the surface),
// per channel, following the earth colour of the art kit.
engine::Color DepthShade(float depth);

}  // namespace Bellmoor
