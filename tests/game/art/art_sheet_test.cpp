// Every art recipe drawn once onto a contact sheet (art_sheet.png in the build folder) for a
// person to judge, plus the properties every recipe must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/art_tools.h"
#include "engine/render/font.h"
#include "engine/render/headless_backend.h"
#include "engine/render/image_file.h"
#include "engine/render/nine_slice.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_art.h"
#include "game/art/game_art.h"

namespace game::art {
namespace {

using namespace engine;
using namespace engine::art;

// The name captions the picture on the sheet and identifies it in failure messages; draw makes a
// new image on each call.
struct Recipe {
  std::string name;
  std::function<PixelImage()> draw;
};

// The order here is the order of the cells on the contact sheet. The recipes run after this
// function has returned, so the lambdas capture by value.
std::vector<Recipe> AllRecipes() {
  std::vector<Recipe> r;
  // Running up to the count brings a newly added tint into the tests by itself, provided the
  // enum's values run from 0 without gaps.
  for (int t = 0; t < kDirtTintCount; ++t) {
    auto tint = static_cast<DirtTint>(t);
    for (uint32_t v = 0; v < 2; ++v)
      r.push_back({std::string("block ") + ToString(tint) + " " + std::to_string(v),
                   [=] { return DirtBlock(128, tint, v); }});
  }
  for (uint32_t v = 0; v < 3; ++v)
    r.push_back({"rock " + std::to_string(v), [=] { return Rock(128, v); }});
  // The capture copies the skin itself, although the loop variable is a reference.
  for (const DrillSkin& skin : DrillSkins())
    r.push_back({"drill " + skin.name, [=] { return Drill(120, 180, skin, DrillPose::Idle, 0); }});
  for (int f = 0; f < kDrillIdleFrames; ++f)
    r.push_back({"idle " + std::to_string(f),
                 [=] { return Drill(120, 180, DrillSkins()[0], DrillPose::Idle, f); }});
  // Uses the second skin, while the idle frames above use the first, so the sheet shows the two
  // poses in different colours.
  for (int f = 0; f < kDrillSpinFrames; ++f)
    r.push_back({"drill " + std::to_string(f),
                 [=] { return Drill(120, 180, DrillSkins()[1], DrillPose::Drill, f); }});
  r.push_back({"coin", [] { return Coin(112); }});
  r.push_back({"gem", [] { return Gem(112); }});
  r.push_back({"gem pink", [] { return Gem(112, Hex(0xFF5FA8)); }});
  r.push_back({"gem green", [] { return Gem(112, Hex(0x4CE07A)); }});
  for (int c = 0; c < kButtonColorCount; ++c) {
    auto color = static_cast<ButtonColor>(c);
    r.push_back({"button " + std::to_string(c), [=] { return Button(260, 100, color); }});
  }
  r.push_back({"pressed", [] { return Button(260, 100, ButtonColor::Green, true); }});
  r.push_back({"panel", [] { return Panel(300, 220); }});
  r.push_back({"panel dark", [] { return Panel(300, 220, PanelStyle::Dark); }});
  r.push_back({"ribbon", [] { return Ribbon(300, 90, Hex(0xE8413A)); }});
  r.push_back({"track", [] { return ProgressTrack(300, 44); }});
  r.push_back({"bar 65%", [] { return ProgressBar(300, 44, 0.65f, Hex(0x58C93A)); }});
  // At 3 % the fill is about 9 pixels long, far less than the bar's height of 44, which tests a
  // fill too short for full round ends.
  r.push_back({"bar 3%", [] { return ProgressBar(300, 44, 0.03f, Hex(0xFFB020)); }});
  for (int i = 0; i < kIconCount; ++i) {
    auto icon = static_cast<Icon>(i);
    r.push_back({ToString(icon), [=] { return IconImage(icon, 80); }});
  }
  r.push_back({"background", [] { return DepthBackground(135, 240, 0, 1.2f); }});
  // Starts at 1.2, where the background before it ends, so the two cells show one continuous
  // descent.
  r.push_back({"deep", [] { return DepthBackground(135, 240, 1.2f, 2.4f); }});
  r.push_back({"chunk", [] { return DirtChunk(48, DirtTint::Brown, 1); }});
  r.push_back({"chunk clay", [] { return DirtChunk(48, DirtTint::Clay, 2); }});
  r.push_back({"shard", [] { return RockShard(48, 1); }});
  r.push_back({"spark", [] { return Spark(64); }});
  r.push_back({"fireball", [] { return Fireball(96); }});
  r.push_back({"smoke", [] { return Smoke(96); }});
  r.push_back({"sparkle", [] { return Sparkle(64); }});
  return r;
}

// Draws each recipe twice and compares the bytes, so any variation in a picture has to come from
// its arguments and not from a clock or shared random state.
TEST(ArtRecipes, EveryRecipeDrawsSomethingAndIsDeterministic) {
  for (const Recipe& recipe : AllRecipes()) {
    PixelImage a = recipe.draw();
    PixelImage b = recipe.draw();
    ASSERT_FALSE(a.Empty()) << recipe.name;
    // Counts the pixels that are not fully transparent. More than a twentieth must be drawn: for
    // the 112 x 112 coin that is more than 627 of 12544.
    int drawn = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) drawn += a.At(x, y).a > 0;
    EXPECT_GT(drawn, a.Width() * a.Height() / 20) << recipe.name;
    EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Pitch() * a.Height(), b.Data())) << recipe.name;
  }
}

