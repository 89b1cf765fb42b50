// Drawing ops of the art kit, checked at chosen pixels.
#include "engine/render/pixel_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Draws shapes, gradients, outlines, shadows and noise into small PixelImage objects and compares
// chosen pixels with values worked out by hand. Pixel (x, y) is sampled at its centre, (x + 0.5, y
// + 0.5), which is where the expected coverage and gradient values come from. The shape tests run
// from a table: a fresh 16 x 16 image, one draw function, then probes that give an alpha range.
// The later tests call the image directly and mostly expect exact bytes, so a change in rounding
// shows up there first.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct Probe {
  int x, y;
  int alphaMin, alphaMax;  // expected alpha range at (x, y)
};

struct ShapeCase {
  std::string name;
  std::function<void(PixelImage&)> draw;
  std::vector<Probe> probes;
};

TEST(PixelImage, ShapesCoverTheExpectedPixels) {
  const std::vector<ShapeCase> cases = {
      {"rect",
       [](PixelImage& i) {
         i.FillRect({2, 2, 4, 4}, kRed);
       },
       {{3, 3, 255, 255}, {2, 5, 255, 255}, {1, 3, 0, 0}, {6, 3, 0, 0}}},
      {"rect on half pixels",
       [](PixelImage& i) {
         // The rectangle spans x 2.5 to 5.5, so columns 2 and 5 are half covered, with alpha near
         // 128, and columns 3 and 4 are full.
         i.FillRect({2.5f, 2, 3, 4}, kRed);
       },
       {{2, 3, 120, 136}, {3, 3, 255, 255}, {5, 3, 120, 136}, {6, 3, 0, 0}}},
      {"circle",
       [](PixelImage& i) {
         i.FillCircle({8, 8}, 5, kRed);
       },
       // (8,3) has its centre 4.53 from the circle's centre; (8,2) 5.52.
       {{8, 8, 255, 255}, {8, 3, 240, 255}, {8, 2, 0, 0}, {12, 12, 0, 0}}},
      {"rounded rect",
       [](PixelImage& i) {
         i.FillRoundedRect({0, 0, 16, 16}, 6, kRed);
       },
       {{0, 0, 0, 0}, {15, 15, 0, 0}, {8, 0, 255, 255}, {0, 8, 255, 255}, {2, 2, 200, 255}}},
      {"ring",
       [](PixelImage& i) {
         // Radius 5 and width 2 give a band from 4 to 6 around the centre. The centre of (13, 8)
         // is 5.52 away, inside it; that of (14, 8) is 6.52 away, past the soft rim.
         i.StrokeCircle({8, 8}, 5, 2, kRed);
       },
       {{8, 8, 0, 0}, {8, 3, 255, 255}, {13, 8, 240, 255}, {14, 8, 0, 10}, {8, 0, 0, 0}}},
      {"triangle",
       [](PixelImage& i) {
         const Vec2 t[] = {{0, 0}, {16, 0}, {0, 16}};
         i.FillPolygon(t, kRed);
       },
       {{2, 2, 255, 255}, {12, 12, 0, 0}, {8, 7, 100, 160}}},  // (8, 7) sits on the long edge
      {"clockwise or not",
       [](PixelImage& i) {
         // The triangle above with its points in reverse order: the fill must not depend on
         // winding.
         const Vec2 t[] = {{0, 16}, {16, 0}, {0, 0}};
         i.FillPolygon(t, kRed);
       },
       {{2, 2, 255, 255}, {12, 12, 0, 0}}},
      {"line",
       [](PixelImage& i) {
         // Width 2 is shared between both sides of y = 8, which fills rows 7 and 8.
         i.Line({2, 8}, {14, 8}, 2, kRed);
       },
       {{8, 7, 255, 255}, {8, 8, 255, 255}, {8, 5, 0, 0}, {0, 8, 0, 0}}},
      {"ellipse",
       [](PixelImage& i) {
         i.FillEllipse({8, 8}, {7, 3}, kRed);
       },
       {{8, 8, 255, 255}, {2, 8, 255, 255}, {8, 3, 0, 0}, {8, 12, 0, 0}}},
      {"off the image",
       [](PixelImage& i) {
         i.FillRect({-40, -40, 30, 30}, kRed);
       },
       {{0, 0, 0, 0}}},
      {"erase",
       [](PixelImage& i) {
         i.FillRect({0, 0, 16, 16}, kRed);
         i.EraseShape([](Vec2 p) { return shape::Circle(p, {8, 8}, 3); }, {0, 0, 16, 16});
       },
       {{8, 8, 0, 0}, {1, 1, 255, 255}}},
  };
  for (const ShapeCase& c : cases) {
    PixelImage img(16, 16);
    c.draw(img);
    for (const Probe& p : c.probes) {
      const Rgba8 px = img.At(p.x, p.y);
      EXPECT_GE(px.a, p.alphaMin) << c.name << " at " << p.x << "," << p.y;
      EXPECT_LE(px.a, p.alphaMax) << c.name << " at " << p.x << "," << p.y;
      // Coverage goes into alpha alone. A half covered red pixel is {255, 0, 0, 128}, not a darker
      // red, which would leave a dark fringe when blended later.
      if (px.a > 0) {
        EXPECT_EQ(px.r, 255) << c.name << ": colour is kept at the rim";
      }
    }
  }
}

