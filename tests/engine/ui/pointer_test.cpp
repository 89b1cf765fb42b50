/*
 * Drives buttons, toggles and sliders through simulated mouse and touch input and checks which
 * listeners run. Input is queued with the Simulate calls or the fixture's click helpers, and Step
 * lets the UI react before the next check. The button tests share Build, which lays a small button
 * over a larger one and records clicks by name in the order they arrive. The toggle and slider
 * tests create their own canvas instead.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_builder.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class PointerTest : public UiTest {
 public:  // the cases' set-up lambdas reach in
  // Two overlapping buttons; "Top" is drawn after "Bottom", on its own canvas when asked.
  void Build(bool ownCanvas = false) {
    lower = ui::CreateCanvas("Lower", 0);
    bottom = ui::CreateButton("Bottom", &lower->GetGameObject(), {}, {{}, {400, 200}});
    GameObject* topParent = &lower->GetGameObject();
    if (ownCanvas) {
      // Both canvases have sorting order 0, so the one created later is expected on top until a
      // case changes sortingOrder.
      upper = ui::CreateCanvas("Upper", 0);
      topParent = &upper->GetGameObject();
    }
    top = ui::CreateButton("Top", topParent, {}, {{}, {200, 100}});
    bottom->onClick.AddListener([this] { clicks.push_back("Bottom"); });
    top->onClick.AddListener([this] { clicks.push_back("Top"); });
    // Taken before a case hides or reorders anything, so each case clicks the same point, which
    // lies inside both buttons.
    centre = *UiQuery::ScreenCenter("Top");
  }

  Canvas* lower = nullptr;
  Canvas* upper = nullptr;
  Button* bottom = nullptr;
  Button* top = nullptr;
  Vec2 centre;
  std::vector<std::string> clicks;
};

TEST_F(PointerTest, AClickReachesTheTopmostButtonThatTakesThePointer) {
  struct Case {
    const char* name;
    bool ownCanvas;
    std::function<void(PointerTest&)> arrange;
    std::vector<std::string> expected;
  };
  // An empty expected list means that Top swallows the click: a disabled or non-interactable
  // button still has a graphic that stops the pointer. Bottom is expected where Top is inactive,
  // no longer takes raycasts or is not the topmost one.
  const std::vector<Case> cases = {
      {"topmost", false, [](PointerTest&) {}, {"Top"}},
      {"top inactive",
       false,
       [](PointerTest& t) { t.top->GetGameObject().SetActive(false); },
       {"Bottom"}},
      {"top button disabled", false, [](PointerTest& t) { t.top->SetEnabled(false); }, {}},
      {"top graphic not a raycast target",
       false,
       [](PointerTest& t) { t.top->TargetGraphic()->raycastTarget = false; },
       {"Bottom"}},
      {"top hidden by its group",
       false,
       [](PointerTest& t) {
         // Alpha 0 alone would still block, as the next case shows; clearing blocksRaycasts is
         // what lets the click through.
         auto* g = t.top->GetGameObject().AddComponent<CanvasGroup>();
         g->SetAlpha(0);
         g->blocksRaycasts = false;
       },
       {"Bottom"}},
      {"top transparent but blocking",
       false,
       [](PointerTest& t) { t.top->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0); },
       {"Top"}},
      // A greyed-out button still covers what lies under it.
      {"top not interactable", false, [](PointerTest& t) { t.top->SetInteractable(false); }, {}},
      {"top under a non-interactable group",
       false,
       [](PointerTest& t) {
         // The group sits on the canvas object, an ancestor of both buttons, so its setting has to
         // reach Top by inheritance.
         t.lower->GetGameObject().AddComponent<CanvasGroup>()->interactable = false;
       },
       {}},
      {"bottom drawn last",
       false,
       [](PointerTest& t) { t.bottom->GetGameObject().SetAsLastSibling(); },
       {"Bottom"}},
      {"top on a later canvas", true, [](PointerTest&) {}, {"Top"}},
      {"lower canvas sorted above",
       true,
       [](PointerTest& t) { t.lower->sortingOrder = 5; },
       {"Bottom"}},
      {"upper canvas raycaster off",
       true,
       [](PointerTest& t) { t.upper->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
       {"Bottom"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.ownCanvas);
    c.arrange(*this);
    ClickAt(centre);
    EXPECT_EQ(clicks, c.expected);
    Destroy(&lower->GetGameObject());
    if (upper) Destroy(&upper->GetGameObject());
    // Build sets upper only when asked for a second canvas. Without this reset, a following
    // single-canvas case would destroy the old one again.
    upper = nullptr;
    clicks.clear();
    Step();
  }
}

TEST_F(PointerTest, AClickNeedsTheReleaseOnThePressedButton) {
  Build();
  int downs = 0;
  top->onPointerDown.AddListener([&] { ++downs; });
  // Top is 100 high and Bottom 200, so their lower edges are 50 and 100 below the shared centre;
  // 70 falls between them.
  Vec2 bottomOnly = centre + Vec2{0, -70};  // inside Bottom, below Top

  Input::SimulateMouseDown(centre);
  Step();
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(top->IsPressed());
  Input::SimulateMouseMove(bottomOnly);
  Step();
  EXPECT_FALSE(top->IsPressed());  // the press shows only while the pointer is on it
  // The release is over Bottom but the press was on Top, so neither button clicks.
  Input::SimulateMouseUp(bottomOnly);
  Step();
  EXPECT_TRUE(clicks.empty());

  // Off and back on again before the release still clicks.
  Input::SimulateMouseDown(centre);
  Step();
  Input::SimulateMouseMove(bottomOnly);
  Step();
  Input::SimulateMouseMove(centre);
  Step();
  Input::SimulateMouseUp(centre);
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});

  // A finger clicks the same way; two fingers press two buttons at once.
  clicks.clear();
  // Finger 0 presses Top and finger 1 presses Bottom. Only the touch that ends counts as a click;
  // the canceled one leaves Bottom out of the list.
  Input::SimulateTouch(0, TouchPhase::Began, centre);
  Input::SimulateTouch(1, TouchPhase::Began, bottomOnly);
  Step();
  Input::SimulateTouch(0, TouchPhase::Ended, centre);
  Input::SimulateTouch(1, TouchPhase::Canceled, bottomOnly);
  Step();
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Top"});
}

TEST_F(PointerTest, ButtonListenersKeepTwoTiers) {
  Build();
  int persistent = 0;
  top->onClick.AddPersistentListener([&] { ++persistent; });
  // Also drops the listener that Build added, which is why clicks stays empty while the persistent
  // counter still goes up.
  top->onClick.RemoveAllListeners();
  Click("Top");
  EXPECT_EQ(persistent, 1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, ToggleRaisesValueChangedOnlyOnAChange) {
  auto* canvas = ui::CreateCanvas("Canvas");
  auto* toggle =
      ui::CreateToggle("Switch", &canvas->GetGameObject(), {}, {}, {{}, {200, 100}}, true);
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(toggle->GetGraphic()->Enabled());

  toggle->SetIsOn(true);  // no change
  // Turns the toggle off and updates its graphic without raising the event, so the SetIsOn(false)
  // after it finds nothing to change.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggle->GetGraphic()->Enabled());
  toggle->SetIsOn(false);  // no change
  EXPECT_TRUE(seen.empty());

  Click("Switch");
  Click("Switch");
  // The toggle was off before the two clicks, so the first one reports true and the second false.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  toggle->SetInteractable(false);
  Click("Switch");
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(toggle->IsOn());
}

TEST_F(PointerTest, SliderFollowsTheDragAndClampsItsValue) {
  auto* canvas = ui::CreateCanvas("Canvas");
  auto* slider = ui::CreateSlider("Volume", &canvas->GetGameObject(), {{}, {800, 60}});
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  auto* fill = slider->FillRect()->GetGameObject().GetComponent<Image>();

  Rect area = *UiQuery::ScreenRect("Volume/Handle Slide Area");
  float y = area.y + area.height / 2;
  // A press on the slide area sets the value at once, without a drag: a quarter of the width gives
  // 0.25 in the range 0 to 1.
  Input::SimulateMouseDown({area.x + area.width * 0.25f, y});
  Step();
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-3);
  Input::SimulateMouseMove({area.x + area.width * 2, y});  // past the end
  Step();
  Input::SimulateMouseUp({area.x + area.width * 2, y});
  Step();
  // One change from the press and one from the move. The release at the same place adds none.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), 1);
  EXPECT_EQ(fill->FillAmount(), 1);

  slider->SetValue(5);  // clamped to the maximum it already has
  EXPECT_EQ(seen.size(), 2u);
  // Widening the range to 0 to 4 keeps the value 1 but moves the visuals: fill and handle go to 1
  // / 4 = 0.25.
  slider->SetMaxValue(4);
  EXPECT_EQ(slider->Value(), 1);
  EXPECT_NEAR(fill->FillAmount(), 0.25f, 1e-6);
  EXPECT_NEAR(slider->HandleRect()->anchorMin.x, 0.25f, 1e-6);
  // The range becomes 2 to 4, so the value 1 is raised to 2 and listeners are told.
  slider->SetMinValue(2);  // re-clamps the value, which is a change
  EXPECT_EQ(slider->Value(), 2);
  EXPECT_EQ(seen.back(), 2);
}

}  // namespace
