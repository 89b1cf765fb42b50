// The main menu and a run in play, drawn headless at the default window size, against
// reference pictures kept beside this test (reference/*.png). Drawing may differ from the
// references by rounding at picture edges (a sprite's edge falling on the next pixel), so
// the comparison allows a small per-channel tolerance everywhere and a larger one on a few
// edge pixels; a missing, shifted or recoloured picture exceeds both. A deliberate change of
// the look is recorded by running the test with DIGGER_UPDATE_REFERENCES=1, which writes the
// references anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/image_file.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {
namespace {

constexpr int kTolerance = 8;            // per channel, for every pixel but the edges
constexpr double kEdgeShare = 0.01;      // at most this share of pixels beyond it...
constexpr int kEdgeTolerance = 96;       // ...and those within this
constexpr double kMeanTolerance = 0.75;  // mean absolute difference per channel

struct Difference {
  int maxChannel = 0;
  double beyondShare = 0;
  double mean = 0;
};

Difference Compare(const engine::PixelImage& a, const engine::PixelImage& b) {
  Difference d;
  long long beyond = 0, edgeFar = 0;
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const engine::Rgba8 p = a.At(x, y), q = b.At(x, y);
      const int diffs[] = {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                           std::abs(p.a - q.a)};
      int worst = 0;
      for (int c : diffs) {
        worst = std::max(worst, c);
        sum += c;
      }
      d.maxChannel = std::max(d.maxChannel, worst);
      if (worst > kTolerance) ++beyond;
      if (worst > kEdgeTolerance) ++edgeFar;
    }
  }
  const double pixels = static_cast<double>(a.Width()) * a.Height();
  d.beyondShare = static_cast<double>(beyond) / pixels;
  d.mean = sum / (pixels * 4);
  if (edgeFar > 0) d.maxChannel = std::max(d.maxChannel, kEdgeTolerance + 1);
  return d;
}

class ScreenshotReferenceTest : public FlowTest {
 protected:
  // `file` names the screenshot (the reference's name by default).
  void ExpectLikeReference(const std::string& name, std::string file = "") {
    driver.Host().GetGraphics().SetDrawingEnabled(true);
    driver.Step();
    const auto shot = driver.Screenshot((file.empty() ? name : file) + ".png");
    driver.Host().GetGraphics().SetDrawingEnabled(false);
    ASSERT_FALSE(shot.empty());
    const std::string reference =
        std::string(DIGGER_SOURCE_DIR) + "/tests/game/flow/reference/" + name + ".png";
    if (const char* update = std::getenv("DIGGER_UPDATE_REFERENCES"); update && *update == '1') {
      std::filesystem::copy_file(shot, reference,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto expected = engine::LoadImageFile(reference);
    auto actual = engine::LoadImageFile(shot.string());
    ASSERT_TRUE(expected) << reference;
    ASSERT_TRUE(actual) << shot;
    ASSERT_EQ(actual->Width(), expected->Width());
    ASSERT_EQ(actual->Height(), expected->Height());
    const Difference d = Compare(*actual, *expected);
    EXPECT_LE(d.beyondShare, kEdgeShare)
        << name << ": " << d.beyondShare * 100 << "% of pixels differ by more than " << kTolerance;
    EXPECT_LE(d.maxChannel, kEdgeTolerance) << name;
    EXPECT_LE(d.mean, kMeanTolerance) << name;
  }
};

TEST_F(ScreenshotReferenceTest, TheMenuAndARunLookAsTheirReferences) {
  StartUp();
  driver.RunFor(1.0);
  ExpectLikeReference("menu");
  StartRun();
  driver.RunFor(1.0);
  ExpectLikeReference("run");
}

// Drawn frame after frame (the software renderer then reuses what stays still from one
// frame to the next), the screens look as when drawn once.
TEST_F(ScreenshotReferenceTest, TheMenuAndARunDrawnEveryFrameLookTheSame) {
  StartUp();
  driver.Host().GetGraphics().SetDrawingEnabled(true);
  driver.RunFor(1.0);
  ExpectLikeReference("menu", "menu-every-frame");
  driver.Host().GetGraphics().SetDrawingEnabled(true);
  StartRun();
  driver.RunFor(1.0);
  ExpectLikeReference("run", "run-every-frame");
}

}  // namespace
}  // namespace flow_test
