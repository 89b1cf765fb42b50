// The panel framework: showing and hiding by id, the fades and their cancellation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/animation_fade_ui.h"
#include "game/ui/fade_ui.h"
#include "game/ui/panel_kit.h"
#include "game/ui/panel_manager.h"
#include "tests/support/driver/test_driver.h"

using namespace engine;
using game::BasePanel;
using game::PanelManager;

namespace {

constexpr double kDt = 1.0 / 32;  // exact in binary: the fade's steps fall on known frames

// The tests read this count to see how often a show reached the panel: one show gives 1, a second
// show of the live panel gives 2.
struct CountingPanel : BasePanel {
  int setData = 0;
  void SetData() override { ++setData; }
};
// No template adds this type, so asking for it under a live id is a type mismatch.
struct OtherPanel : BasePanel {};

class PanelFrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::panel_kit::RegisterPanel("Plain",
                                   [](GameObject& root) { root.AddComponent<CountingPanel>(); });
    game::panel_kit::RegisterPanel("Second",
                                   [](GameObject& root) { root.AddComponent<CountingPanel>(); });
    game::panel_kit::RegisterPanel("Faded", [](GameObject& root) {
      auto* panel = root.AddComponent<CountingPanel>();
      auto* group = root.AddComponent<CanvasGroup>();
      // The first fade-in step is measured from this 0: the timeline test expects 0.3125 right
      // after the show call.
      group->SetAlpha(0);
      auto* fade = root.AddComponent<game::FadeUI>();
      fade->canvasGroup = group;  // the default 0.1 s
      panel->SetFadeUI(fade);
    });
    game::panel_kit::RegisterPanel("Animated", [](GameObject& root) {
      auto* panel = root.AddComponent<CountingPanel>();
      auto* animator = root.AddComponent<Animator>();
      // The states carry no content because the tests look only at which one is current after a
      // show or hide.
      animator->AddState("Idle", {});
      animator->AddState("Panel-In", {});
      animator->AddState("Panel-Out", {});
      auto* fade = root.AddComponent<game::AnimationFadeUI>();
      fade->_animator = animator;
      panel->SetFadeUI(fade);
    });
    // "Unregistered" is listed on purpose without a template above, which separates a listed id
    // that cannot be built from an id the manager does not know.
    manager = PanelManager::Create({"Plain", "Second", "Faded", "Animated", "Unregistered"});
    driver.Step(kDt);
  }
  // Neither pointer is checked, so the panel must already have been shown and must carry a
  // CanvasGroup, as "Faded" does.
  CanvasGroup& Group(const std::string& id) {
    return *manager->Find(id)->GetComponent<CanvasGroup>();
  }
  test_support::TestDriver driver;
  PanelManager* manager = nullptr;
};

// No frame runs between the show and the checks, so creation, parenting, SetData and activation
// must all happen inside the call.
TEST_F(PanelFrameworkTest, ShowWithoutCallbackActivatesAPanelWithoutFadeAtOnce) {
  EXPECT_EQ(PanelManager::Instance(), manager);
  manager->ShowPanel("Plain");
  auto* panel = manager->Get<CountingPanel>("Plain");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(panel->GetGameObject().Parent(), &manager->GetGameObject());
  EXPECT_EQ(panel->PanelId(), "Plain");
  EXPECT_EQ(panel->setData, 1);
  EXPECT_EQ(driver.Log().CountLevel(LogLevel::Error), 0);
}

TEST_F(PanelFrameworkTest, ShowOfALivePanelRunsSetDataAgainAndBringsItToTheFront) {
  CountingPanel* plain = manager->ShowPanel<CountingPanel>("Plain");
  manager->ShowPanel("Second");
  // "Plain" was shown first and sits at 0 with "Second" at 1. Showing "Plain" again must swap
  // them, so its index becomes 1 while the child count stays 2.
  EXPECT_EQ(plain->GetGameObject().SiblingIndex(), 0);
  int shown = 0;
  EXPECT_EQ(manager->ShowPanel<CountingPanel>("Plain", [&] { ++shown; }), plain);
  EXPECT_EQ(plain->setData, 2);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(plain->GetGameObject().SiblingIndex(), 1);
  EXPECT_EQ(manager->GetGameObject().Children().size(), 2u) << "one live panel per id";
}

TEST_F(PanelFrameworkTest, UnknownIdsAndNeverShownIdsAreIgnored) {
  int called = 0;
  manager->HidePanel("Plain", [&] { ++called; });
  manager->HidePanel("Nowhere", [&] { ++called; });
  manager->ShowPanel("Nowhere", [&] { ++called; });
  EXPECT_EQ(called, 0);
  EXPECT_EQ(manager->ShowPanel<CountingPanel>("Nowhere"), nullptr);
  EXPECT_EQ(manager->Get<CountingPanel>("Plain"), nullptr) << "before its first show";
  EXPECT_EQ(driver.Log().Lines().size(), 0u) << "silently";

  // Listed but not registered: a designer error, logged.
  EXPECT_EQ(manager->ShowPanel<CountingPanel>("Unregistered"), nullptr);
  EXPECT_EQ(driver.Log().CountContaining("no template registered for panel 'Unregistered'"), 1);

  manager->ShowPanel("Plain");
  // Both expectations hold only while PanelTypeError derives from std::bad_cast, so callers may
  // catch either.
  EXPECT_THROW(manager->Get<OtherPanel>("Plain"), game::PanelTypeError);
  EXPECT_THROW(manager->Get<OtherPanel>("Plain"), std::bad_cast);
}

