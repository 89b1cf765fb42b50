// Text through SDL2_ttf with the DejaVu faces.
#include "engine/render/font.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Renders text to images and judges it by measured size and by counting pixels of one exact
// colour. The exact match leaves out blended edge pixels, so the thresholds are loose lower
// bounds. Loading failures are checked through a temporary log sink.
int OpaquePixels(const PixelImage& img, Rgba8 colour) {
  int n = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) n += img.At(x, y) == colour;
  return n;
}

TEST(Font, MeasuresAndDrawsUtf8Text) {
  auto font = Font::Load(Font::DefaultPath(true), 32);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->PixelSize(), 32);
  const TextSize score = font->Measure("Score 120");
  EXPECT_GT(score.width, 100);
  EXPECT_GE(score.height, 32);
  EXPECT_GT(font->Measure("Score 1200").width, score.width);
  EXPECT_EQ(font->Measure("").width, 0);
  EXPECT_GT(font->Measure("Größe €").width, 0);

  PixelImage plain = font->RenderImage("Score 120", Color::White());
  EXPECT_EQ(plain.Width(), score.width);
  EXPECT_GT(OpaquePixels(plain, {255, 255, 255, 255}), 100);

  PixelImage outlined = font->RenderImage("Score 120", Color::White(), 3, Color::Black());
  // An outline of 3 adds 3 pixels on the left and 3 on the right.
  EXPECT_EQ(outlined.Width(), score.width + 6);
  EXPECT_GT(OpaquePixels(outlined, {0, 0, 0, 255}), 100);
  EXPECT_GT(OpaquePixels(outlined, {255, 255, 255, 255}), 50);
  EXPECT_TRUE(font->RenderImage("", Color::White()).Empty());
}

TEST(Font, AMissingFileGivesNoFontAndSaysWhy) {
  Log::SetConsoleEnabled(false);
  std::string error;
  int h = Log::AddSink([&](const LogEntry& e) { error = e.text; });
  EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", 20));
  // Checked before the next load, whose message would replace this one.
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  EXPECT_FALSE(Font::Load("/etc/hostname", 20));  // not a font
  // The sink refers to a local string, so it is removed before that goes out of scope.
  Log::RemoveSink(h);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