// Needs at least three skins, as it indexes the third.
TEST(ArtRecipes, DrillFramesDifferWithinAPoseAndWrap) {
  const DrillSkin& skin = DrillSkins()[2];
  PixelImage f0 = Drill(90, 135, skin, DrillPose::Drill, 0);
  PixelImage f1 = Drill(90, 135, skin, DrillPose::Drill, 1);
  // A frame number equal to the frame count must give frame 0 again, so an animation can count on
  // without wrapping the number itself.
  PixelImage wrapped = Drill(90, 135, skin, DrillPose::Drill, kDrillSpinFrames);
  // Widened before the multiplication, so the product is computed in size_t rather than int.
  const size_t bytes = static_cast<size_t>(f0.Pitch()) * f0.Height();
  EXPECT_FALSE(std::equal(f0.Data(), f0.Data() + bytes, f1.Data()));
  EXPECT_TRUE(std::equal(f0.Data(), f0.Data() + bytes, wrapped.Data()));
}

TEST(ArtRecipes, ContactSheetIsWrittenForReview) {
  const auto recipes = AllRecipes();
  const int cellW = 310, cellH = 270, columns = 8;
  // Rounds up, so a last row that is only partly filled still gets its cells: 50 recipes in 8
  // columns take (50 + 7) / 8 = 7 rows.
  const int rows = static_cast<int>((recipes.size() + columns - 1) / columns);
  PixelImage sheet(cellW * columns, cellH * rows, Hex(0x3C5A78));
  auto font = Font::Load(Font::DefaultPath(true), 16);
  ASSERT_TRUE(font);
  // Cells fill from left to right, then downwards: recipe 10 goes to column 2, row 1, whose corner
  // is (620, 270).
  for (size_t i = 0; i < recipes.size(); ++i) {
    const int cx = static_cast<int>(i % columns) * cellW;
    const int cy = static_cast<int>(i / columns) * cellH;
    // A checker behind each picture shows its transparency.
    for (int y = 0; y < cellH - 30; ++y)
      for (int x = 0; x < cellW - 10; ++x)
        sheet.Set(cx + 5 + x, cy + 5 + y,
                  ((x / 16 + y / 16) % 2) ? Rgba8{80, 110, 140, 255} : Rgba8{95, 128, 160, 255});
    // The picture is centred in the upper 240 rows of the cell and its name goes into the strip
    // below. The largest recipes, 300 wide or 240 high, just fit the checker, so a bigger one
    // needs a bigger cell.
    PixelImage img = recipes[i].draw();
    sheet.Blit(img, cx + (cellW - img.Width()) / 2, cy + (cellH - 30 - img.Height()) / 2);
    PixelImage label = font->RenderImage(recipes[i].name, Color::White(), 1, Color::Black());
    sheet.Blit(label, cx + (cellW - label.Width()) / 2, cy + cellH - 25);
  }
  const std::string path = std::string(DIGGER_ART_OUTPUT_DIR) + "/art_sheet.png";
  ASSERT_TRUE(SaveImagePng(sheet, path));
  auto back = LoadImageFile(path);
  ASSERT_TRUE(back);
  // The sizes are checked before the bytes, because the comparison below reads as many bytes from
  // the loaded image as the sheet holds.
  ASSERT_EQ(back->Width(), sheet.Width());
  ASSERT_EQ(back->Height(), sheet.Height());
  // The file holds the sheet pixel for pixel: no channel swapped, no row flipped or lost.
  const size_t bytes = static_cast<size_t>(sheet.Pitch()) * sheet.Height();
  EXPECT_TRUE(std::equal(sheet.Data(), sheet.Data() + bytes, back->Data()));
  // The checkers start 5 pixels in, so this corner still has the sheet's own colour. It ties the
  // file to a known value as well as to the sheet in memory.
  EXPECT_EQ(back->At(0, 0), Rgba8::From(Hex(0x3C5A78)));
}

