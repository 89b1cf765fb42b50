#pragma once
// The fonts labels draw with, loaded once per face and pixel size and shared.
#include <memory>

#include "engine/render/font.h"

namespace engine {

class FontLibrary {
 public:
  // The default face (bold or regular) at `pixelSize`; null when it cannot be loaded (logged
  // once per face and size).
  static std::shared_ptr<Font> Get(bool bold, int pixelSize);
  static void Clear();
  // Fonts kept at most; the oldest are dropped beyond it (auto-sized labels try many sizes).
  static constexpr size_t kMaxFonts = 48;
};

}  // namespace engine
