// The software renderer's caches against drawing every call directly: pictures prepared at
// their drawn size, flip and colour (opaque ones copied without blending), and the still
// layer kept from one frame to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/headless_backend.h"

namespace engine {
namespace {

// Soft edges and every level of opacity: a disc whose alpha falls off to the rim, coloured
// by position, with fully transparent corners.
PixelImage SoftDisc(int w, int h) {
  PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float a = std::clamp(1.4f - std::sqrt(dx * dx + dy * dy) * 2.8f, 0.0f, 1.0f);
      img.Set(x, y, Rgba8::From({static_cast<float>(x) / w, static_cast<float>(y) / h, 0.6f, a}));
    }
  return img;
}

// Opaque, with detail in both directions, so a flip or a shift by one pixel shows.
PixelImage Opaque(int w, int h) {
  PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y,
              Rgba8{static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                    static_cast<uint8_t>((x * 7 + y * 13) % 256), 255});
  return img;
}

int MaxDifference(const PixelImage& a, const PixelImage& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const Rgba8 p = a.At(x, y), q = b.At(x, y);
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                        std::abs(p.a - q.a)});
    }
  return worst;
}

TEST(PictureCacheTest, CachedDrawingMatchesDirectDrawing) {
  auto cached = HeadlessBackend::Create(96, 80);
  auto direct = HeadlessBackend::Create(96, 80);
  ASSERT_TRUE(cached && direct);
  direct->SetCachePictures(false);
  const Color tint{0.8f, 0.5f, 0.3f, 1};
  struct Case {
    const char* name;
    std::function<void(TextureDraw&)> change;
    Rect dest;
  };
  const std::vector<Case> cases = {
      {"own size", [](TextureDraw&) {}, {10, 12, 40, 30}},
      {"fractional place", [](TextureDraw&) {}, {10.6f, 12.4f, 40.3f, 30.7f}},
      {"scaled up", [](TextureDraw&) {}, {3.5f, 2.25f, 71, 53}},
      {"scaled down", [](TextureDraw&) {}, {5, 7, 17, 13}},
      {"tinted", [&](TextureDraw& d) { d.tint = tint; }, {10, 12, 40, 30}},
      {"tinted and scaled", [&](TextureDraw& d) { d.tint = tint; }, {10, 12, 60, 45}},
      {"tinted, half transparent",
       [](TextureDraw& d) {
         d.tint = {0.8f, 0.5f, 0.3f, 0.5f};
       },
       {10, 12, 40, 30}},
      {"flipped", [](TextureDraw& d) { d.flip = Flip::Vertical; }, {10, 12.5f, 40, 30}},
      {"flipped both ways and tinted",
       [&](TextureDraw& d) {
         d.flip = Flip::Both;
         d.tint = tint;
       },
       {10.2f, 12.7f, 40, 30}},
      {"flipped and scaled", [](TextureDraw& d) { d.flip = Flip::Horizontal; }, {10, 12, 55, 37}},
      {"a source part, scaled",
       [](TextureDraw& d) {
         d.source = Rect{5, 5, 20, 15};
       },
       {10, 12, 50, 40}},
      {"a source part, tinted",
       [&](TextureDraw& d) {
         d.source = Rect{5, 5, 20, 15};
         d.tint = tint;
       },
       {10, 12, 20, 15}},
      {"additive and tinted",
       [&](TextureDraw& d) {
         d.blend = BlendMode::Additive;
         d.tint = tint;
       },
       {10, 12, 40, 30}},
      {"flipped, off the edge",
       [](TextureDraw& d) { d.flip = Flip::Vertical; },
       {-15.5f, 60.3f, 50, 30}},
  };
  // Opaque pictures come out the same to the bit; soft edges of a coloured or flipped
  // picture may round differently (SDL blends an uncoloured picture with other code).
  for (const bool soft : {false, true}) {
    const PixelImage picture = soft ? SoftDisc(40, 30) : Opaque(40, 30);
    Texture pictures[2] = {cached->CreateTexture(picture), direct->CreateTexture(picture)};
    Texture under[2] = {cached->CreateTexture(SoftDisc(30, 30)),
                        direct->CreateTexture(SoftDisc(30, 30))};
    EXPECT_EQ(pictures[0].Opaque(), !soft);
    for (const Case& c : cases) {
      TextureDraw draw = TextureDraw::To(c.dest);
      c.change(draw);
      PixelImage frames[2];
      for (int i = 0; i < 2; ++i) {
        HeadlessBackend& backend = i == 0 ? *cached : *direct;
        for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the cache
          backend.BeginFrame(Color::RGBA8(40, 26, 18));
          backend.FillRect({0, 0, 48, 80}, {0.2f, 0.6f, 0.3f, 1});
          backend.DrawTexture(under[i], TextureDraw::To({30, 20, 30, 30}));
          backend.DrawTexture(pictures[i], draw);
          backend.Present();
        }
        frames[i] = backend.ReadPixels();
      }
      EXPECT_LE(MaxDifference(frames[0], frames[1]), soft ? 2 : 0)
          << c.name << (soft ? ", soft picture" : ", opaque picture");
    }
  }
}