// The mean colour of a rect of pixels (top-left origin).
Rgba8 Mean(const PixelImage& image, int x, int y, int width, int height) {
  // Averaging over a patch evens out the grain and speckles of a picture, so the checks don't hang
  // on a single pixel.
  long long sum[3] = {0, 0, 0};
  for (int j = y; j < y + height; ++j) {
    for (int i = x; i < x + width; ++i) {
      const Rgba8 p = image.At(i, j);
      sum[0] += p.r;
      sum[1] += p.g;
      sum[2] += p.b;
    }
  }
  // An empty rect would otherwise divide by zero; with 1 it gives black. The division truncates,
  // so a mean can be up to one level low.
  const long long n = std::max(1, width * height);
  return {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
          static_cast<uint8_t>(sum[2] / n), 255};
}
// Ranges from 0 for black to 765 for white; the limits in the checks below are on that scale.
int Brightness(Rgba8 p) {
  return p.r + p.g + p.b;
}

// The mock-up's playfield: each picture's colour where it was drawn.
void ExpectPlayfield(const PixelImage& play) {
  // The sample points are fixed output pixels and depend on the layout in the mock-up test, so
  // moving a picture there means moving its point here. The field starts at y = 300 with cells of
  // 45, so this patch lies well inside the block at (0, 0) to (45, 345).
  const Rgba8 dirt = Mean(play, 12, 312, 20, 20);  // the top row's first block
  EXPECT_GT(dirt.r, dirt.b + 50) << "brown dirt";
  // The rock's cell starts at x = 2 * 45 = 90 and y = 300 + 4 * 45 = 480, and the patch begins 12
  // pixels inside it.
  const Rgba8 rock = Mean(play, 102, 492, 12, 12);  // row 4, column 2
  // Red close to blue rules out the brown of dirt; the brightness check then rules out a dark
  // hole.
  EXPECT_LT(std::abs(rock.r - rock.b), 30) << "grey rock";
  EXPECT_GT(Brightness(rock), 360) << "grey rock";
  const Rgba8 body = Mean(play, 212, 262, 5, 5);  // the drill's red body...
  EXPECT_GT(body.r, body.g + 100) << "the drill's body";
  const Rgba8 bit = Mean(play, 225, 300, 6, 6);  // ...and its steel bit in the shaft
  EXPECT_GE(bit.b, bit.r) << "the drill's bit";
  // Near the panel's top-left, clear of the score, which is centred at x = 225.
  const Rgba8 hud = Mean(play, 140, 20, 20, 10);
  EXPECT_LT(Brightness(hud), 220) << "the dark score panel";
  const Rgba8 pause = Mean(play, 400, 55, 6, 6);
  EXPECT_GT(pause.b, pause.r + 100) << "the blue pause button";
  const Rgba8 coin = Mean(play, 28, 38, 8, 8);
  EXPECT_GT(coin.r, 230) << "the gold coin";
  EXPECT_GT(coin.g, coin.b + 70) << "the gold coin";
  // The bar is filled to 45 %: green up to x = 75 + 0.45 * 300 = 210, the dark track after.
  const Rgba8 filled = Mean(play, 195, 104, 6, 6), empty = Mean(play, 225, 104, 6, 6);
  // The two patches lie at x = 195 and 225, on either side of the fill's end at 210, so a fill
  // clearly too long or too short fails one of the checks.
  EXPECT_GT(filled.g, filled.r + 60) << "the bar's fill";
  EXPECT_LT(Brightness(empty), 150) << "the bar's empty track";
}

