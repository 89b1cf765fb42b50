#pragma once
// Rich-text tags in label text. Supported: <color=NAME|#RGB|#RGBA|#RRGGBB|#RRGGBBAA>…</color>,
// <b>…</b>, <i>…</i> (drawn upright) and <size=N>…</size> (N in canvas units). Tags nest; an
// end tag closes the innermost open tag of its kind. Anything else that looks like a tag (an
// unknown name, a bad value, an end tag with nothing open) is drawn as plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TextStyle {
  Color color = Color::White();
  bool bold = false;
  int size = 0;  // canvas units; 0: the label's size
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
};

// Splits `text` into runs of one style each, starting from `base`. With `richText` false the
// whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base,
                                   bool richText = true);
// The text without its tags.
std::string StripRichText(std::string_view text);
// A tag's colour value: a name (red, green, …) or hex digits after '#'.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