TEST_F(PanelFrameworkTest, FadeUITimelineEndsExactlyOnTheTargetOneFrameAfterTheLastChange) {
  // Alpha after the call and after each frame, for a fade-in and then a fade-out, with the
  // frame of the callback: steps of 1/32 s reach 0.1 s at the fourth step (0.125 s).
  struct Case {
    bool show;
    std::vector<float> alphas;
  };
  // One step moves alpha by 0.03125 / 0.1 = 0.3125, and the first is taken inside the call. Three
  // steps give 0.9375, and the fourth would give 1.25 and is clamped to 1. The order of the cases
  // matters: the fade-out starts from the panel the fade-in left fully visible.
  const std::vector<Case> cases = {
      {true, {0.3125f, 0.625f, 0.9375f, 1, 1}},
      {false, {0.6875f, 0.375f, 0.0625f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show ? "fade-in" : "fade-out");
    int done = 0;
    if (c.show)
      manager->ShowPanel("Faded", [&] { ++done; });
    else
      manager->HidePanel("Faded", [&] { ++done; });
    CanvasGroup& group = Group("Faded");
    // Index 0 is the state straight after the call, before any frame has run. The callback is due
    // at index 4, one frame after alpha reached its target at index 3.
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      EXPECT_NEAR(group.Alpha(), c.alphas[i], 1e-5);
      EXPECT_EQ(done, i + 1 == c.alphas.size() ? 1 : 0);
      // During the fade-out the panel must stay active even at index 3, where alpha is already 0;
      // it is deactivated together with the callback.
      EXPECT_TRUE(manager->Find("Faded")->GetGameObject().ActiveSelf() || i + 1 == c.alphas.size());
      if (i + 1 < c.alphas.size()) driver.Step(kDt);
    }
    EXPECT_EQ(group.Alpha(), c.show ? 1.0f : 0.0f) << "exactly";
    EXPECT_EQ(manager->Find("Faded")->GetGameObject().ActiveSelf(), c.show);
  }
}

TEST_F(PanelFrameworkTest, AZeroDurationFadeCompletesInsideTheCall) {
  manager->ShowPanel("Faded");
  // Eight frames, well past the fade-in, so the hide below starts from a settled panel.
  driver.RunFor(0.25, kDt);
  // With no duration there is nothing to wait for, so the checks follow the hide without a frame
  // between.
  manager->Find("Faded")->GetComponent<game::FadeUI>()->_duration = 0;
  int done = 0;
  manager->HidePanel("Faded", [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Group("Faded").Alpha(), 0);
  EXPECT_FALSE(manager->Find("Faded")->GetGameObject().ActiveSelf());
}

TEST_F(PanelFrameworkTest, AShowDuringAFadeOutKeepsThePanelVisible) {
  manager->ShowPanel("Faded");
  driver.RunFor(0.25, kDt);
  int hidden = 0, shown = 0;
  manager->HidePanel("Faded", [&] { ++hidden; });
  driver.Step(kDt);
  EXPECT_LT(Group("Faded").Alpha(), 1);
  manager->ShowPanel("Faded", [&] { ++shown; });
  // A full second outlasts the 0.1 s fade, so a fade-out that survived the show would have
  // deactivated the panel by now.
  driver.RunFor(1, kDt);
  BasePanel* panel = manager->Find("Faded");
  EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
  EXPECT_EQ(Group("Faded").Alpha(), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 0) << "the cancelled fade-out's callback is dropped";

  // And the other way round: a hide during a fade-in wins.
  manager->HidePanel("Faded");
  driver.RunFor(1, kDt);
  // Show and hide fall in the same frame. The interrupted fade-in drops its callback, so `shown`
  // keeps the 1 from the first half.
  manager->ShowPanel("Faded", [&] { ++shown; });
  manager->HidePanel("Faded", [&] { ++hidden; });
  driver.RunFor(1, kDt);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 1);
}

TEST_F(PanelFrameworkTest, AnimationFadeWaitsHalfASecondOfScaledTimeAndNotAtTimeScaleZero) {
  int shown = 0, hidden = 0;
  manager->ShowPanel("Animated", [&] { ++shown; });
  BasePanel* panel = manager->Find("Animated");
  auto* animator = panel->GetComponent<Animator>();
  EXPECT_EQ(animator->CurrentState(), "Panel-In");
  // The wait is 16 frames of 1/32 s. This runs 15 of them, and the single step after it must
  // complete the wait.
  driver.RunFor(0.5 - kDt, kDt);
  EXPECT_EQ(shown, 0);
  driver.Step(kDt);
  EXPECT_EQ(shown, 1);

  // The animator state changes inside the call even with time stopped; only the half-second wait
  // depends on scaled time.
  Time::SetTimeScale(0);
  manager->HidePanel("Animated", [&] { ++hidden; });
  EXPECT_EQ(animator->CurrentState(), "Panel-Out");
  driver.RunFor(5, kDt);
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(panel->GetGameObject().ActiveSelf()) << "the deactivation waits for time";
  // None of the wait elapsed while the scale was 0, so half a second is run from here.
  Time::SetTimeScale(1);
  driver.RunFor(0.5, kDt);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

TEST_F(PanelFrameworkTest, APanelOfAnUnloadedSceneIsUnknownToTheNextManager) {
  manager->ShowPanel("Plain");
  // A Ref turns false once its object is destroyed, which lets the test ask about the old panel
  // without touching freed memory.
  Ref<BasePanel> old = manager->Find("Plain");
  Destroy(&manager->GetGameObject());
  driver.Step(kDt);
  EXPECT_FALSE(old);
  // The new manager lists the same id but has not shown it, so hiding it must neither find the old
  // panel nor run the callback.
  PanelManager* next = PanelManager::Create({"Plain"});
  driver.Step(kDt);
  EXPECT_EQ(PanelManager::Instance(), next);
  int called = 0;
  next->HidePanel("Plain", [&] { ++called; });
  EXPECT_EQ(called, 0);
}

}  // namespace