// The popup drawn over the same frame: the field dimmed to 55 %, the panel and its buttons.
void ExpectPopupOver(const PixelImage& play, const PixelImage& over) {
  // This patch lies below the popup, which ends at y = 650, so the dimming is the one thing that
  // changes it. Black at 45 % leaves 55 %: a channel of 200 becomes 110.
  const Rgba8 before = Mean(play, 5, 700, 20, 20), after = Mean(over, 5, 700, 20, 20);
  EXPECT_NEAR(after.r, before.r * 0.55, 2) << "the dimmed field";
  EXPECT_NEAR(after.g, before.g * 0.55, 2) << "the dimmed field";
  EXPECT_NEAR(after.b, before.b * 0.55, 2) << "the dimmed field";
  // Sampled above the claim button and to the left of the gem, where the paper is bare.
  EXPECT_GT(Brightness(Mean(over, 60, 420, 20, 20)), 650) << "the panel's paper";
  const Rgba8 claim = Mean(over, 340, 505, 8, 8);
  EXPECT_GT(claim.g, claim.r + 60) << "the green claim button";
  // This patch and the next lie to the left of their buttons' icons, so they read the button's own
  // colour.
  const Rgba8 home = Mean(over, 90, 590, 8, 8);
  EXPECT_GT(home.r, home.b + 120) << "the orange home button";
  const Rgba8 again = Mean(over, 250, 590, 8, 8);
  EXPECT_GT(again.b, again.r + 100) << "the blue play-again button";
}

