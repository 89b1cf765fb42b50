// PNG files written by the engine and read back.
#include "engine/render/image_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// Saves generated pictures as PNG, loads them again and compares each pixel. The pattern gives
// red, green, blue and alpha different formulas, so swapped channels, shifted rows or lost
// transparency would show up as a mismatch.
TEST(ImageFile, ASavedPictureReadsBackPixelForPixel) {
  struct Case {
    const char* name;
    int width, height;
  };
  const std::vector<Case> cases = {{"one pixel", 1, 1}, {"odd sizes", 37, 5}, {"tall", 3, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelImage image(c.width, c.height);
    // Every channel varies on its own, and see-through pixels keep their colour.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        image.Set(x, y,
                  Rgba8{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13),
                        static_cast<uint8_t>((x ^ y) * 29),
                        static_cast<uint8_t>((x + y) % 3 ? 255 : x % 256)});
    // Each case overwrites the same file, and the differing sizes would reveal a stale picture.
    const std::string path =
        (std::filesystem::path(DIGGER_ART_OUTPUT_DIR) / "image_file_round_trip.png").string();
    ASSERT_TRUE(SaveImagePng(image, path));
    const std::optional<PixelImage> read = LoadImageFile(path);
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Width(), c.width);
    ASSERT_EQ(read->Height(), c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) ASSERT_EQ(read->At(x, y), image.At(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace engine
