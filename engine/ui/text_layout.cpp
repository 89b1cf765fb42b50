/*
 * Turns styled runs into positioned lines, then paints those lines into one picture. Layout cuts
 * the runs into words, spaces and newlines, feeds them to a line builder and closes it at each
 * break; drawing only reads the resulting positions. Both stages look fonts up by boldness and
 * pixel size, and a font that is not found counts as zero width and draws nothing while the rest
 * of the text carries on.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_library.h"

namespace engine {

namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
  TokenKind kind;
  std::string text;
  TextStyle style;
  int pixelSize = 0;
  float width = 0;
};

float Measure(const TextStyle& style, int px, const std::string& text) {
  auto font = FontLibrary::Get(style.bold, px);
  return font ? static_cast<float>(font->Measure(text).width) : 0;
}

// A size of 32 units at 1.5 pixels per unit gives 48; tiny scales stop at 1 pixel.
int PixelSize(const TextStyle& style, const TextLayoutOptions& o) {
  int units = style.size > 0 ? style.size : o.baseSize;
  return std::max(1, static_cast<int>(std::lround(units * o.pixelsPerUnit)));
}

// Joins neighbouring characters of one kind, style and size, so "a  b" gives a word, one token of
// two spaces and a word. Each newline stays a token of its own, which is what keeps blank lines.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs, const TextLayoutOptions& o) {
  std::vector<Token> tokens;
  for (auto& run : runs) {
    int px = PixelSize(run.style, o);
    for (char c : run.text) {
      if (c == '\r') continue;
      TokenKind kind = c == '\n'                 ? TokenKind::Newline
                       : (c == ' ' || c == '\t') ? TokenKind::Space
                                                 : TokenKind::Word;
      if (kind == TokenKind::Newline || tokens.empty() || tokens.back().kind != kind ||
          !(tokens.back().style == run.style) || tokens.back().pixelSize != px) {
        tokens.push_back({kind, {}, run.style, px, 0});
      }
      if (kind != TokenKind::Newline) tokens.back().text += kind == TokenKind::Space ? ' ' : c;
    }
  }
  for (auto& t : tokens)
    if (t.kind != TokenKind::Newline) t.width = Measure(t.style, t.pixelSize, t.text);
  return tokens;
}

// Collects the tokens of one line. It keeps a reference to the options, which must outlive it.
class LineBuilder {
 public:
  LineBuilder(const TextLayoutOptions& o, TextStyle fallback) : o_(o), fallback_(fallback) {}

  void Add(const Token& t) {
    tokens_.push_back(t);
    width_ += t.width;
  }
  bool Empty() const { return tokens_.empty(); }
  float Width() const { return width_; }

  // Neighbouring tokens of equal style and size become one segment, measured again as a whole
  // because its width need not equal the sum of its tokens. The builder is left empty for the next
  // line.
  TextLine Finish() {
    TextLine line;
    for (auto& t : tokens_) {
      if (!line.segments.empty() && line.segments.back().style == t.style &&
          line.segments.back().pixelSize == t.pixelSize)
        line.segments.back().text += t.text;
      else
        line.segments.push_back({t.text, t.style, t.pixelSize, 0, 0});
    }
    float x = 0;
    for (auto& p : line.segments) {
      p.x = x;
      p.width = Measure(p.style, p.pixelSize, p.text);
      x += p.width;
      Metrics(p.style, p.pixelSize, line);
    }
    line.width = x;
    // A blank line has no segment to give it a height, so it borrows the fallback style's metrics.
    if (line.segments.empty()) Metrics(fallback_, PixelSize(fallback_, o_), line);
    tokens_.clear();
    width_ = 0;
    return line;
  }

 private:
  void Metrics(const TextStyle& style, int px, TextLine& line) const {
    auto font = FontLibrary::Get(style.bold, px);
    if (!font) return;
    line.ascent = std::max(line.ascent, static_cast<float>(font->Ascent()));
    line.height = std::max(line.height, font->LineHeight() * o_.lineSpacing);
  }

  const TextLayoutOptions& o_;
  TextStyle fallback_;
  std::vector<Token> tokens_;
  float width_ = 0;
};

}  // namespace

// Spaces are held back until a word follows: those before a break vanish, while those that open a
// line after a newline stay. Text ending in a newline gets a last, empty line.
TextLayout LayoutText(const std::vector<TextRun>& runs, const TextLayoutOptions& o) {
  TextLayout layout;
  layout.outline = std::max(0, o.outline);
  layout.align = o.align;
  layout.outlineColor = o.outlineColor;
  if (runs.empty()) return layout;
  std::vector<Token> tokens = Tokenize(runs, o);
  LineBuilder line(o, runs.front().style);
  std::vector<Token> spaces;
  for (size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Newline) {
      layout.lines.push_back(line.Finish());
      spaces.clear();
      ++i;
      continue;
    }
    if (t.kind == TokenKind::Space) {
      spaces.push_back(t);
      ++i;
      continue;
    }
    // A word may span runs of different styles ("<color=red>50</color>%"): it breaks as one.
    size_t end = i;
    float wordWidth = 0;
    while (end < tokens.size() && tokens[end].kind == TokenKind::Word)
      wordWidth += tokens[end++].width;
    float spaceWidth = 0;
    for (auto& s : spaces) spaceWidth += s.width;
    // With a limit of 100, a line of 60, a space of 10 and a word of 40 make 110 and wrap; the
    // half pixel lets totals up to 100.5 pass. A word on an empty line is placed even when too
    // wide, since a break could not help.
    if (o.wrap && !line.Empty() && line.Width() + spaceWidth + wordWidth > o.maxWidth + 0.5f) {
      layout.lines.push_back(line.Finish());
    } else {
      for (auto& s : spaces) line.Add(s);
    }
    spaces.clear();
    for (; i < end; ++i) line.Add(tokens[i]);
  }
  layout.lines.push_back(line.Finish());
  for (auto& l : layout.lines) {
    layout.width = std::max(layout.width, l.width);
    layout.height += l.height;
  }
  return layout;
}

PixelImage DrawTextLayout(const TextLayout& layout) {
  if (layout.width <= 0 || layout.height <= 0) return {};
  int pad = layout.outline;
  PixelImage image(static_cast<int>(std::ceil(layout.width)) + 2 * pad,
                   static_cast<int>(std::ceil(layout.height)) + 2 * pad);
  float top = 0;
  for (auto& line : layout.lines) {
    // Lines align within the widest line, not the wrap limit: in a layout 200 wide, a line of 120
    // starts at 40 when centred and at 80 when right-aligned.
    float lineX = 0;
    if (layout.align == TextAlign::Center) lineX = (layout.width - line.width) / 2;
    if (layout.align == TextAlign::Right) lineX = layout.width - line.width;
    for (auto& p : line.segments) {
      auto font = FontLibrary::Get(p.style.bold, p.pixelSize);
      if (!font) continue;
      PixelImage glyphs = font->RenderImage(p.text, p.style.color, pad, layout.outlineColor);
      if (glyphs.Empty()) continue;
      // The glyph image starts `pad` before the pen and its top is the font's ascent above
      // the baseline; the margin of the whole image cancels the first.
      int x = static_cast<int>(std::lround(lineX + p.x));
      // Segments share a baseline: in a line with an ascent of 30, a font whose ascent is 20 is
      // placed 10 lower.
      int y = static_cast<int>(std::lround(top + line.ascent - font->Ascent()));
      image.Blit(glyphs, x, y);
    }
    top += line.height;
  }
  return image;
}

}  // namespace engine