// A frame laid out as the game would show it (450x800: the playfield, the HUD and a
// popup), written as game_play.png and game_over.png for a person to judge the art together,
// and checked for each picture's colour at its place.
TEST(ArtRecipes, GameFrameMockupIsWrittenForReview) {
  // The cache is built on the back-end and declared after it, so it is destroyed first.
  auto backend = HeadlessBackend::Create(450, 800);
  ASSERT_TRUE(backend);
  TextureCache cache(*backend);
  auto bold = Font::Load(Font::DefaultPath(true), 26);
  auto big = Font::Load(Font::DefaultPath(true), 40);
  ASSERT_TRUE(bold && big);
  // Draws a picture through the cache. The key has to name the whole picture, size and variant
  // included, because a later call with the same key can get the texture made earlier; the coins
  // of 40 and 48 pixels therefore have different keys.
  auto put = [&](const std::string& key, const std::function<PixelImage()>& draw, Rect dest,
                 float angle = 0) {
    Texture t = cache.Get(key, draw);
    TextureDraw d = TextureDraw::To(dest);
    d.angle = angle;
    backend->DrawTexture(t, d);
  };
  // Centres the text on cx with its top at y. The texture is rendered before the draw because its
  // width is needed to find the left edge.
  auto text = [&](Font& font, const std::string& s, float cx, float y, Color c) {
    Texture t = font.Render(*backend, s, c, 2, Hex(0x3A2210));
    backend->DrawTexture(t,
                         TextureDraw::To({cx - t.Width() / 2.0f, y, static_cast<float>(t.Width()),
                                          static_cast<float>(t.Height())}));
  };

  backend->BeginFrame(Color::Black());
  // The drawing order is the stacking order, so the background goes first. It is made at half size
  // and stretched to the screen.
  put("bg", [] { return DepthBackground(225, 400, 0.1f, 0.6f); }, {0, 0, 450, 800});
  const float cell = 45;
  // Twelve rows of 45 from y = 300 reach 840, so the last row, starting at 795, is cut off by the
  // bottom edge.
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 10; ++col) {
      const float y = 300 + row * cell;
      // The shaft is columns 4 and 5 down to row 2, plus one cell to its left in the top row: 7
      // cells are left open, and the drill is drawn over them.
      const bool dug = row < 3 && (col == 4 || col == 5) ? true : (row == 0 && col == 3);
      if (dug) continue;
      const bool rock = (row == 4 && col == 2) || (row == 6 && col == 7) || (row == 9 && col == 4);
      if (rock) {
        put("rock" + std::to_string(col), [col] { return Rock(45, static_cast<uint32_t>(col)); },
            {col * cell, y, cell, cell});
        continue;
      }
      // The tint follows the depth in bands of four rows, with tint 2 left out.
      const auto tint = static_cast<DirtTint>(row < 4 ? 0 : row < 8 ? 1 : 3);
      // A step to the next row or column shifts the variant by 3 modulo 4, so neighbouring blocks
      // never share one. The top row's formula runs 0, 3, 2, 1, 0. With three tints this takes at
      // most 12 textures for the whole field.
      const uint32_t v = static_cast<uint32_t>((row * 7 + col * 3) % 4);
      put("block" + std::to_string(static_cast<int>(tint)) + "_" + std::to_string(v),
          [tint, v] { return DirtBlock(45, tint, v); }, {col * cell, y, cell, cell});
    }
  }
  // Drawn after the blocks and tilted by 8 degrees, so that it lies over the edges of the shaft if
  // it touches them.
  put(
      "drill", [] { return Drill(60, 90, DrillSkins()[0], DrillPose::Drill, 1); },
      {195, 250, 60, 90}, 8);
  for (int i = 0; i < 5; ++i)
    put("chunk" + std::to_string(i), [i] { return DirtChunk(14, DirtTint::Brown, i); },
        {190.0f + i * 16, 335.0f + (i % 2) * 8, 14, 14});

  // HUD: score, coins and the pause button.
  put("hud", [] { return Panel(200, 70, PanelStyle::Dark); }, {125, 14, 200, 70});
  text(*bold, "1250", 225, 30, Color::White());
  put("coin", [] { return Coin(40); }, {12, 22, 40, 40});
  text(*bold, "87", 80, 28, Hex(0xFFE27A));
  put("pause", [] { return Button(60, 60, ButtonColor::Blue); }, {376, 16, 60, 60});
  put("pause icon", [] { return IconImage(Icon::Pause, 36); }, {388, 24, 36, 36});
  put("bar", [] { return ProgressBar(300, 30, 0.45f, Hex(0x58C93A)); }, {75, 92, 300, 30});

  backend->Present();
  ASSERT_TRUE(backend->SaveScreenshot(std::string(DIGGER_ART_OUTPUT_DIR) + "/game_play.png"));
  // Read before the popup goes on, since the dimming check needs the field's colours from before.
  const PixelImage play = backend->ReadPixels();
  ExpectPlayfield(play);

  // A popup over the dimmed field (drawn over the same frame).
  backend->FillRect({0, 0, 450, 800}, {0, 0, 0, 0.45f});
  // The popup's panel is a small texture cut in nine.
  DrawNineSlice(*backend, cache.Get("panel", [] { return Panel(160, 160); }), {35, 230, 380, 420},
                PanelSlices(160, 160));
  // Drawn after the panel because it overlaps the panel's top edge: the ribbon covers y = 205 to
  // 285 and the panel starts at 230.
  put("ribbon", [] { return Ribbon(330, 80, Hex(0xE8413A)); }, {60, 205, 330, 80});
  text(*bold, "GAME OVER", 225, 220, Color::White());
  text(*big, "1250", 225, 310, Hex(0xFFD45A));
  put("gem", [] { return Gem(48); }, {110, 380, 48, 48});
  text(*bold, "x 3", 195, 390, Color::White());
  put("coin big", [] { return Coin(48); }, {250, 380, 48, 48});
  text(*bold, "x 87", 335, 390, Color::White());
  put("claim", [] { return Button(300, 80, ButtonColor::Green); }, {75, 450, 300, 80});
  put("video", [] { return IconImage(Icon::Video, 40); }, {100, 466, 40, 40});
  text(*bold, "CLAIM x2", 240, 470, Color::White());
  put("home", [] { return Button(140, 70, ButtonColor::Orange); }, {75, 545, 140, 70});
  put("home icon", [] { return IconImage(Icon::Home, 40); }, {125, 558, 40, 40});
  put("again", [] { return Button(140, 70, ButtonColor::Blue); }, {235, 545, 140, 70});
  put("again icon", [] { return IconImage(Icon::Play, 40); }, {285, 558, 40, 40});
  backend->Present();
  // The field alone asks for 113 draws, 120 cells less the 7 dug ones.
  EXPECT_GT(backend->DrawCallCount(), 100);
  ASSERT_TRUE(backend->SaveScreenshot(std::string(DIGGER_ART_OUTPUT_DIR) + "/game_over.png"));
  // The earlier pixels are passed along with the new ones, so the dimming is measured against this
  // very frame and not against fixed colours.
  ExpectPopupOver(play, backend->ReadPixels());
}

}  // namespace
}  // namespace game::art
