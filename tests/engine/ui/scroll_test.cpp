#include <string>
#include <vector>

#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

constexpr float kScale = 450.0f / 1080;  // screen pixels per canvas unit

class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    auto* canvas = ui::CreateCanvas("Canvas");
    // An 800-high viewport over ten 200-high rows: 1200 units of scrolling.
    view = ui::CreateScrollView("Shop", &canvas->GetGameObject(), {{}, {600, 800}});
    for (int i = 0; i < 10; ++i) {
      auto* row = ui::CreateButton("Row" + std::to_string(i), &view.content->GetGameObject(), {},
                                   {{}, {500, 200}});
      row->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    Step();
    Rect r = *UiQuery::ScreenRect("Shop/Viewport");
    middle = {r.x + r.width / 2, r.y + r.height / 2};
  }

  float ContentTopGap() const {
    Rect v = view.viewport->CanvasRect(), c = view.content->CanvasRect();
    return (c.y + c.height) - (v.y + v.height);
  }
  float ContentBottomGap() const {
    return view.content->CanvasRect().y - view.viewport->CanvasRect().y;
  }

  ui::ScrollView view;
  Vec2 middle;
  std::vector<int> clicked;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndClampsItToTheViewport) {
  view.scroll->inertia = false;
  EXPECT_FLOAT_EQ(view.scroll->VerticalNormalizedPosition(), 1);
  EXPECT_NEAR(view.scrollbar->Size(), 800.0f / 2000, 1e-4);

  Drag(middle, middle + Vec2{0, 300 * kScale});  // the content follows the finger up
  EXPECT_NEAR(ContentTopGap(), 300, 0.5);
  EXPECT_NEAR(view.scroll->VerticalNormalizedPosition(), 0.75f, 1e-3);
  EXPECT_NEAR(view.scrollbar->Value(), 0.75f, 1e-3);

  Drag(middle, middle + Vec2{0, 5000 * kScale});  // far past the end: the bottom stops it
  EXPECT_NEAR(ContentBottomGap(), 0, 0.5);
  EXPECT_FLOAT_EQ(view.scroll->VerticalNormalizedPosition(), 0);

  Drag(middle, middle - Vec2{0, 5000 * kScale});  // and back past the top
  EXPECT_NEAR(ContentTopGap(), 0, 0.5);
  EXPECT_FLOAT_EQ(view.scroll->VerticalNormalizedPosition(), 1);
  EXPECT_TRUE(clicked.empty());  // every drag began on a row without clicking it
}

TEST_F(ScrollTest, TheScrollBarAndTheNormalisedPositionMoveTheContent) {
  view.scrollbar->SetValue(0);
  EXPECT_NEAR(ContentBottomGap(), 0, 0.5);
  view.scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentTopGap(), 600, 0.5);
  EXPECT_NEAR(view.scrollbar->Value(), 0.5f, 1e-4);
  // A run-time listener reset on the bar keeps its link to the view.
  view.scrollbar->onValueChanged.RemoveAllListeners();
  view.scrollbar->SetValue(1);
  EXPECT_NEAR(ContentTopGap(), 0, 0.5);
  view.scroll->SetVerticalNormalizedPosition(-3);  // clamped to 0
  EXPECT_NEAR(ContentBottomGap(), 0, 0.5);
}

TEST_F(ScrollTest, AFlingCoastsAndStopsInsideTheBounds) {
  Input::SimulateMouseDown(middle);
  Step();
  for (int i = 1; i <= 3; ++i) {
    Input::SimulateMouseMove(middle + Vec2{0, 60.0f * i});
    Step();
  }
  Input::SimulateMouseUp(middle + Vec2{0, 180});
  Step();
  float released = ContentTopGap();
  Step();
  EXPECT_GT(ContentTopGap(), released);  // still moving
  RunFor(5);
  EXPECT_EQ(view.scroll->Velocity(), (Vec2{0, 0}));
  EXPECT_LE(ContentBottomGap(), 0.5f);
  EXPECT_GE(ContentTopGap(), -0.5f);
}

TEST_F(ScrollTest, ATapClicksARowButNotWhereTheViewportClipsIt) {
  ClickAt(*UiQuery::ScreenCenter("Row1"));
  EXPECT_EQ(clicked, std::vector<int>{1});
  // Row 5 lies below the viewport's bottom edge; whatever is there gets the click, not it.
  Rect viewport = view.viewport->ScreenRect();
  Vec2 row5 = *UiQuery::ScreenCenter("Row5");
  ASSERT_LT(row5.y, viewport.y);
  ClickAt(row5);
  EXPECT_EQ(clicked, std::vector<int>{1});
}

}  // namespace
