/*
 * Keeps a small process-wide list of loaded fonts in load order, searched linearly by face and
 * clamped size.
 */
#include "engine/ui/font_library.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Entry {
  std::pair<bool, int> key;
  std::shared_ptr<Font> font;  // null: loading failed
};

std::vector<Entry>& Fonts() {
  static std::vector<Entry> fonts;
  return fonts;
}

}  // namespace

std::shared_ptr<Font> FontLibrary::Get(bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto& fonts = Fonts();
  auto key = std::make_pair(bold, pixelSize);
  auto it = std::find_if(fonts.begin(), fonts.end(), [&](const Entry& e) { return e.key == key; });
  if (it != fonts.end()) return it->font;
  // Drops the oldest loaded entry, even if it was just used; labels holding its shared pointer
  // keep the font alive.
  if (fonts.size() >= kMaxFonts) fonts.erase(fonts.begin());
  // A null result is stored too, so a failed load is not repeated until its entry is dropped.
  fonts.push_back({key, Font::Load(Font::DefaultPath(bold), pixelSize)});
  return fonts.back().font;
}

void FontLibrary::Clear() {
  Fonts().clear();
}

}  // namespace engine
