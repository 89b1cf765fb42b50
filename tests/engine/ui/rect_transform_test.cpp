/*
 * Checks how anchors, pivot, offsets, scale and position turn into a rect in canvas units, screen
 * units and output pixels, and how the canvas scaler and a column layout feed into that rect. The
 * fixture hangs a 400 x 200 parent on the canvas; the tests add children to it or to the canvas
 * and compare the results with rects worked out by hand. Canvas and screen rects give their
 * bottom-left corner with y upwards, while pixel rects give their top-left corner with y
 * downwards. The base fixture sets a 450 x 800 screen before the canvas is created and resets it
 * afterwards.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/ui/layout_group.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

class RectTransformTest : public UiTest {
 protected:
  RectTransformTest() {
    canvas = ui::CreateCanvas("Canvas");
    // 400 x 200, centred on the 1080 x 1920 canvas: (340, 860) to (740, 1060).
    parent = ui::CreateRect("Parent", &canvas->GetGameObject(), {{}, {400, 200}});
  }
  Canvas* canvas;
  RectTransform* parent;
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInTheParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // canvas units
  };
  // The size is the anchors' span plus sizeDelta, and the pivot sits at its anchor point plus the
  // position. For the insets case that is 400 - 30 by 200 - 70, centred on (540 - 5, 960 + 5), so
  // the corner is (535 - 185, 965 - 65) = (350, 900).
  const Case cases[] = {
      {"centred point",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {10, 20},
       {100, 50},
       {500, 955, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {345, 1005, 100, 50}},
      {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {680, 870, 50, 50}},
      {"stretched with insets",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-5, 5},
       {-30, -70},
       {350, 900, 370, 130}},
      {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {340, 1000, 400, 60}},
      {"middle half", {.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {20, 40}, {430, 940, 220, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = ui::CreateRect(c.name, &parent->GetGameObject(), {});
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->CanvasRect(), c.expected);
  }
}

TEST_F(RectTransformTest, StretchAndOffsetsAgree) {
  auto* rt = ui::CreateRect("Child", &parent->GetGameObject(), {});
  // The arguments are left, right, top and bottom insets: x runs from 340 + 10 to 740 - 20, y from
  // 860 + 40 to 1060 - 30.
  rt->Stretch(10, 20, 30, 40);
  ExpectRect(rt->CanvasRect(), {350, 900, 370, 130});
  EXPECT_EQ(rt->OffsetMin(), (Vec2{10, 40}));
  EXPECT_EQ(rt->OffsetMax(), (Vec2{-20, -30}));
  // Moves the top-right corner and must leave the bottom-left one alone, so the width becomes 735
  // - 350 = 385 and the height 1055 - 900 = 155.
  rt->SetOffsetMax({-5, -5});
  EXPECT_EQ(rt->OffsetMin(), (Vec2{10, 40}));
  ExpectRect(rt->CanvasRect(), {350, 900, 385, 155});
}

TEST_F(RectTransformTest, LocalScaleScalesAroundThePivotAndCarriesToChildren) {
  // A punch tween scales the parent about its centre: a child 100 right of it moves to 150.
  parent->GetTransform().localScale = {1.5f, 1.5f};
  auto* child = ui::CreateRect("Child", &parent->GetGameObject(), {{100, 0}, {10, 10}});
  // The child's own size scales too: 10 becomes 15, hence the 7.5 from its centre to each side.
  ExpectRect(child->CanvasRect(), {540 + 150 - 7.5f, 960 - 7.5f, 15, 15});
  ExpectRect(parent->CanvasRect(), {240, 810, 600, 300});

  // Scaling about a bottom-left pivot keeps that corner in place.
  parent->GetTransform().localScale = {1, 1};
  auto* corner =
      ui::CreateRect("Corner", &parent->GetGameObject(), {{}, {100, 100}, ui::kBottomLeft});
  corner->GetTransform().localScale = {2, 2};
  ExpectRect(corner->CanvasRect(), {340, 860, 200, 200});
  // The transform's local position adds to the anchored position.
  corner->GetTransform().localPosition = {5, 5};
  ExpectRect(corner->CanvasRect(), {345, 865, 200, 200});
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeightOnALogScale) {
  struct Case {
    int width, height;
    float match, scale;
  };
  // At 450 x 800 both ratios to 1080 x 1920 are equal, so the match has no effect. At 1080 x 2400
  // they are 1 and 1.25, and halfway on a log scale is sqrt(1.25), about 1.118, not the plain mean
  // 1.125.
  const Case cases[] = {
      {450, 800, 0, 450 / 1080.0f}, {450, 800, 1, 450 / 1080.0f},         {1080, 2400, 0, 1},
      {1080, 2400, 1, 1.25f},       {1080, 2400, 0.5f, std::sqrt(1.25f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Canvas::SetScreenSize(c.width, c.height);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
    // The canvas size in units times the scale must give back the screen, whichever side is
    // matched.
    EXPECT_NEAR(canvas->Size().x * c.scale, c.width, 1e-2);
    EXPECT_NEAR(canvas->Size().y * c.scale, c.height, 1e-2);
  }
}

TEST_F(RectTransformTest, ScreenRectIsTheInputsAndPixelRectTheBackEndsConvention) {
  // 100 x 100 canvas units in the top-left corner, on a 450 x 800 screen (scale 450/1080).
  auto* rt = ui::CreateRect("Corner", &canvas->GetGameObject(), {{}, {100, 100}, ui::kTopLeft});
  float s = 450.0f / 1080;
  ExpectRect(rt->ScreenRect(), {0, 800 - 100 * s, 100 * s, 100 * s});
  ExpectRect(rt->PixelRect(), {0, 0, 100 * s, 100 * s});
  auto found = UiQuery::ScreenRect("Canvas/Corner");
  ASSERT_TRUE(found);
  ExpectRect(*found, rt->ScreenRect());
  // Local points are measured from the pivot, here the top-left corner, so a point 50 units right
  // and 50 down has a negative y.
  Vec2 local = rt->ScreenToLocal({50 * s, 800 - 50 * s});
  EXPECT_NEAR(local.x, 50, 1e-3);
  EXPECT_NEAR(local.y, -50, 1e-3);
}

TEST_F(RectTransformTest, ColumnLayoutStacksChildrenAndFitsItsHeight) {
  auto* content = ui::CreateRect("Content", &parent->GetGameObject(), {{}, {0, 0}, ui::kTop});
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  auto* layout = content->GetGameObject().AddComponent<LayoutGroup>();
  // The last two values are top and bottom: the height is 5 + 3 * 100 + 2 * 10 + 15 = 340.
  layout->padding = {10, 10, 5, 15};
  layout->spacing = 10;
  layout->fitContent = true;
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i)
    rows[i] = ui::CreateRect("Row", &content->GetGameObject(), {{}, {100, 100}});
  auto* hidden = ui::CreateRect("Hidden", &content->GetGameObject(), {{}, {100, 100}});
  // An inactive child takes neither height nor spacing; counted, it would add 110.
  hidden->GetGameObject().SetActive(false);
  // Runs the layout at once, as no frame is stepped before the rects are read.
  Canvas::ForceUpdateCanvases();
  ExpectRect(content->CanvasRect(), {340, 1060 - 340, 400, 340});
  for (int i = 0; i < 3; ++i)
    ExpectRect(rows[i]->CanvasRect(), {490, 1060 - 5 - 110.0f * i - 100, 100, 100});
}

}  // namespace