TEST(PixelImage, BlendingIsSourceOverAndPreserveAlphaKeepsTheShape) {
  PixelImage img(4, 1);
  img.FillRect({0, 0, 2, 1}, kBlue);
  img.FillRect({0, 0, 4, 1}, Color{1, 0, 0, 0.5f});
  EXPECT_EQ(img.At(0, 0), (Rgba8{128, 0, 128, 255}));  // half red over opaque blue
  EXPECT_EQ(img.At(3, 0), (Rgba8{255, 0, 0, 128}));    // half red over nothing

  PixelImage shaped(4, 1);
  // With alpha preserved, paint changes the colour of a pixel but not its opacity: 200 stays 200
  // under opaque red, and the clear neighbours stay clear.
  shaped.Set(1, 0, {0, 0, 255, 200});
  shaped.SetPreserveAlpha(true);
  shaped.FillRect({0, 0, 4, 1}, kRed);
  EXPECT_EQ(shaped.At(0, 0).a, 0);
  EXPECT_EQ(shaped.At(1, 0), (Rgba8{255, 0, 0, 200}));
}

TEST(PixelImage, GradientsRunBetweenTheirEnds) {
  PixelImage img(1, 16);
  // The row's centre gives the position: 0.5 / 16 * 255 = 7.97, stored as 8, and 15.5 / 16 * 255 =
  // 247.03, stored as 247.
  img.FillRect({0, 0, 1, 16}, Paint::Vertical(0, 16, Color::Black(), Color::White()));
  EXPECT_EQ(img.At(0, 0).r, 8);     // centre at 0.5 of 16
  EXPECT_EQ(img.At(0, 15).r, 247);  // centre at 15.5
  EXPECT_LT(img.At(0, 7).r, img.At(0, 8).r);

  const Paint stops = Paint::Linear({0, 0}, {10, 0}, {{0.5f, kRed}, {0, kBlue}});
  EXPECT_EQ(stops.At({0, 0}), kBlue);  // stops are sorted
  EXPECT_EQ(stops.At({7, 0}), kRed);   // past the last stop: its colour
  const Paint radial = Paint::Radial({0, 0}, 10, kRed, kBlue);
  EXPECT_EQ(radial.At({0, 0}), kRed);
  EXPECT_EQ(radial.At({30, 0}), kBlue);
}

