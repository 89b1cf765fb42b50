// The generic panels on their real templates: the start-up panel's progress, the loading
// caption, the reward panel, the confirm, lack-of-resources and notice popups.
#include "game/ui/generic_panels.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/shell/sound_source.h"
#include "game/shell/sounds_controller.h"
#include "game/ui/ads_popup.h"
#include "game/ui/confirm_popup.h"
#include "game/ui/init_panel.h"
#include "game/ui/lack_of_resources_panel.h"
#include "game/ui/loading_panel.h"
#include "game/ui/not_enough_currency_panel.h"
#include "game/ui/notice_popup.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"
#include "tests/support/driver/test_driver.h"

using namespace engine;
using namespace game;

namespace {

// Opens the generic panels through the panel manager, presses their buttons and checks captions,
// callbacks and visibility while time advances in fixed steps of kDt. The manager keeps its panels
// between shows, so a pointer from one show is used again after a hide, together with the
// callbacks and listeners left on the panel. Show runs past the fade-in before it returns, whereas
// hiding takes time, so the tests run the driver before they expect a panel to be gone.
constexpr double kDt = 1.0 / 32;

class GenericPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.Host().GetGraphics().SetDrawingEnabled(false);  // logic only; the pictures are drawn
                                                           // by the screenshot test
    GenericPanels::Register();
    // Takes the ids of the templates registered just above, so keep the registration first.
    manager = PanelManager::Create(GenericPanels::Ids());
    driver.Step(kDt);
  }
  // A fatal assertion needs a void function, so a failed show is only recorded here and null goes
  // back to the caller, which would then dereference it.
  template <class T>
  T* Show(const std::string& id) {
    T* panel = manager->ShowPanel<T>(id);
    EXPECT_NE(panel, nullptr) << id;
    // Exactly 16 steps: 1/32 has no rounding error in binary, so the sum lands on 0.5.
    driver.RunFor(0.5, kDt);  // past the fade-in
    return panel;
  }
  // Does not advance time, so a panel that is still fading out counts as visible. An id that is
  // not found gives false.
  bool Visible(const std::string& id) {
    BasePanel* panel = manager->Find(id);
    return panel && panel->GetGameObject().ActiveInHierarchy();
  }
  test_support::TestDriver driver;
  PanelManager* manager = nullptr;
};

TEST_F(GenericPanelsTest, EveryTemplateCarriesTheClassItsIdRequires) {
  EXPECT_NE(manager->ShowPanel<InitPanel>("InitPanel"), nullptr);
  EXPECT_NE(manager->ShowPanel<LoadingPanel>("InGameLoadingPanel"), nullptr);
  EXPECT_NE(manager->ShowPanel<RewardPanel>("RewardPanel"), nullptr);
  EXPECT_NE(manager->ShowPanel<ConfirmPopup>("ConfirmPopup"), nullptr);
  EXPECT_NE(manager->ShowPanel<LackOfResourcesPanel>("LackOfCoinPopup"), nullptr);
  EXPECT_NE(manager->ShowPanel<LackOfResourcesPanel>("LackOfGemPopup"), nullptr);
  EXPECT_NE(manager->ShowPanel<InternetNotAvailablePopup>("InternetNotAvailablePopup"), nullptr);
  EXPECT_NE(manager->ShowPanel<AdNotAvailablePopup>("AdsNotAvailablePopup"), nullptr);
  EXPECT_NE(manager->ShowPanel<TapjoyNotAvailablePopup>("TapjoyNotAvailablePopup"), nullptr);
  EXPECT_NE(manager->ShowPanel<FyberNotAvailablePopup>("FyberNotAvailablePopup"), nullptr);
  EXPECT_NE(manager->ShowPanel<NotEnoughCurrencyPanel>("NotEnoughCurrencyPanel"), nullptr);
  // Find is used without a null check, so each listed id must have a panel by now.
  for (const std::string& id : GenericPanels::Ids()) EXPECT_EQ(manager->Find(id)->PanelId(), id);
}

