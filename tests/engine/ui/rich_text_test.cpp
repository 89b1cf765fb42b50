/*
 * Checks the markup parser without a runtime or any drawing. ParseRichText starts from a base
 * style and cuts the text into runs, each with its colour, bold flag and size; ParseTagColor reads
 * the colour values used in the tags. Markup that is unknown or malformed has to come back as
 * plain text.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr Color kBase{1, 1, 1, 1};
const Color kRed = Color::RGBA8(255, 0, 0);
const Color kGold = Color::RGBA8(0xFF, 0xD7, 0x00);
const Color kGreen = Color::RGBA8(0, 128, 0);

// The defaults equal the base style passed to the parser, so a case spells out only what its tags
// change.
struct Expected {
  std::string text;
  Color color;
  bool bold = false;
  int size = 0;
};

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
  struct Case {
    const char* text;
    std::vector<Expected> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", kBase}}},
      {"<color=green>Save data success</color>", {{"Save data success", kGreen}}},
      {"Best <color=#FFD700>99</color>!", {{"Best ", kBase}, {"99", kGold}, {"!", kBase}}},
      {"<color=\"red\">a</color>", {{"a", kRed}}},
      {"<color=#F00>a<b>b</b></color>c", {{"a", kRed}, {"b", kRed, true}, {"c", kBase}}},
      {"<size=20>s</size><b>b</b>", {{"s", kBase, false, 20}, {"b", kBase, true}}},
      // Closing an outer tag closes what was opened inside it.
      {"<color=red><b>x</color>y", {{"x", kRed, true}, {"y", kBase}}},
      // What is not a known, well-formed tag is text.
      {"a<blink>b</i>c", {{"a<blink>b</i>c", kBase}}},
      {"<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
      {"<size=0>x", {{"<size=0>x", kBase}}},
      {"<i>x</i>", {{"x", kBase}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = ParseRichText(c.text, {kBase, false, 0});
    // Stops on a count mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_EQ(runs[i].style.color, c.runs[i].color);
      EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
      EXPECT_EQ(runs[i].style.size, c.runs[i].size);
    }
  }
  EXPECT_EQ(StripRichText("<color=red>No Ads</color>"), "No Ads");
  // With false as the third argument tags are not parsed and stay in the text.
  EXPECT_EQ(ParseRichText("<b>x</b>", {}, false).front().text, "<b>x</b>");
}

TEST(RichTextTest, ColourValues) {
  EXPECT_EQ(ParseTagColor("#FFD700"), kGold);
  EXPECT_EQ(ParseTagColor("#ff000080"), Color::RGBA8(255, 0, 0, 128));
  // Short forms double each digit: 8 becomes 0x88, which is 136.
  EXPECT_EQ(ParseTagColor("#f008"), Color::RGBA8(255, 0, 0, 136));
  EXPECT_EQ(ParseTagColor("Yellow"), Color::RGBA8(255, 255, 0));
  // A name must match as a whole, so "reddish" does not pass as red, and five digits fit no
  // accepted length.
  for (const char* bad : {"", "#", "#12345", "#GGGGGG", "reddish"})
    EXPECT_FALSE(ParseTagColor(bad)) << bad;
}

}  // namespace
