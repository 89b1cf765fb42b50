#pragma once
// Text on a canvas, drawn with the engine's TrueType fonts. Rich-text tags colour parts of it
// (see rich_text.h); the label's colour is that of the untagged text, and its alpha fades the
// whole label. The text is drawn once into a texture at the canvas's pixel size and kept until
// anything that shapes it changes (text, size, colour, outline, alignment, rect, screen).
//
// Labels do not catch the pointer unless raycastTarget is set.
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Label : public Graphic {
 public:
  enum class VerticalAlign { Top, Middle, Bottom };

  Label();

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The text without its tags.
  std::string PlainText() const;

  int fontSize = 40;  // canvas units
  bool bold = true;
  TextAlign horizontalAlign = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool richText = true;
  bool wrap = true;  // break lines between words to fit the rect's width
  float lineSpacing = 1;
  // Picks the largest size in [minSize, maxSize] at which the text fits the rect.
  bool autoSize = false;
  int minSize = 10, maxSize = 60;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 4;  // canvas units

  // The size used at the last draw (the auto size when on).
  int ResolvedFontSize() const { return resolvedSize_; }
  // How many times the texture has been drawn (a cached label draws it once).
  int RenderCount() const { return renderCount_; }

  void Render(const UiDrawContext& context) override;

 private:
  struct Key {
    std::string text;
    int fontSize, minSize, maxSize;
    bool bold, richText, wrap, autoSize, outline;
    Color color, outlineColor;
    float outlineWidth, lineSpacing, pixelsPerUnit, width, height;
    TextAlign align;
    uint64_t backend;
    bool operator==(const Key&) const = default;
  };
  TextLayout Layout(int size, const Key& key) const;

  std::string text_;
  Key key_{};
  bool hasKey_ = false;
  Texture texture_;
  TextLayout layout_;
  int resolvedSize_ = 0;
  int renderCount_ = 0;
};

}  // namespace engine