TEST(PictureCacheTest, AClearBandIsLeftOutAndNothingElse) {
  auto cached = HeadlessBackend::Create(96, 80);
  auto direct = HeadlessBackend::Create(96, 80);
  ASSERT_TRUE(cached && direct);
  direct->SetCachePictures(false);
  // Soft above and below a band of 45 fully clear rows (a vignette's middle).
  PixelImage banded = SoftDisc(100, 70);
  for (int y = 15; y < 60; ++y)
    for (int x = 0; x < 100; ++x) banded.Set(x, y, Rgba8{});
  Texture pictures[2] = {cached->CreateTexture(banded), direct->CreateTexture(banded)};
  EXPECT_EQ(pictures[0].Coverage().clearTop, 15);
  EXPECT_EQ(pictures[0].Coverage().clearRows, 45);
  struct Case {
    const char* name;
    TextureDraw draw;
    std::optional<Rect> clip;
  };
  TextureDraw plain = TextureDraw::To({-2.5f, 4, 100, 70});
  TextureDraw tinted = plain;
  tinted.tint = {0.8f, 0.5f, 0.3f, 1};
  TextureDraw faint = plain;
  faint.tint = {1, 1, 1, 0.4f};
  TextureDraw additive = plain;
  additive.blend = BlendMode::Additive;
  TextureDraw low = plain;
  low.dest.y = 50;  // the lower part off the frame
  const std::vector<Case> cases = {
      {"own size", plain, std::nullopt},         {"tinted", tinted, std::nullopt},
      {"half transparent", faint, std::nullopt}, {"additive", additive, std::nullopt},
      {"off the frame", low, std::nullopt},      {"clipped", plain, Rect{10, 10, 50, 60}},
  };
  for (const Case& c : cases) {
    PixelImage frames[2];
    for (int i = 0; i < 2; ++i) {
      HeadlessBackend& backend = i == 0 ? *cached : *direct;
      backend.BeginFrame(Color::RGBA8(40, 26, 18));
      backend.FillRect({0, 0, 48, 80}, {0.2f, 0.6f, 0.3f, 1});
      backend.SetClip(c.clip);
      backend.DrawTexture(pictures[i], c.draw);
      backend.Present();
      frames[i] = backend.ReadPixels();
    }
    EXPECT_LE(MaxDifference(frames[0], frames[1]), c.draw.tint.r < 1 ? 2 : 0) << c.name;
  }
}

// Faded and additive copies are blended by the back-end itself: to the bit what SDL draws,
// over opaque and over see-through frames, clipped, in part and off the edge.
TEST(PictureCacheTest, FadedAndAdditiveCopiesMatchTheRendererToTheBit) {
  auto cached = HeadlessBackend::Create(96, 80);
  auto direct = HeadlessBackend::Create(96, 80);
  ASSERT_TRUE(cached && direct);
  direct->SetCachePictures(false);
  const PixelImage picture = SoftDisc(40, 30);
  Texture pictures[2] = {cached->CreateTexture(picture), direct->CreateTexture(picture)};
  Texture under[2] = {cached->CreateTexture(SoftDisc(30, 30)),
                      direct->CreateTexture(SoftDisc(30, 30))};
  struct Case {
    const char* name;
    Rect dest;
    std::optional<Rect> source;
    std::optional<Rect> clip;
  };
  const std::vector<Case> cases = {
      {"whole", {10, 12, 40, 30}, std::nullopt, std::nullopt},
      {"a part", {10, 12, 20, 15}, Rect{5, 5, 20, 15}, std::nullopt},
      {"off the edges", {-15, 60, 40, 30}, std::nullopt, std::nullopt},
      {"clipped", {10, 12, 40, 30}, std::nullopt, Rect{20, 15, 12, 40}},
      {"clipped away", {10, 12, 40, 30}, std::nullopt, Rect{70, 70, 5, 5}},
      {"scaled, then faded", {10, 12, 55, 37}, std::nullopt, std::nullopt},
  };
  for (const Color clear : {Color::RGBA8(40, 26, 18), Color{0.2f, 0.1f, 0.3f, 0.4f}}) {
    for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
      for (const float alpha : {0.02f, 0.093f, 0.5f, 0.996f, 1.0f}) {
        for (const Case& c : cases) {
          TextureDraw draw = TextureDraw::To(c.dest);
          draw.source = c.source;
          draw.tint = {1, 1, 1, alpha};
          draw.blend = blend;
          PixelImage frames[2];
          for (int i = 0; i < 2; ++i) {
            HeadlessBackend& backend = i == 0 ? *cached : *direct;
            backend.BeginFrame(clear);
            backend.FillRect({0, 0, 48, 80}, {0.2f, 0.6f, 0.3f, 0.7f});
            backend.DrawTexture(under[i], TextureDraw::To({30, 20, 30, 30}));
            backend.SetClip(c.clip);
            backend.DrawTexture(pictures[i], draw);
            backend.Present();
            frames[i] = backend.ReadPixels();
          }
          EXPECT_EQ(MaxDifference(frames[0], frames[1]), 0)
              << c.name << ", alpha " << alpha << (blend == BlendMode::Additive ? ", added" : "")
              << (clear.a < 1 ? ", see-through frame" : "");
        }
      }
    }
  }
}

