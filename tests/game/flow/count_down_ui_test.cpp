// The cooldown widget: local mode against its save file and the wall clock, server mode
// against the facade, the clamped time left, a check replacing the running countdown, and
// the label and event on each side of a countdown.
#include "game/ui/count_down_ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "engine/core/time.h"
#include "engine/storage/data_folder.h"
#include "game/shell/save_load_manager.h"
#include "game/shell/util.h"
#include "tests/game/flow/menu_fixture.h"

namespace flow_test {
namespace {

// The widget and its label are built by hand, without a prefab. Since `_isUseLocal` is left alone
// here, each local-mode test sets it before its first check.
class CountDownTest : public MenuTest {
 protected:
  CountDownTest() {
    auto* object = engine::GameObject::Create("Widget");
    widget = object->AddComponent<CountDownUI>();
    label = engine::GameObject::Create("AdCountdown", object)->AddComponent<engine::Label>();
    label->SetText("template");
    widget->_adCountdown = label;
    widget->fileName = "doubleRewardCD";
    widget->OnWatchedAd().Add([this](bool on) { events.push_back(on); });
  }
  int64_t Now() const { return game::Util::ToTimeStamp(engine::Time::UtcNow()); }
  // Stores a watch time in the file the widget reads. A negative argument puts the watch in the
  // future, as a clock set back would.
  void WatchedSecondsAgo(int64_t seconds) {
    game::SaveLoadManager::Save(DateData{Now() - seconds}, widget->fileName);
  }
  // Reads the label object's own flag, so hiding the parent widget does not change the answer.
  bool LabelShown() const { return label->GetGameObject().ActiveSelf(); }

