/*
 * Draws the pictures of a run in code and hands them out as textures. The public methods of RunArt
 * build a key and a drawing function, and Get passes both to the texture cache, or returns an
 * empty texture when there is none. The helpers at the top paint the larger scenes from
 * proportions of the requested size. DirtTintAtDepth and DepthShade choose colours by depth, and
 * DepthShade is the counterpart of the evenly coloured underground picture.
 */
#include "game/play/run_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/host/host.h"
#include "engine/render/art_tools.h"
#include "engine/render/screen.h"

namespace Bellmoor {

namespace art = game::art;
using engine::Color;
using engine::PixelImage;
using engine::Texture;
using engine::Vec2;

namespace {

// One unit of the depth scale used by art::DepthColor spans 300 world units.
constexpr float kDepthUnitsPerWorldUnit = 1.0f / 300.0f;

std::string Px(int px) {
  return std::to_string(px);
}

// Dirt under a grass strip with a few blades poking up from its top edge.
PixelImage GrassTopBlock(int px, uint32_t variant) {
  PixelImage img = art::DirtBlock(px, art::DirtTint::Brown, variant + 40);
  const float s = static_cast<float>(img.Width());
  // Seeded from the variant alone, so a variant has the same turf whenever it is drawn.
  engine::art::ArtRandom rng(variant * 977u + 3u);
  // While alpha is preserved, the turf recolours the block without spilling over its outline. It
  // is switched off again below so that the blades can also cover transparent pixels.
  img.SetPreserveAlpha(true);
  const float band = s * 0.3f;
  img.FillRect({0, 0, s, band}, engine::Paint::Vertical(0, band, engine::art::Hex(0x8BD651),
                                                        engine::art::Hex(0x4E9A2C)));
  // A ragged lower edge of the turf.
  for (int i = 0; i < 7; ++i) {
    // One ellipse per seventh of the width, so the ragged edge has no long bare stretch: at s =
    // 70, the third one lies between 21 and 29.
    float x = (i + rng.Range(0.1f, 0.9f)) * s / 7;
    img.FillEllipse({x, band}, {s * rng.Range(0.06f, 0.1f), s * rng.Range(0.04f, 0.08f)},
                    engine::art::Hex(0x4E9A2C));
  }
  img.FillRect({0, 0, s, s * 0.06f}, engine::art::WithAlpha(engine::art::Hex(0xC9F08A), 0.7f));
  img.SetPreserveAlpha(false);
  for (int i = 0; i < 9; ++i) {
    float x = rng.Range(0.05f, 0.95f) * s;
    float h = rng.Range(0.08f, 0.16f) * s;
    const Vec2 blade[] = {{x - s * 0.025f, s * 0.06f},
                          {x + rng.Range(-0.03f, 0.03f) * s, -h + s * 0.06f},
                          {x + s * 0.025f, s * 0.06f}};
    img.FillPolygon(blade, engine::art::Hex(0x6CC23C));
  }
  return img;
}

PixelImage SkyImage(int w, int h) {
  PixelImage img(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  img.FillRect({0, 0, fw, fh}, engine::Paint::Linear({0, 0}, {0, fh},
                                                     {{0, engine::art::Hex(0x3E8FD8)},
                                                      {0.6f, engine::art::Hex(0x8CCBF2)},
                                                      {1, engine::art::Hex(0xDDF3FF)}}));
  // Sun with a soft halo.
  const Vec2 sun{fw * 0.78f, fh * 0.22f};
  // The halo reaches alpha 0 exactly at the circle's radius, which leaves no visible rim. The
  // solid disc goes on top of it.
  img.FillCircle(sun, fw * 0.2f,
                 engine::Paint::Radial(sun, fw * 0.2f, engine::art::Hex(0xFFF6C8, 0.6f),
                                       engine::art::Hex(0xFFF6C8, 0)));
  img.FillCircle(sun, fw * 0.065f, engine::art::Hex(0xFFF1A8));
  // Clouds: clusters of white ellipses with a shaded base.
  engine::art::ArtRandom rng(20260101u);
  for (int c = 0; c < 4; ++c) {
    Vec2 at{rng.Range(0.05f, 0.95f) * fw, rng.Range(0.12f, 0.55f) * fh};
    float r = rng.Range(0.05f, 0.08f) * fw;
    for (int i = 0; i < 5; ++i) {
      // The five puffs sit at -1.6r to 1.6r around the centre, closer together than they are wide,
      // so they merge into one cloud.
      Vec2 p{at.x + (i - 2) * r * 0.8f, at.y + rng.Range(-0.3f, 0.3f) * r};
      img.FillEllipse({p.x, p.y + r * 0.25f}, {r * 1.1f, r * 0.7f},
                      engine::art::Hex(0xC9E4F5, 0.9f));
      img.FillEllipse(p, {r * 1.05f, r * 0.75f}, engine::art::Hex(0xFFFFFF, 0.95f));
    }
  }
  // Two rows of far hills down to the horizon.
  for (int layer = 0; layer < 2; ++layer) {
    // The outline starts at the bottom left corner and is closed through the bottom right one
    // after the loop. The far row is painted first, so the near one overlaps it.
    std::vector<Vec2> hill{{0, fh}};
    const float base = fh * (layer == 0 ? 0.72f : 0.84f);
    const float amp = fh * (layer == 0 ? 0.1f : 0.07f);
    for (int i = 0; i <= 24; ++i) {
      float x = fw * i / 24.0f;
      // The two factors range over 0.2 to 1 and 0.4 to 1, so the ridge stays above base and at
      // most amp over it. That is why the gradient below can start at base - amp.
      float y = base - amp * (0.6f + 0.4f * std::sin(i * 0.9f + layer * 2.1f)) *
                           (0.7f + 0.3f * std::sin(i * 0.37f + 1.3f));
      hill.push_back({x, y});
    }
    hill.push_back({fw, fh});
    const Color top = layer == 0 ? engine::art::Hex(0x8FC9A0) : engine::art::Hex(0x6FB552);
    const Color bottom = layer == 0 ? engine::art::Hex(0x6FAE84) : engine::art::Hex(0x4F9A3A);
    img.FillPolygon(hill, engine::Paint::Vertical(base - amp, fh, top, bottom));
  }
  return img;
}

// Strata flattened to the base colour of depth 0, so a sprite tint can darken it evenly.
PixelImage UndergroundImage(int w, int h) {
  constexpr float top = 0, bottom = 0.3f;
  PixelImage img = art::DepthBackground(w, h, top, bottom, 7);
  const Color base = art::DepthColor(top);
  for (int y = 0; y < img.Height(); ++y) {
    // The depth colour at the middle of this pixel row: in a picture 100 high, row 49 lies at
    // 0.495 * 0.3 = 0.1485.
    const Color row = art::DepthColor(top + (y + 0.5f) / img.Height() * (bottom - top));
    // Multiplying by base over row cancels the darkening with depth but keeps the texture, which
    // varies around the row colour.
    const float fr = base.r / row.r, fg = base.g / row.g, fb = base.b / row.b;
    for (int x = 0; x < img.Width(); ++x) {
      engine::Rgba8 p = img.At(x, y);
      auto scale = [](uint8_t v, float f) {
        // Brightening can pass the top of a byte: 200 * 1.5 is 300 and must be held at 255 before
        // the cast.
        return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f));
      };
      img.Set(x, y, {scale(p.r, fr), scale(p.g, fg), scale(p.b, fb), p.a});
    }
  }
  return img;
}

PixelImage VignetteImage(int w, int h) {
  PixelImage img(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const Vec2 c{fw / 2, fh * 0.45f};
  // The radius is 0.55 of the diagonal: 550 pixels for 600 by 800. The middle stays clear out to
  // 55% of that, about 302 pixels, and the darkening grows from there toward the corners.
  const float r = std::sqrt(fw * fw + fh * fh) * 0.55f;
  img.FillRect({0, 0, fw, fh}, engine::Paint::Radial(c, r,
                                                     {{0, engine::art::Hex(0x000000, 0)},
                                                      {0.55f, engine::art::Hex(0x000000, 0)},
                                                      {1, engine::art::Hex(0x0B0604, 0.55f)}}));
  return img;
}

}  // namespace

RunArt RunArt::ForScreen(float orthographicSize) {
  engine::Host* host = engine::Host::Current();
  // The orthographic size is half the visible height, so a screen 1920 pixels high with size 10
  // gives 96 pixels per unit. The scale is taken once; a RunArt made earlier does not follow a
  // later change of screen size.
  const float ppu = static_cast<float>(engine::Screen::Height()) / (2 * orthographicSize);
  // With no host there is no cache, so the picture methods give empty textures instead of failing.
  return RunArt(host ? &host->Textures() : nullptr, ppu);
}

int RunArt::Pixels(float worldUnits) const {
  // At 96 pixels per unit, 0.05 units round to 5 pixels and are raised to 8.
  return std::max(8, static_cast<int>(std::lround(worldUnits * pixelsPerUnit_)));
}

// The key must name everything that changes the picture, such as size, variant and frame; two
// pictures under one key would be mixed up.
Texture RunArt::Get(const std::string& key, const std::function<PixelImage()>& draw) const {
  return cache_ ? cache_->Get(key, draw) : Texture{};
}

std::vector<Texture> RunArt::Dirt(art::DirtTint tint, int px) const {
  std::vector<Texture> out;
  for (int v = 0; v < kDirtVariants; ++v)
    out.push_back(
        Get(std::string("run/dirt/") + art::ToString(tint) + "/" + std::to_string(v) + "/" + Px(px),
            [=] { return art::DirtBlock(px, tint, static_cast<uint32_t>(v)); }));
  return out;
}

std::vector<Texture> RunArt::SurfaceDirt(int px) const {
  std::vector<Texture> out;
  for (int v = 0; v < kDirtVariants; ++v)
    out.push_back(Get("run/surface/" + std::to_string(v) + "/" + Px(px),
                      [=] { return GrassTopBlock(px, static_cast<uint32_t>(v)); }));
  return out;
}

Texture RunArt::CoinBlock(int px) const {
  return Get("run/coin_block/" + Px(px), [=] { return art::CoinBlock(px); });
}

Texture RunArt::Rock(int px) const {
  return Get("run/rock/" + Px(px), [=] { return art::Rock(px, 1); });
}

std::vector<Texture> RunArt::DrillFrames(const art::DrillSkin& skin, art::DrillPose pose, int width,
                                         int height) const {
  // The two poses have their own frame counts, and the pose is part of the key, so frame 0 of one
  // is not taken for frame 0 of the other.
  const int count = pose == art::DrillPose::Idle ? art::kDrillIdleFrames : art::kDrillSpinFrames;
  std::vector<Texture> out;
  // Skins are told apart by name alone, so two skins with different looks need different names.
  for (int f = 0; f < count; ++f)
    out.push_back(Get("run/drill/" + skin.name +
                          (pose == art::DrillPose::Idle ? "/idle/" : "/drill/") +
                          std::to_string(f) + "/" + Px(width) + "x" + Px(height),
                      [=] { return art::Drill(width, height, skin, pose, f); }));
  return out;
}

std::vector<Texture> RunArt::DirtChunks(int px) const {
  std::vector<Texture> out;
  for (int t = 0; t < art::kDirtTintCount; ++t)
    out.push_back(Get("run/chunk/" + std::to_string(t) + "/" + Px(px), [=] {
      // The index serves as both tint and seed, giving one chunk shape per dirt tint.
      return art::DirtChunk(px, static_cast<art::DirtTint>(t), static_cast<uint32_t>(t));
    }));
  return out;
}

std::vector<Texture> RunArt::RockShards(int px) const {
  std::vector<Texture> out;
  for (int v = 0; v < 3; ++v)
    out.push_back(Get("run/shard/" + std::to_string(v) + "/" + Px(px),
                      [=] { return art::RockShard(px, static_cast<uint32_t>(v)); }));
  return out;
}

Texture RunArt::Spark(int px) const {
  return Get("run/spark/" + Px(px), [=] { return art::Spark(px); });
}
Texture RunArt::Fireball(int px) const {
  return Get("run/fireball/" + Px(px), [=] { return art::Fireball(px); });
}
Texture RunArt::Smoke(int px) const {
  return Get("run/smoke/" + Px(px), [=] { return art::Smoke(px); });
}
Texture RunArt::Sky(int width, int height) const {
  return Get("run/sky/" + Px(width) + "x" + Px(height), [=] { return SkyImage(width, height); });
}
Texture RunArt::Underground(int width, int height) const {
  return Get("run/underground/" + Px(width) + "x" + Px(height),
             [=] { return UndergroundImage(width, height); });
}
Texture RunArt::Vignette(int width, int height) const {
  return Get("run/vignette/" + Px(width) + "x" + Px(height),
             [=] { return VignetteImage(width, height); });
}

// Each limit belongs to the deeper layer: a depth of exactly 30 is already Clay.
art::DirtTint DirtTintAtDepth(float depth) {
  if (depth < 30) return art::DirtTint::Brown;
  if (depth < 90) return art::DirtTint::Clay;
  if (depth < 170) return art::DirtTint::Loam;
  static constexpr art::DirtTint cycle[] = {art::DirtTint::Sand, art::DirtTint::Clay,
                                            art::DirtTint::Brown, art::DirtTint::Loam};
  // From 170 down the tint changes every 80 units and repeats after 320: depth 250 gives band 1,
  // Clay, and depth 500 gives 4 % 4 = 0, Sand again.
  const int band = static_cast<int>((depth - 170) / 80) % 4;
  return cycle[band];
}

Color DepthShade(float depth) {
  const Color top = art::DepthColor(0);
  // Depths above the surface count as 0, where the result is white and leaves a tinted sprite
  // unchanged.
  const Color here = art::DepthColor(std::max(0.0f, depth) * kDepthUnitsPerWorldUnit);
  // Dividing by the surface colour gives the factor that turns it into the colour at this depth.
  // The cap at 1 means the tint can darken but not brighten.
  return {std::min(1.0f, here.r / top.r), std::min(1.0f, here.g / top.g),
          std::min(1.0f, here.b / top.b), 1};
}

}  // namespace Bellmoor
