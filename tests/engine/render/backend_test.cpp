// The headless and window back-ends: frames, textures, clipping, screenshots.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/headless_backend.h"
#include "engine/render/image_file.h"
#include "engine/render/nine_slice.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window_backend.h"

namespace engine {
namespace {

// Draws small frames through the headless and window back-ends and checks the resulting pixels
// against exact or nearly exact colours. The usual path is to begin a frame, draw, optionally
// present, then read the pixels back or save them as PNG. Other tests follow texture ownership
// across two back-ends, the cache's two layers of images and textures, and the log lines that
// failures leave. Rectangles are position then size, so their right and bottom edges are
// exclusive.
const Color kSky{0.2f, 0.4f, 0.8f, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

std::string OutPath(const std::string& name) {
  return std::string(DIGGER_ART_OUTPUT_DIR) + "/" + name;
}

// Captures warnings and errors for the length of a test.
class LogCapture {
 public:
  // The sink holds a pointer to this object, so the object must stay in place while it is
  // registered.
  LogCapture() {
    Log::SetConsoleEnabled(false);
    handle_ = Log::AddSink([this](const LogEntry& e) {
      if (e.level != LogLevel::Info) lines.push_back(e.text);
    });
  }
  ~LogCapture() {
    // Runs before the members are destroyed, so no late message can reach a dead list.
    Log::RemoveSink(handle_);
    Log::SetConsoleEnabled(true);
  }
  std::vector<std::string> lines;

 private:
  int handle_;
};

// Allows for rounding in blending: half of 255 may come out as 127 or 128. Channels widen to int
// before subtracting, so a negative difference does not wrap.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Left half red, right half green.
PixelImage Halves() {
  PixelImage img(8, 4, kRed);
  img.FillRect({4, 0, 4, 4}, kGreen);
  return img;
}

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = HeadlessBackend::Create(64, 48);
    // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use the
    // back-end without checking it.
    ASSERT_TRUE(backend);
  }
  // Reads back the whole frame for one pixel; tests that check many points keep a single image
  // instead.
  Rgba8 PixelAt(int x, int y) { return backend->ReadPixels().At(x, y); }
  std::unique_ptr<HeadlessBackend> backend;
};

TEST_F(HeadlessTest, AFrameSavedAsPngHasTheRectWhereItWasDrawn) {
  EXPECT_EQ(backend->Width(), 64);
  EXPECT_EQ(backend->Height(), 48);
  EXPECT_TRUE(backend->IsHeadless());
  backend->BeginFrame(kSky);
  backend->FillRect({10, 12, 20, 8}, kRed);
  backend->Present();
  const std::string path = OutPath("headless_frame.png");
  ASSERT_TRUE(backend->SaveScreenshot(path));
  auto png = LoadImageFile(path);
  ASSERT_TRUE(png);
  ASSERT_EQ(png->Width(), 64);
  const Rgba8 sky = Rgba8::From(kSky);
  EXPECT_EQ(png->At(10, 12), Rgba8::From(kRed));
  // The last covered pixel: 10 + 20 - 1 = 29 and 12 + 8 - 1 = 19. Its right neighbour must already
  // be background.
  EXPECT_EQ(png->At(29, 19), Rgba8::From(kRed));
  EXPECT_EQ(png->At(30, 19), sky);
  EXPECT_EQ(png->At(9, 12), sky);
  EXPECT_EQ(png->At(15, 20), sky);
  EXPECT_EQ(png->At(63, 47), sky);
  // The next frame starts clean.
  backend->BeginFrame(kSky);
  EXPECT_EQ(PixelAt(15, 15), sky);
}

TEST_F(HeadlessTest, TexturesDrawWithSourceFlipTintAndBlend) {
  Texture halves = backend->CreateTexture(Halves());
  ASSERT_TRUE(halves);
  EXPECT_EQ(halves.Width(), 8);
  EXPECT_EQ(halves.OwnerId(), backend->Id());

  struct Case {
    const char* name;
    TextureDraw draw;
    Rgba8 left, right;  // at x = 2 and x = 13 of a 16-pixel-wide quad at the origin
  };
  const Rgba8 red = Rgba8::From(kRed), green = Rgba8::From(kGreen);
  // Background for this test is black, not the blue used elsewhere.
  const Rgba8 sky = Rgba8::From(Color::Black());
  // The 8 by 4 picture is doubled in size, so the colours meet at x = 8, between the two sampled
  // columns.
  TextureDraw plain = TextureDraw::To({0, 0, 16, 8});
  TextureDraw flipped = plain;
  flipped.flip = Flip::Horizontal;
  TextureDraw turned = plain;
  turned.angle = 180;
  TextureDraw rightHalf = plain;
  // Takes the green half alone and stretches it over the whole quad, so both samples are green.
  rightHalf.source = Rect{4, 0, 4, 4};
  TextureDraw tinted = plain;
  tinted.tint = {1, 1, 1, 0.5f};
  TextureDraw hidden = plain;
  hidden.tint = Color::Clear();
  const std::vector<Case> cases = {
      {"plain", plain, red, green},
      {"flipped", flipped, green, red},
      {"turned half a turn", turned, green, red},
      {"source rect", rightHalf, green, green},
      {"half transparent", tinted, {128, 0, 0, 255}, {0, 128, 0, 255}},
      {"fully transparent", hidden, sky, sky},
  };
  for (const Case& c : cases) {
    backend->BeginFrame(Color::Black());
    backend->DrawTexture(halves, c.draw);
    backend->Present();
    PixelImage frame = backend->ReadPixels();
    EXPECT_TRUE(Near(frame.At(2, 4), c.left)) << c.name;
    EXPECT_TRUE(Near(frame.At(13, 4), c.right)) << c.name;
  }

  backend->BeginFrame(Color::Black());
  backend->FillRect({0, 0, 8, 8}, kRed);
  backend->FillRect({0, 0, 8, 8}, kGreen, BlendMode::Additive);
  EXPECT_EQ(PixelAt(4, 4), (Rgba8{255, 255, 0, 255}));
  // Earlier frames drew as well, so a count of 2 shows that it covers the current frame alone.
  EXPECT_EQ(backend->DrawCallCount(), 2);

  // An opaque fill covers a see-through frame and a translucent fill under it alike.
  backend->BeginFrame({0.1f, 0.2f, 0.3f, 0.25f});
  backend->FillRect({0, 0, 8, 8}, {0.9f, 0.1f, 0.5f, 0.4f});
  // Spans x from 4 to 11, over the translucent fill up to 7 and over the bare frame beyond, hence
  // samples at 5 and 10.
  backend->FillRect({4, 0, 8, 8}, kSky);
  PixelImage frame = backend->ReadPixels();
  EXPECT_EQ(frame.At(5, 4), Rgba8::From(kSky));
  EXPECT_EQ(frame.At(10, 4), Rgba8::From(kSky));
}

TEST_F(HeadlessTest, ClipLimitsDrawingUntilLifted) {
  backend->BeginFrame(Color::Black());
  backend->SetClip(Rect{0, 0, 10, 48});
  backend->FillRect({0, 0, 64, 48}, kRed);
  EXPECT_EQ(PixelAt(5, 5), Rgba8::From(kRed));
  EXPECT_EQ(PixelAt(20, 5), Rgba8::From(Color::Black()));
  // An empty rectangle and no rectangle are opposites: the first blocks all drawing, the second
  // lifts the limit.
  backend->SetClip(Rect{30, 30, 0, 0});  // empty: clips everything
  backend->FillRect({0, 0, 64, 48}, kGreen);
  EXPECT_EQ(PixelAt(20, 5), Rgba8::From(Color::Black()));
  backend->SetClip(std::nullopt);
  backend->FillRect({0, 0, 64, 48}, kGreen);
  EXPECT_EQ(PixelAt(20, 5), Rgba8::From(kGreen));
  backend->DrawRect({40, 10, 10, 10}, kRed, 2);
  // The 2-pixel outline grows inwards, so columns 40 and 41 are red and the interior keeps its
  // green.
  EXPECT_EQ(PixelAt(41, 15), Rgba8::From(kRed));
  EXPECT_EQ(PixelAt(45, 15), Rgba8::From(kGreen));
}

TEST_F(HeadlessTest, ForeignAndOrphanedTexturesDrawNothing) {
  LogCapture log;
  auto other = HeadlessBackend::Create(8, 8);
  ASSERT_TRUE(other);
  Texture foreign = other->CreateTexture(PixelImage(4, 4, kRed));
  backend->BeginFrame(Color::Black());
  for (int i = 0; i < 10; ++i) backend->DrawTexture(foreign, TextureDraw::To({0, 0, 8, 8}));
  backend->DrawTexture(Texture{}, TextureDraw::To({0, 0, 8, 8}));
  EXPECT_EQ(PixelAt(2, 2), Rgba8::From(Color::Black()));
  // Refused draws, whether from a foreign or an empty handle, must not count as draw calls.
  EXPECT_EQ(backend->DrawCallCount(), 0);
  EXPECT_GE(log.lines.size(), 1u);
  EXPECT_LE(log.lines.size(), 3u);  // a bad texture in a loop does not flood the log

  other.reset();  // the renderer frees its textures; the handle must not free it again
  EXPECT_FALSE(foreign.Valid());
  EXPECT_EQ(foreign.Sdl(), nullptr);
  // The handle has outlived its owner, and drawing with it must still be harmless.
  backend->DrawTexture(foreign, TextureDraw::To({0, 0, 8, 8}));
  EXPECT_FALSE(backend->CreateTexture(PixelImage{}));
}

TEST_F(HeadlessTest, TexturesComeFromSurfacesToo) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
  Texture t = backend->CreateTexture(surface);
  // Freed before the draw, so the texture must hold its own copy of the pixels.
  SDL_FreeSurface(surface);
  ASSERT_TRUE(t);
  backend->BeginFrame(Color::Black());
  backend->DrawTexture(t, TextureDraw::To({0, 0, 4, 4}));
  EXPECT_EQ(PixelAt(1, 1), Rgba8::From(kGreen));
  // The cast selects the surface overload for a null pointer.
  EXPECT_FALSE(backend->CreateTexture(static_cast<SDL_Surface*>(nullptr)));
}

