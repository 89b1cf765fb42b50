#pragma once
// TrueType text through SDL2_ttf: load a face at a pixel size, measure and draw UTF-8 text
// into images or textures. Text is anti-aliased; an outline can be drawn around it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_backend.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextSize {
  int width = 0, height = 0;
};

class Font {
 public:
  // The DejaVu faces the game uses (fixed system paths).
  static std::string DefaultPath(bool bold = true);

  // Null (logged) when the file is missing or not a font. `pixelSize` is clamped to
  // [1, 512].
  static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int PixelSize() const { return size_; }
  int LineHeight() const;
  int Ascent() const;
  // Size of one line of `utf8` without an outline; invalid UTF-8 measures as empty.
  TextSize Measure(std::string_view utf8) const;

  // One line of text in `color` with an optional outline of `outlineWidth` pixels around
  // each glyph. Empty text gives an empty image.
  PixelImage RenderImage(std::string_view utf8, Color color, int outlineWidth = 0,
                         Color outline = Color::Black()) const;
  Texture Render(RenderBackend& backend, std::string_view utf8, Color color, int outlineWidth = 0,
                 Color outline = Color::Black()) const;

 private:
  Font() = default;
  PixelImage Draw(std::string_view utf8, Color color, int outlineWidth) const;
  TTF_Font* font_ = nullptr;
  int size_ = 0;
};

}  // namespace engine
