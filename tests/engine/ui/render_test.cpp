/*
 * Draws labels, images, groups, masks and a button without a window and judges them by the pixels
 * read back. A test builds widgets on the canvas, Frame steps the runtime so that the fixture's
 * render system draws and presents them, and Find reduces the image to the bounding box of one
 * kind of colour. That box is then compared with the widget's PixelRect, which shares the image's
 * top-left origin. The frame is cleared to black, so a faded white shows up as grey.
 */
#include <algorithm>
#include <functional>
#include <optional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

using PixelTest = std::function<bool(Rgba8)>;

// The limits leave room for blending, but a glyph's faint edge pixels over black fall below them,
// so a box can come out slightly smaller than the shape.
bool IsRed(Rgba8 p) {
  return p.r > 180 && p.g < 80 && p.b < 80;
}
bool IsWhite(Rgba8 p) {
  return p.r > 235 && p.g > 235 && p.b > 235;
}
// The tag colour green is (0, 128, 0), so the limit has to lie well below 128.
bool IsGreen(Rgba8 p) {
  return p.g > 90 && p.r < 50 && p.b < 50;
}
bool IsLit(Rgba8 p) {
  return p.r > 60 || p.g > 60 || p.b > 60;
}

// The bounding box (output pixels) of the pixels that pass `test`, if any.
std::optional<Rect> Find(const PixelImage& image, const PixelTest& test) {
  // The box starts inside out, so the first hit sets all four sides, and x1 still at -1 means that
  // no pixel passed.
  int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (test(image.At(x, y))) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return std::nullopt;
  // Both ends are inclusive: hits in columns 3 to 7 give a width of 5.
  return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
              static_cast<float>(y1 - y0 + 1)};
}