// One frame's calls; `moved` shifts the draws that change from frame to frame.
struct Scene {
  Color clear = Color::RGBA8(40, 26, 18);
  float backdropX = 0;  // the first draws, over a full-screen fill
  std::optional<Rect> clip = Rect{0, 0, 60, 80};
  float movingX = 10;   // a later draw
  bool withTop = true;  // the draws after the moving one
  bool readMidway = false;
};

class StillLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cached = HeadlessBackend::Create(96, 80);
    direct = HeadlessBackend::Create(96, 80);
    ASSERT_TRUE(cached && direct);
    direct->SetCachePictures(false);
    for (int i = 0; i < 2; ++i) {
      HeadlessBackend& b = i == 0 ? *cached : *direct;
      soft[i] = b.CreateTexture(SoftDisc(30, 24));
      opaque[i] = b.CreateTexture(Opaque(20, 16));
    }
  }
  // Draws `scene` on both back-ends and compares the frames, also halfway when asked.
  void Draw(const Scene& scene, const char* name) {
    PixelImage frames[2], midway[2];
    for (int i = 0; i < 2; ++i) {
      HeadlessBackend& b = i == 0 ? *cached : *direct;
      b.BeginFrame(scene.clear);
      b.FillRect({0, 0, 96, 80}, {0.2f, 0.6f, 0.3f, 1});
      b.DrawTexture(opaque[i], TextureDraw::To({scene.backdropX, 40, 20, 16}));
      b.DrawTexture(soft[i], TextureDraw::To({50, 4, 30, 24}));
      b.SetClip(scene.clip);
      b.FillRect({0, 0, 96, 80}, {0.9f, 0.1f, 0.1f, 0.4f});
      b.SetClip(std::nullopt);
      if (scene.readMidway) midway[i] = b.ReadPixels();
      b.DrawTexture(soft[i], TextureDraw::To({scene.movingX, 30, 30, 24}));
      if (scene.withTop) {
        b.SetClip(Rect{20, 0, 76, 80});
        b.DrawTexture(opaque[i], TextureDraw::To({70, 60, 20, 16}));
        b.DrawRect({2, 2, 40, 30}, {0.1f, 0.1f, 0.9f, 0.7f}, 3);
      }
      b.Present();
      frames[i] = b.ReadPixels();
    }
    EXPECT_EQ(MaxDifference(frames[0], frames[1]), 0) << name;
    if (scene.readMidway) {
      EXPECT_EQ(MaxDifference(midway[0], midway[1]), 0) << name << ", midway";
    }
  }
  std::unique_ptr<HeadlessBackend> cached, direct;
  Texture soft[2], opaque[2];
};

TEST_F(StillLayerTest, EveryFrameIsAsIfDrawnWhole) {
  Scene s;
  Draw(s, "first frame");
  Draw(s, "the same frame again");
  Draw(s, "and again, from the kept picture");
  s.movingX = 14;
  Draw(s, "a later draw moved");
  s.movingX = 18;
  Draw(s, "it moves on, over the kept layer");
  s.backdropX = 3;
  Draw(s, "an early draw moved");
  Draw(s, "then stays");
  s.clip = Rect{0, 0, 40, 80};
  Draw(s, "only a clip changed");
  s.withTop = false;
  Draw(s, "the last draws left out");
  Draw(s, "then stays");
  s.withTop = true;
  Draw(s, "the last draws back");
  s.clear = Color::RGBA8(10, 60, 90);
  Draw(s, "another clear colour");
  Draw(s, "then stays");
  s.readMidway = true;
  Draw(s, "the frame read halfway");
  Draw(s, "read halfway again");
  s.readMidway = false;
  s.movingX = 22;
  Draw(s, "after a frame read halfway");
}

TEST_F(StillLayerTest, AFrameLeftOpenOrCutShortStillDrawsWhatCame) {
  Scene s;
  Draw(s, "first frame");
  Draw(s, "kept");
  // A frame with fewer calls than the kept layer holds, read without Present.
  for (int i = 0; i < 2; ++i) {
    HeadlessBackend& b = i == 0 ? *cached : *direct;
    b.BeginFrame(s.clear);
    b.FillRect({0, 0, 96, 80}, {0.2f, 0.6f, 0.3f, 1});
  }
  EXPECT_EQ(MaxDifference(cached->ReadPixels(), direct->ReadPixels()), 0);
  // The next frame begins with no Present before it.
  Draw(s, "after a frame left open");
  Draw(s, "kept again");
  // A texture gone since the last frame is not drawn from the kept picture.
  soft[0] = cached->CreateTexture(Opaque(30, 24));
  soft[1] = direct->CreateTexture(Opaque(30, 24));
  Draw(s, "a texture replaced");
}

}  // namespace
}  // namespace engine