TEST_F(HeadlessTest, ScreenshotToABadPathFailsWithAReason) {
  LogCapture log;
  backend->BeginFrame(kSky);
  EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-folder/frame.png"));
  // Counted before the load attempt below, so a message from that cannot change the number.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("/nonexistent-folder/frame.png"), std::string::npos);
  EXPECT_FALSE(LoadImageFile("/nonexistent-folder/frame.png"));
}

TEST_F(HeadlessTest, TextureCacheDrawsEachKeyOnceAndKeepsNoFailures) {
  // An image left under the same key by an earlier test would keep the draw counter at 0.
  TextureCache::ClearImages();  // the drawn images are kept process-wide
  TextureCache cache(*backend);
  int draws = 0;
  auto draw = [&] {
    ++draws;
    return PixelImage(4, 4, kRed);
  };
  Texture a = cache.Get("red", draw);
  Texture b = cache.Get("red", draw);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(a.Sdl(), b.Sdl());
  EXPECT_EQ(cache.Find("red").Sdl(), a.Sdl());
  EXPECT_FALSE(cache.Find("blue"));
  // An empty picture gives an empty texture and leaves no entry, so a later request can try again.
  EXPECT_FALSE(cache.Get("empty", [] { return PixelImage{}; }));
  EXPECT_FALSE(cache.Contains("empty"));
  EXPECT_EQ(cache.Size(), 1u);
  cache.Clear();
  EXPECT_TRUE(a.Valid());  // held textures outlive the cache

  // Another back-end gets its own texture of the same picture, without drawing it again.
  auto other = HeadlessBackend::Create(8, 8);
  // Declared after its back-end, so it is destroyed first.
  TextureCache otherCache(*other);
  Texture c = otherCache.Get("red", draw);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(c.OwnerId(), other->Id());
  TextureCache::ClearImages();
  // Both layers must go before the picture is drawn again: the shared images above and this
  // cache's own textures here.
  otherCache.Clear();
  otherCache.Get("red", draw);
  EXPECT_EQ(draws, 2);
}