// StartLoading: the bar's value while each task is awaited, and when the completion runs.
TEST_F(GenericPanelsTest, StartLoadingFillsTheBarPerTaskAndPausesHalfASecondAfterEach) {
  auto* panel = Show<InitPanel>("InitPanel");
  for (int count : {1, 3}) {
    SCOPED_TRACE(std::to_string(count) + " tasks");
    // Sized once and never grown; the test finishes the tasks one by one through these
    // completions.
    std::vector<Completion<void>> completions(static_cast<size_t>(count));
    std::vector<Task<void>> tasks;
    for (auto& c : completions) tasks.push_back(c.GetTask());
    int done = 0;
    panel->StartLoading(tasks, [&] { ++done; });
    EXPECT_EQ(panel->progress->MaxValue(), 100);
    for (int i = 0; i < count; ++i) {
      // The bar moves when a task starts to be awaited, not when it ends. With three tasks it
      // reads 33.3, 66.7 and 100 while the first, second and third are pending; with one it reads
      // 100 at once.
      EXPECT_NEAR(panel->progress->Value(), 100.0 * (i + 1) / count, 1e-3);
      driver.RunFor(2, kDt);  // the task takes its time; the bar stays
      EXPECT_NEAR(panel->progress->Value(), 100.0 * (i + 1) / count, 1e-3);
      completions[static_cast<size_t>(i)].SetResult();
      // Stops one step short of the pause's end, so the bar and the counter must still be
      // unchanged. The single step below ends the pause and moves on to the next task or to the
      // completion.
      driver.RunFor(InitPanel::kPauseSeconds - kDt, kDt);
      EXPECT_NEAR(panel->progress->Value(), 100.0 * (i + 1) / count, 1e-3) << "pausing";
      EXPECT_EQ(done, 0);
      driver.Step(kDt);
    }
    EXPECT_EQ(done, 1);
    // Another second shows that the completion does not run again.
    driver.RunFor(1, kDt);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(GenericPanelsTest, StartLoadingWithoutTasksCompletesAtOnceWithTheBarAtZero) {
  auto* panel = Show<InitPanel>("InitPanel");
  // A value other than zero, so that the zero below must come from StartLoading.
  panel->progress->SetValue(1);
  int done = 0;
  panel->StartLoading({}, [&] { ++done; });
  // No time has passed, so the completion ran inside the call.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(panel->progress->Value(), 0);
  panel->StartLoading({}, nullptr);  // no completion: nothing to call
}

TEST_F(GenericPanelsTest, AFailingStartUpTaskIsLoggedAndCountsAsDone) {
  auto* panel = Show<InitPanel>("InitPanel");
  Completion<void> failing, fine;
  int done = 0;
  panel->StartLoading({failing.GetTask(), fine.GetTask()}, [&] { ++done; });
  failing.TrySetException(std::make_exception_ptr(std::runtime_error("probe broke")));
  fine.SetResult();
  // Tasks are numbered from 1 in the log, so this is the first in the list.
  EXPECT_EQ(driver.Log().Count(LogLevel::Error, "InitPanel: start-up task 1 failed: probe broke"),
            1);
  // Two pauses: the failed task gets one like the finished task does, although both ended before
  // any time passed.
  driver.RunFor(2 * InitPanel::kPauseSeconds, kDt);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(panel->progress->Value(), 100, 1e-3);
}

TEST_F(GenericPanelsTest, TheLoadingCaptionCyclesEverySecondAndStopsWhenHidden) {
  for (const char* id : {"InitPanel", "InGameLoadingPanel"}) {
    SCOPED_TRACE(id);
    manager->ShowPanel(id);
    BasePanel* panel = manager->Find(id);
    // The two panels keep their caption in different members. A failed cast gives null, so the
    // first cast chooses the member to read.
    Label* label = dynamic_cast<InitPanel*>(panel)
                       ? dynamic_cast<InitPanel*>(panel)->loading.Get()
                       : dynamic_cast<LoadingPanel*>(panel)->progressText.Get();
    // Overwrites the caption, so that whatever is seen later was written by the cycle.
    label->SetText("Template text");
    std::vector<std::string> seen;
    for (int s = 0; s < 6; ++s) {
      driver.RunFor(1, kDt);
      seen.push_back(label->Text());
    }
    // Four captions, one per second, starting without dots. The fifth and sixth samples show the
    // wrap back to the start.
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...",
                                              "Loading", "Loading."}));
    manager->HidePanel(id);
    // Three seconds of a running cycle would end on "Loading" without a dot. Four would come round
    // to the same caption and prove nothing.
    driver.RunFor(3, kDt);
    EXPECT_EQ(label->Text(), "Loading.");
    EXPECT_FALSE(Visible(id));
  }
}

TEST_F(GenericPanelsTest, RewardSetupShowsTheAmountOnlyAboveOne) {
  auto* panel = Show<RewardPanel>("RewardPanel");
  UiSprite gem = engine::ui::GemSprite(200);
  struct Case {
    int amount;
    bool shown;
  };
  // 1 and 2 are the two sides of the limit. One panel serves all cases, so the label has to be
  // switched on again after being hidden.
  for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{50, true}}) {
    SCOPED_TRACE(c.amount);
    panel->Setup(gem, c.amount);
    EXPECT_EQ(panel->_rewardAmount->GetGameObject().ActiveSelf(), c.shown);
    // The text is written even while the label is hidden: an amount of 1 gives "x1".
    EXPECT_EQ(panel->_rewardAmount->Text(), "x" + std::to_string(c.amount));
    EXPECT_EQ(panel->_rewardIcon->Sprite(), gem);
  }
}

