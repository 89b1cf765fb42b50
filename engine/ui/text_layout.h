#pragma once
// Lays styled text out in lines (breaking at newlines and, when wrapping, between words) and
// draws it into one image. Sizes are output pixels.
#include <string>
#include <vector>

#include "engine/render/pixel_image.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextLayoutOptions {
  float pixelsPerUnit = 1;  // output pixels per canvas unit
  int baseSize = 32;        // canvas units, for runs without a size of their own
  bool wrap = true;
  float maxWidth = 0;     // pixels; lines wrap beyond it when wrapping
  float lineSpacing = 1;  // line height factor
  TextAlign align = TextAlign::Left;
  int outline = 0;  // pixels around each glyph
  Color outlineColor = Color::Black();
};

struct TextSegment {
  std::string text;
  TextStyle style;
  int pixelSize = 0;
  float x = 0, width = 0;  // in its line
};

struct TextLine {
  std::vector<TextSegment> segments;
  float width = 0, height = 0, ascent = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0, height = 0;  // of the text, without the outline margin
  int outline = 0;
  TextAlign align = TextAlign::Left;
  Color outlineColor = Color::Black();
};

TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
// The layout drawn with each segment in its colour; the image has an `outline` margin around
// the text. Empty when there is nothing to draw.
PixelImage DrawTextLayout(const TextLayout& layout);

}  // namespace engine