TEST_F(HeadlessTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  PixelImage framed(12, 12, kRed);
  framed.FillRect({4, 4, 4, 4}, kGreen);
  Texture t = backend->CreateTexture(framed);
  backend->BeginFrame(Color::Black());
  // With insets of 4, the columns split into 0-3, 4-35 and 36-39 and the rows into 0-3, 4-15 and
  // 16-19, so (35, 15) is the last pixel of the middle.
  DrawNineSlice(*backend, t, {0, 0, 40, 20}, Insets::All(4));
  const Rgba8 red = Rgba8::From(kRed), green = Rgba8::From(kGreen);
  PixelImage frame = backend->ReadPixels();
  EXPECT_EQ(frame.At(3, 3), red);    // corner at its own size
  EXPECT_EQ(frame.At(4, 4), green);  // the middle starts right after it
  EXPECT_EQ(frame.At(20, 10), green);
  EXPECT_EQ(frame.At(20, 2), red);   // top edge stretched along x
  EXPECT_EQ(frame.At(37, 10), red);  // right edge
  EXPECT_EQ(frame.At(35, 15), green);
  EXPECT_EQ(frame.At(41, 10), Rgba8::From(Color::Black()));
  EXPECT_EQ(backend->DrawCallCount(), 9);

  // Corners scaled by 2; a destination too small for them shrinks the insets.
  backend->BeginFrame(Color::Black());
  // Corners are now 8 pixels wide, which makes (7, 7) the last red one.
  DrawNineSlice(*backend, t, {0, 0, 40, 40}, Insets::All(4), 2);
  EXPECT_EQ(backend->ReadPixels().At(7, 7), red);
  backend->BeginFrame(Color::Black());
  // Two 8-pixel corners would need 16 pixels where there are 4; nothing may spill past the
  // destination.
  DrawNineSlice(*backend, t, {0, 0, 4, 4}, Insets::All(4), 2);
  EXPECT_EQ(backend->ReadPixels().At(1, 1), red);
  EXPECT_EQ(backend->ReadPixels().At(5, 5), Rgba8::From(Color::Black()));
}