TEST_F(GenericPanelsTest, RewardShowPunchesTheBoxOnUnscaledTimeAndPlaysTheRewardSound) {
  Resources::RegisterTemplate("TestSoundPlayer", [](GameObject& root) {
    root.AddComponent<SoundSource>();
    root.AddComponent<Bellmoor::SoundPlayer>();
  });
  auto* sounds = GameObject::Create("Sounds")->AddComponent<Bellmoor::SoundsController>();
  sounds->soundPlayer = "TestSoundPlayer";
  // Seven entries, so that index 2, which the player's clip is compared with below, exists.
  sounds->clipsToPlay.assign(7, AudioClip("beep", std::vector<float>(4410, 0.1f)));
  driver.Step(kDt);

  // Stops scaled time, so the punch can only move if it runs on unscaled time.
  Time::SetTimeScale(0);
  auto* panel = manager->ShowPanel<RewardPanel>("RewardPanel");
  auto* player = sounds->GetGameObject().GetComponentInChildren<Bellmoor::SoundPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->AudioSource()->Clip().SameAs(sounds->clipsToPlay[2]));
  driver.Step(kDt);
  driver.Step(kDt);
  EXPECT_NE(panel->_rewardPanel->GetTransform().localScale.x, 1) << "punching while paused";
  // Long enough for the punch to end; the comparison is exact, so the scale must return to 1
  // without a remainder.
  driver.RunFor(1.6, kDt);
  EXPECT_EQ(panel->_rewardPanel->GetTransform().localScale.x, 1);
  // The scale is set through a static call, so it is put back for whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(GenericPanelsTest, RewardCloseRaisesOnCloseOverASnapshotThenHides) {
  auto* panel = Show<RewardPanel>("RewardPanel");
  std::vector<std::string> calls;
  // Declared before the listeners, because the first one captures both handles by reference and
  // reads them only when it is called, after both are assigned.
  Event<>::Handle a = 0, b = 0;
  // Removes itself and b in the middle of the raise. b is still called, because the raise goes
  // over a copy of the list.
  a = panel->OnClose().Add([&] {
    calls.push_back("a");
    panel->OnClose().Remove(a);
    panel->OnClose().Remove(b);
  });
  b = panel->OnClose().Add(
      [&] { calls.push_back(Visible("RewardPanel") ? "b while shown" : "b after hide"); });
  panel->_closeButton->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b while shown"}));
  driver.RunFor(0.5, kDt);
  EXPECT_FALSE(Visible("RewardPanel"));

  // The second press finds an empty list, so the count stays at 2.
  Show<RewardPanel>("RewardPanel");
  panel->_closeButton->Click();
  EXPECT_EQ(calls.size(), 2u) << "both were removed";
}

TEST_F(GenericPanelsTest, ConfirmRunsItsKeptCallbackAndDeclineOnlyHides) {
  auto* popup = Show<ConfirmPopup>("ConfirmPopup");
  popup->_confirmButton->Click();  // no callback yet: only hides
  driver.RunFor(0.5, kDt);
  EXPECT_FALSE(Visible("ConfirmPopup"));

  int confirmed = 0;
  Show<ConfirmPopup>("ConfirmPopup")->Setup([&] { ++confirmed; });
  popup->_declineButton->Click();
  driver.RunFor(0.5, kDt);
  EXPECT_FALSE(Visible("ConfirmPopup"));
  EXPECT_EQ(confirmed, 0);
  // Shown again without a Setup, so the press below can only run the callback from the earlier
  // one.
  Show<ConfirmPopup>("ConfirmPopup");
  popup->_confirmButton->Click();
  EXPECT_EQ(confirmed, 1) << "declining left the callback in place";
}

// A shop's gem offers card on screen with its advertisement section: what the gem popup's
// Yes leads to.
AdsPopup* GemOffersOnScreen() {
  GameObject* card = GameObject::Create("GemOffers");
  auto* offers = card->AddComponent<AdsPopup>();
  offers->_ads = GameObject::Create("Ads", card);
  return offers;
}