Rgba8 PixelAt(const PixelImage& image, Vec2 p) {
  return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

Vec2 Centre(Rect r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

class RenderTest : public UiTest {
 protected:
  RenderTest() { canvas = ui::CreateCanvas("Canvas"); }
  // A change to a widget reaches the pixels only through a step, so tests call this after each
  // change they want to see.
  PixelImage Frame() {
    Step();
    return backend->ReadPixels();
  }
  // Wrapping is off so that the text stays on one line and its box can be compared with the rect's
  // sides.
  Label* AddLabel(const std::string& text, Vec2 size, TextAlign align = TextAlign::Left) {
    auto* label = ui::CreateLabel("Text", &canvas->GetGameObject(), text, 120, {{}, size});
    label->horizontalAlign = align;
    label->wrap = false;
    return label;
  }
  Canvas* canvas;
};

TEST_F(RenderTest, AColourTagDrawsTheTaggedPartInItsColour) {
  AddLabel("<color=#FF0000>RRR</color>WWW", {1000, 200});
  PixelImage frame = Frame();
  auto red = Find(frame, IsRed), white = Find(frame, IsWhite);
  ASSERT_TRUE(red);
  ASSERT_TRUE(white);
  EXPECT_LT(red->x + red->width, white->x + 2);  // red on the left, the untagged rest white
  EXPECT_FALSE(Find(frame, IsGreen));

  // The old canvas goes first, and a step passes, because the next frame must hold no red.
  Destroy(&canvas->GetGameObject());
  Step();
  canvas = ui::CreateCanvas("Canvas");
  AddLabel("x <color=green>GG</color> x", {1000, 200}, TextAlign::Center);
  frame = Frame();
  auto green = Find(frame, IsGreen);
  ASSERT_TRUE(green);
  EXPECT_FALSE(Find(frame, IsRed));
  auto any = Find(frame, IsWhite);
  ASSERT_TRUE(any);
  // The white box spans both outer letters, so it has to reach past the green one on either side.
  EXPECT_LT(any->x, green->x);  // the white parts on both sides of the green one
  EXPECT_GT(any->x + any->width, green->x + green->width);
}

TEST_F(RenderTest, LabelsAlignInTheirRectAndKeepTheirTextureUntilTheTextChanges) {
  auto* label = AddLabel("Hi", {1000, 300});
  PixelImage frame = Frame();
  Rect rect = UiRect(label->GetGameObject()).PixelRect();
  auto left = Find(frame, IsWhite);
  ASSERT_TRUE(left);
  EXPECT_LT(left->x - rect.x, 6);

  label->horizontalAlign = TextAlign::Right;
  frame = Frame();
  auto right = Find(frame, IsWhite);
  ASSERT_TRUE(right);
  EXPECT_LT(rect.x + rect.width - (right->x + right->width), 6);
  EXPECT_NEAR(right->width, left->width, 1);
  // Counted after the alignment change has been drawn, so the checks below see only what later
  // frames and setters add.
  int renders = label->RenderCount();
  Frame();
  Frame();
  EXPECT_EQ(label->RenderCount(), renders);
  // Setting the same text again must not cause a new render.
  label->SetText("Hi");
  Frame();
  EXPECT_EQ(label->RenderCount(), renders);
  label->SetText("Ho");
  Frame();
  // The frame before this draws the new text on its own, so text and colour count as two renders.
  label->SetColor(Color{1, 0, 0, 1});
  Frame();
  EXPECT_EQ(label->RenderCount(), renders + 2);
}

TEST_F(RenderTest, AutoSizeShrinksTheTextToFitItsRect) {
  auto* label = AddLabel("A caption far too long for its box", {300, 120});
  label->wrap = true;
  label->autoSize = true;
  label->minSize = 12;
  label->maxSize = 120;
  PixelImage frame = Frame();
  EXPECT_GE(label->ResolvedFontSize(), 12);
  // Half of maxSize: the caption has to shrink clearly, not just by a rounding step. Its box is
  // 125 x 50 output pixels at the scale of 450 / 1080.
  EXPECT_LT(label->ResolvedFontSize(), 60);
  Rect rect = UiRect(label->GetGameObject()).PixelRect();
  auto text = Find(frame, IsLit);
  ASSERT_TRUE(text);
  EXPECT_GE(text->x, rect.x - 1);
  EXPECT_LE(text->x + text->width, rect.x + rect.width + 1);
  EXPECT_GE(text->y, rect.y - 1);
  EXPECT_LE(text->y + text->height, rect.y + rect.height + 1);
}

TEST_F(RenderTest, CanvasGroupAlphasMultiplyDownTheTree) {
  struct Case {
    const char* name;
    float outer, inner, imageAlpha;
    bool innerIgnoresParents;
    int expected;  // grey level over black
  };
  // The expected grey is 255 times the product of the alphas: 0.5 * 0.5 gives 64. Where the inner
  // group ignores its parents the outer 0.25 drops out and 0.5 alone gives 128; multiplied in, it
  // would give about 32.
  const Case cases[] = {
      {"one group", 0.5f, 1, 1, false, 128},
      {"two groups", 0.5f, 0.5f, 1, false, 64},
      {"groups and the image's alpha", 0.5f, 1, 0.5f, false, 64},
      {"inner ignores the outer", 0.25f, 0.5f, 1, true, 128},
      {"hidden", 0, 1, 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* outer = ui::CreateRect("Outer", &canvas->GetGameObject(), {{}, {400, 400}});
    outer->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(c.outer);
    auto* innerRect = ui::CreateStretched("Inner", &outer->GetGameObject());
    auto* inner = innerRect->GetGameObject().AddComponent<CanvasGroup>();
    inner->SetAlpha(c.inner);
    inner->ignoreParentGroups = c.innerIgnoresParents;
    auto* image = ui::CreateColorImage("Image", &innerRect->GetGameObject(),
                                       {1, 1, 1, c.imageAlpha}, {{}, {400, 400}});
    Rgba8 p = PixelAt(Frame(), Centre(UiRect(image->GetGameObject()).PixelRect()));
    EXPECT_NEAR(p.r, c.expected, 2);
    // Removed before the next case, whose image is drawn at the same place and would otherwise
    // blend with this one.
    Destroy(&outer->GetGameObject());
    Step();
  }
}

TEST_F(RenderTest, AFilledImageShowsItsFractionAndAMaskClipsItsChildren) {
  // The bar is red and the masked image white, and they lie apart, so Find can measure each on its
  // own in one frame. The bar is about 333 pixels wide, a quarter of it about 83.
  auto* bar =
      ui::CreateColorImage("Bar", &canvas->GetGameObject(), {1, 0, 0, 1}, {{0, 300}, {800, 100}});
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0.25f);
  // A mask 400 wide over an image 800 wide: only the middle half is drawn.
  auto* mask = ui::CreateRect("Mask", &canvas->GetGameObject(), {{0, -300}, {400, 100}});
  mask->GetGameObject().AddComponent<RectMask>();
  ui::CreateColorImage("Wide", &mask->GetGameObject(), Color::White(), {{}, {800, 100}});
  PixelImage frame = Frame();

  Rect r = UiRect(bar->GetGameObject()).PixelRect();
  auto red = Find(frame, IsRed);
  ASSERT_TRUE(red);
  EXPECT_NEAR(red->x, r.x, 1);
  EXPECT_NEAR(red->width, r.width / 4, 1.5);

  Rect m = mask->PixelRect();
  auto white = Find(frame, IsWhite);
  ASSERT_TRUE(white);
  EXPECT_NEAR(white->x, m.x, 1);
  EXPECT_NEAR(white->width, m.width, 1.5);
}

TEST_F(RenderTest, APressedButtonDrawsTintedAndSmaller) {
  auto* button = ui::CreateButton("Play", &canvas->GetGameObject(), {}, {{}, {400, 200}});
  Rect idle = *Find(Frame(), IsWhite);
  Input::SimulateMouseDown(*UiQuery::ScreenCenter("Play"));
  PixelImage frame = Frame();
  EXPECT_TRUE(button->IsPressed());
  // The tint takes white below IsWhite's limit, which is why the pressed size is measured with
  // IsLit.
  EXPECT_FALSE(Find(frame, IsWhite));  // tinted grey
  auto pressed = Find(frame, IsLit);
  ASSERT_TRUE(pressed);
  EXPECT_NEAR(pressed->width, idle.width * button->transition.pressedScale, 1.5);
  Input::SimulateMouseUp(*UiQuery::ScreenCenter("Play"));
  // With the step inside Frame, the button gets two frames after the release to return to its idle
  // look.
  Step();
  EXPECT_NEAR(Find(Frame(), IsWhite)->width, idle.width, 0.5);
}

}  // namespace