TEST(PixelImage, OutlineAndShadowGoBeneathTheShape) {
  PixelImage img(20, 20);
  img.FillRect({6, 6, 8, 8}, kRed);
  // The ring is made from the alpha already in the image, so the shape has to be drawn first.
  img.Outline(2, kBlue);
  EXPECT_EQ(img.At(8, 8), (Rgba8{255, 0, 0, 255}));  // the shape stays on top
  EXPECT_EQ(img.At(5, 8), (Rgba8{0, 0, 255, 255}));  // one pixel out: ring
  EXPECT_EQ(img.At(4, 8), (Rgba8{0, 0, 255, 255}));  // two pixels out: ring
  EXPECT_EQ(img.At(2, 8).a, 0);                      // past the ring
  EXPECT_EQ(img.At(0, 0).a, 0);

  // The shape touches the image's edge: the ring is clipped, not wrapped.
  PixelImage edge(10, 10);
  // The shape fills columns 0 to 2 and its ring columns 3 and 4. Column 9 would be coloured if the
  // ring ran over the left edge into the neighbouring row.
  edge.FillRect({0, 0, 3, 10}, kRed);
  edge.Outline(2, kBlue);
  EXPECT_EQ(edge.At(4, 5).b, 255);
  EXPECT_EQ(edge.At(9, 5).a, 0);

  PixelImage shadow(20, 20);
  shadow.FillRect({4, 4, 8, 8}, kRed);
  // The shape's rows 4 to 11 cast a shadow on rows 8 to 15. Row 14 shows shadow alone; row 8 has
  // both, and the red must win.
  shadow.DropShadow({0, 4}, 0, Color::Black());
  EXPECT_EQ(shadow.At(8, 14), (Rgba8{0, 0, 0, 255}));  // below the shape, offset by 4
  EXPECT_EQ(shadow.At(8, 2).a, 0);
  EXPECT_EQ(shadow.At(8, 8).r, 255);
}

TEST(PixelImage, NoiseIsSeededAndLeavesTransparencyAlone) {
  PixelImage a(32, 32, Color{0.5f, 0.5f, 0.5f, 1});
  a.FillRect({0, 0, 8, 32}, Color::Clear());
  // Set replaces the pixel instead of blending, so (0, 0) is fully clear before the noise runs.
  a.Set(0, 0, {});
  PixelImage b = a;
  a.Noise(0.3f, 4, 7);
  b.Noise(0.3f, 4, 7);
  EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Pitch() * a.Height(), b.Data()));
  int changed = 0;
  // 128 is the stored form of 0.5, so this counts the pixels that the noise moved, out of 24 in
  // the row.
  for (int x = 8; x < 32; ++x) changed += a.At(x, 10).r != 128;
  EXPECT_GT(changed, 10);
  EXPECT_EQ(a.At(0, 0), Rgba8{});
  EXPECT_EQ(a.At(10, 10).a, 255);
  for (float x = 0; x < 20; x += 0.37f) {
    const float n = FractalNoise(x, x * 0.5f, 3, 4);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 1);
  }
}

TEST(PixelImage, BadSizesAndOutOfRangeAccessAreHarmless) {
  PixelImage negative(-5, 10);
  EXPECT_TRUE(negative.Empty());
  negative.FillCircle({0, 0}, 100, kRed);
  negative.Outline(3, kBlue);
  PixelImage huge(PixelImage::kMaxSide * 4, 1);
  EXPECT_EQ(huge.Width(), PixelImage::kMaxSide);

  PixelImage img(4, 4);
  img.Set(-1, 0, {1, 2, 3, 4});
  img.Set(4, 4, {1, 2, 3, 4});
  EXPECT_EQ(img.At(-1, 0), Rgba8{});
  PixelImage src(3, 3, kRed);
  // Of the 3 x 3 source, the 2 x 2 part that overlaps the image lands, on (2, 2) to (3, 3).
  img.Blit(src, 2, 2);
  EXPECT_EQ(img.At(3, 3).r, 255);
  EXPECT_EQ(img.At(1, 1).a, 0);
  // The crop is cut to what the source has: from (1, 1) in a 3 x 3 image, 2 x 2 pixels are left.
  PixelImage part = src.Crop(1, 1, 10, 10);
  EXPECT_EQ(part.Width(), 2);
  EXPECT_EQ(part.Height(), 2);
  EXPECT_TRUE(src.Crop(5, 5, 2, 2).Empty());
}

}  // namespace
}  // namespace engine