TEST_F(GenericPanelsTest, LackOfResourcesYesLeavesItToTheListenerAndNoAlwaysHides) {
  // Needed for the gem popup: with no offer on screen its Yes shows a notice and does not reach
  // the listeners, as the next test checks.
  GemOffersOnScreen();
  for (const char* id : {"LackOfCoinPopup", "LackOfGemPopup"}) {
    SCOPED_TRACE(id);
    auto* popup = Show<LackOfResourcesPanel>(id);
    popup->_yesButton->Click();
    driver.RunFor(0.5, kDt);
    EXPECT_TRUE(Visible(id)) << "Yes without a listener";

    // The skin shop's listener hides the popup and removes every Yes listener while the
    // event is being raised; the other listener of that raise still runs, once.
    int yes = 0, other = 0;
    // Hides the popup itself, since Yes alone leaves it up. Clearing the list here also removes
    // the second listener, which the current raise still has to call.
    popup->YesAction().Add([&] {
      ++yes;
      manager->HidePanel(id);
      popup->YesAction().Clear();
    });
    popup->YesAction().Add([&] { ++other; });
    popup->_yesButton->Click();
    driver.RunFor(0.5, kDt);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(Visible(id));
    Show<LackOfResourcesPanel>(id);
    popup->_yesButton->Click();
    // The list was cleared, so this press adds nothing to the 1 + 1 from before. The popup stays
    // up, which the No press below needs.
    EXPECT_EQ(yes + other, 2);

    int no = 0;
    // Only counts; the hiding must come from the popup itself.
    popup->NoAction().Add([&] { ++no; });
    popup->_noButton->Click();
    driver.RunFor(0.5, kDt);
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(Visible(id));
  }
}

TEST_F(GenericPanelsTest, TheGemPopupsYesWithNoGemOfferOnScreenSaysNoneIsAvailable) {
  AdsPopup* offers = GemOffersOnScreen();
  offers->_ads->SetActive(false);  // the card's last section: the card goes with it
  // The card goes only once time moves on, and the popup must not find it active.
  driver.Step(kDt);
  ASSERT_FALSE(offers->GetGameObject().ActiveSelf());
  auto* popup = Show<LackOfResourcesPanel>("LackOfGemPopup");
  int yes = 0;
  popup->YesAction().Add([&] { ++yes; });
  popup->_yesButton->Click();
  driver.RunFor(0.5, kDt);
  // The listener is skipped: the popup hides itself and shows the advertisement notice in its
  // place.
  EXPECT_EQ(yes, 0);
  EXPECT_FALSE(Visible("LackOfGemPopup"));
  EXPECT_TRUE(Visible("AdsNotAvailablePopup"));
}

TEST_F(GenericPanelsTest, NoticePopupsCloseWithAPressOnTheirButton) {
  for (const char* id : {"InternetNotAvailablePopup", "AdsNotAvailablePopup",
                         "TapjoyNotAvailablePopup", "FyberNotAvailablePopup"}) {
    SCOPED_TRACE(id);
    Show<NoticePopup>(id);
    EXPECT_TRUE(Visible(id));
    // Finds the button by name and goes through input, unlike the direct Click calls above, so the
    // button must also be reachable on screen.
    ASSERT_TRUE(driver.Click("CloseButton"));  // a real press and release on the template
    driver.RunFor(0.5, kDt);
    EXPECT_FALSE(Visible(id));
  }
}

TEST_F(GenericPanelsTest, NotEnoughCurrencyScalesInAndOutOverASecondAndAShowCancelsAHide) {
  int shown = 0, hidden = 0;
  auto* panel =
      manager->ShowPanel<NotEnoughCurrencyPanel>("NotEnoughCurrencyPanel", [&] { ++shown; });
  driver.RunFor(0.5, kDt);
  EXPECT_EQ(shown, 0);
  // 1.1 seconds in total, just past the one-second scale-in, so the callback has now run.
  driver.RunFor(0.6, kDt);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(panel->canvasGroup->Alpha(), 1);
  EXPECT_EQ(panel->floating->GetTransform().localScale.x, 1);

  manager->HidePanel("NotEnoughCurrencyPanel", [&] { ++hidden; });
  // Logged as soon as the hide is asked for, before any time passes.
  EXPECT_EQ(driver.Log().Count(LogLevel::Info, "Hide"), 1);
  driver.RunFor(0.5, kDt);
  // Comes halfway through the hide. The hide's callback is dropped and not merely delayed: two
  // seconds later the counter is still 0.
  manager->ShowPanel("NotEnoughCurrencyPanel");
  driver.RunFor(2, kDt);
  EXPECT_EQ(hidden, 0);
  EXPECT_TRUE(Visible("NotEnoughCurrencyPanel"));

  manager->HidePanel("NotEnoughCurrencyPanel", [&] { ++hidden; });
  driver.RunFor(1.1, kDt);
  // Would be 2 if the callback of the cancelled hide had survived.
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(Visible("NotEnoughCurrencyPanel"));
}

}  // namespace