TEST(WindowBackend, OpensOnTheDummyVideoDriverAndKeepsTheFrameAfterPresent) {
  // Must be set before the window is created, since SDL reads it when it starts video.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  LogCapture log;
  WindowConfig config;
  config.title = "test";
  config.width = 90;
  config.height = 160;
  config.vsync = false;
  config.hidden = true;
  auto window = WindowBackend::Create(config);
  // A machine that cannot open even this driver skips the test and does not fail it.
  if (!window) GTEST_SKIP() << "no video driver here";
  EXPECT_FALSE(window->IsHeadless());
  EXPECT_EQ(window->Width(), 90);
  EXPECT_EQ(window->Height(), 160);
  window->BeginFrame(kSky);
  window->FillRect({0, 0, 45, 160}, kRed);
  window->Present();
  int events = 0;
  window->PollEvents([&](const SDL_Event&) { ++events; });
  // SDL does not promise the back buffer's contents after a present, so the back-end has to keep
  // the frame itself.
  PixelImage frame = window->ReadPixels();
  EXPECT_EQ(frame.At(10, 80), Rgba8::From(kRed));
  EXPECT_EQ(frame.At(80, 80), Rgba8::From(kSky));
  EXPECT_TRUE(window->SaveScreenshot(OutPath("window_frame.png")));
}

}  // namespace
}  // namespace engine
