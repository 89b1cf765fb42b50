/*
 * Splits tagged label text into runs that each have one style. A single left-to-right scan gathers
 * characters in a pending string and tries the text after a '<' as a tag. An accepted tag first
 * flushes the pending text under the old style, then switches style, and a stack of earlier styles
 * lets end tags go back. A rejected tag stays in the text. Stripping uses the same scan, so both
 * agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/render/art_tools.h"

namespace engine {

namespace {

// A tag is short; a '<' without a '>' soon after is text.
constexpr size_t kMaxTagLength = 64;

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// Names must be lower case here, because the lookup lowers only the tag's value.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for the negative char values that UTF-8 bytes can have.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Unquote(std::string_view v) {
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

enum class Kind { Color, Bold, Italic, Size };

// Holds the whole style from before the tag, not just the attribute it changed, so closing it
// restores everything at once.
struct Open {
  Kind kind;
  TextStyle previous;
};

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
  value = Unquote(value);
  if (value.empty()) return std::nullopt;
  if (value.front() != '#') {
    std::string name = Lower(value);
    for (auto& n : kNamedColors)
      if (n.name == name) return art::Hex(n.rgb);
    return std::nullopt;
  }
  std::string_view hex = value.substr(1);
  std::array<int, 8> d{};
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
  for (size_t i = 0; i < hex.size(); ++i)
    if ((d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
  // Alpha stays 255 when only three or six digits are given.
  std::array<int, 4> ch{0, 0, 0, 255};
  if (hex.size() <= 4) {
    // Times 17 repeats the digit: f gives 15 * 17 = 255 and 8 gives 136, which is 0x88.
    for (size_t i = 0; i < hex.size(); ++i) ch[i] = d[i] * 17;
  } else {
    for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = d[2 * i] * 16 + d[2 * i + 1];
  }
  return Color::RGBA8(static_cast<uint8_t>(ch[0]), static_cast<uint8_t>(ch[1]),
                      static_cast<uint8_t>(ch[2]), static_cast<uint8_t>(ch[3]));
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
  std::vector<TextRun> runs;
  TextStyle style = base;
  std::string current;
  // Ends the pending text as a run in the current style, so it must run before `style` changes.
  // Text whose style equals the last run's joins that run, so a tag that changes nothing does not
  // split it.
  auto flush = [&] {
    if (current.empty()) return;
    if (!runs.empty() && runs.back().style == style)
      runs.back().text += current;
    else
      runs.push_back({std::move(current), style});
    // A moved-from string has unspecified contents, so it is emptied before reuse.
    current.clear();
  };
  if (!richText) {
    current.assign(text);
    flush();
    return runs;
  }
  std::vector<Open> open;
  // Applies the tag `body` (the text between '<' and '>'); false when it is not a tag.
  auto apply = [&](std::string_view body) -> bool {
    if (body.empty()) return false;
    if (body.front() == '/') {
      std::string name = Lower(body.substr(1));
      Kind kind;
      if (name == "color")
        kind = Kind::Color;
      else if (name == "b")
        kind = Kind::Bold;
      else if (name == "i")
        kind = Kind::Italic;
      else if (name == "size")
        kind = Kind::Size;
      else
        return false;
      auto it =
          std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.kind == kind; });
      if (it == open.rend()) return false;
      flush();
      // Closing an outer tag also closes the ones opened inside it.
      style = it->previous;
      // `next(it).base()` is the forward iterator to the matched entry itself. In
      // "<b><color=red>x</b>y</color>" the </b> drops both entries, so y has the base style and
      // </color> finds nothing open and is drawn as text.
      open.erase(std::next(it).base(), open.end());
      return true;
    }
    size_t eq = body.find('=');
    std::string name = Lower(body.substr(0, eq));
    std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
    TextStyle next = style;
    Kind kind;
    if (name == "b" && eq == std::string_view::npos) {
      kind = Kind::Bold;
      next.bold = true;
    } else if (name == "i" && eq == std::string_view::npos) {
      // Leaves the style as it is, but the entry is still pushed so that </i> has something to
      // close.
      kind = Kind::Italic;
    } else if (name == "color" && eq != std::string_view::npos) {
      auto c = ParseTagColor(value);
      if (!c) return false;
      kind = Kind::Color;
      next.color = *c;
    } else if (name == "size" && eq != std::string_view::npos) {
      value = Unquote(value);
      int n = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The number must fill the whole value: "12px" stops at the p and is refused, as are
      // overflow and sizes below 1. Large sizes are capped at 512 instead.
      if (ec != std::errc() || p != value.data() + value.size() || n < 1) return false;
      kind = Kind::Size;
      next.size = std::min(n, 512);
    } else {
      return false;
    }
    flush();
    open.push_back({kind, style});
    style = next;
    return true;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t end = text.find('>', i + 1);
      // The check for a second '<' lets a stray one pass: in "a < b <b>" the first '<' is refused
      // as a tag and the scan goes on to find the real <b>.
      if (end != std::string_view::npos && end - i <= kMaxTagLength &&
          text.substr(i + 1, end - i - 1).find('<') == std::string_view::npos &&
          apply(text.substr(i + 1, end - i - 1))) {
        i = end + 1;
        continue;
      }
    }
    current += text[i++];
  }
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (auto& run : ParseRichText(text, {})) out += run.text;
  return out;
}

}  // namespace engine