  CountDownUI* widget = nullptr;
  engine::Label* label = nullptr;
  // One entry per event in order: false when a cooldown starts, true when the ad may be watched.
  std::vector<bool> events;
};

TEST(CountDownFormat, HoursMinutesSecondsWithTwoDigitsAtLeast) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // 599 s is 9 x 60 + 59. Hours are not wrapped into days: 360000 / 3600 gives 100, which widens
  // the field to three digits.
  for (const Case& c : {Case{0, "00:00:00"}, Case{599, "00:09:59"}, Case{3600, "01:00:00"},
                        Case{86399, "23:59:59"}, Case{360000, "100:00:00"}})
    EXPECT_EQ(CountDownUI::ConvertSecondsToTime(c.seconds), c.text) << c.seconds;
}

TEST_F(CountDownTest, LocalOneSecondLeftCountsDownThenEnablesTheButton) {
  widget->_isUseLocal = true;
  // The cooldown is 600 s, so a watch 599 s ago leaves 600 - 599 = 1.
  WatchedSecondsAgo(599);
  widget->CheckCanWatchAd();
  EXPECT_TRUE(driver.Log().Has("Still got 1 left"));
  EXPECT_TRUE(LabelShown());
  EXPECT_EQ(events, std::vector<bool>{false});
  EXPECT_EQ(label->Text(), "template");  // first updated after one second
  // Slightly more than one second, so that the one-second update has surely run.
  driver.RunFor(1.05);
  EXPECT_EQ(label->Text(), "00:00:00");
  EXPECT_FALSE(LabelShown());
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
}

TEST_F(CountDownTest, LocalReadyWhenTheCooldownHasPassedOrNothingIsStored) {
  widget->_isUseLocal = true;
  widget->CheckCanWatchAd();
  EXPECT_TRUE(driver.Log().Has("Don't Have watch data"));
  // Exactly 600 s leaves 0, which already counts as ready. The second true below shows that a
  // check reports even when the state has not changed.
  WatchedSecondsAgo(600);
  widget->CheckCanWatchAd();
  EXPECT_TRUE(driver.Log().Has("Can Watch Ads."));
  EXPECT_EQ(events, (std::vector<bool>{true, true}));
  EXPECT_FALSE(LabelShown());
}

TEST_F(CountDownTest, ClockSetBackNeverWaitsMoreThanOneCooldown) {
  widget->_isUseLocal = true;
  // Unclamped, the time left would be 600 + 3600 = 4200 s.
  WatchedSecondsAgo(-3600);  // the device clock went back an hour since the watch
  widget->CheckCanWatchAd();
  EXPECT_TRUE(driver.Log().Has("Still got 600 left"));
  EXPECT_EQ(widget->TimeToCountdown(), 600);
}

TEST_F(CountDownTest, UnreadableFileCountsAsNeverWatchedWithAWarning) {
  widget->_isUseLocal = true;
  // Written at the same path the widget loads from, so the load meets a file that exists but does
  // not parse.
  std::ofstream(engine::DataFolder::Join(widget->fileName), std::ios::binary) << "not nrbf";
  widget->CheckCanWatchAd();
  EXPECT_EQ(driver.Log().CountContaining("cannot be read"), 1);
  EXPECT_EQ(events, std::vector<bool>{true});
}

TEST_F(CountDownTest, SavedWatchStartsAFullCooldownAndANewCheckReplacesTheCountdown) {
  widget->_isUseLocal = true;
  widget->SaveWatchTime();
  widget->CheckCanWatchAd();
  driver.RunFor(1.05);
  EXPECT_EQ(label->Text(), "00:09:59");
  // With the 1.05 s above, 5.05 s have passed since the save, hence 600 - 5 = 595 below.
  driver.RunFor(4);
  // A second check measures again against the wall clock; one countdown runs on.
  widget->CheckCanWatchAd();
  EXPECT_EQ(widget->TimeToCountdown(), 595);
  // Three more updates take 595 to 592. Had the first countdown kept running beside the second,
  // the value would have dropped faster.
  driver.RunFor(3.05);
  EXPECT_EQ(widget->TimeToCountdown(), 592);
}

TEST_F(CountDownTest, ServerModeAsksTheFacadeEverySecond) {
  int left = 30;
  std::vector<std::string> asked;
  // The check itself gets 30 and the first update gets 29, which is what the label shows.
  sdk->cooldown = [&](const std::string& key) {
    asked.push_back(key);
    return left--;
  };
  widget->CheckCanWatchAd();
  EXPECT_EQ(events, std::vector<bool>{false});
  driver.RunFor(1.05);
  EXPECT_EQ(label->Text(), "00:00:29");
  sdk->cooldown = [](const std::string&) { return 45; };
  driver.RunFor(10);
  EXPECT_TRUE(LabelShown());  // a facade that keeps answering a positive value keeps it cooling
  // A negative answer ends the cooldown just as zero would.
  sdk->cooldown = [](const std::string&) { return -1; };  // a key the server does not know
  driver.RunFor(1.05);
  EXPECT_FALSE(LabelShown());
  EXPECT_EQ(events.back(), true);
  EXPECT_EQ(asked.front(), "doubleRewardCD");
}

TEST_F(CountDownTest, TheCountdownEndsWithTheWidget) {
  sdk->cooldown = [](const std::string&) { return 5; };
  widget->CheckCanWatchAd();
  EXPECT_TRUE(widget->IsCountingDown());
  // Takes the widget and its child label with it, so neither pointer may be used afterwards; only
  // the fixture's own `events` is read.
  engine::Destroy(&widget->GetGameObject());
  driver.RunFor(8);
  EXPECT_EQ(events, std::vector<bool>{false});
}

TEST_F(CountDownTest, TheCountdownGoesOnWhileHidden) {
  widget->_isUseLocal = true;
  // 600 - 598 leaves 2 s, which the 2.05 s run below covers while the widget's object is inactive.
  WatchedSecondsAgo(598);
  widget->CheckCanWatchAd();
  widget->GetGameObject().SetActive(false);
  driver.RunFor(2.05);
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace flow_test
