// The services library's reminders: scheduled at each start from the schedule asset on the
// notification-service stand-in, moved (not doubled) by later starts, and kept in the
// encrypted local store as a compact list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/local_time.h"
#include "engine/core/scene.h"
#include "engine/device/notification_service.h"
#include "services/notify/local_notification_manager.h"
#include "services/notify/notification_init.h"
#include "services/store/data_save.h"
#include "tests/support/driver/frame_pixels.h"
#include "tests/support/driver/test_driver.h"

namespace {

namespace notify = Orvia::SDK::Ads::LocalNotificationManager;
using engine::NotificationService;
using Orvia::SDK::DataSave;
using test_support::TestDriver;
using namespace std::chrono;

// Takes UTC, while the stored list is written in local time. With the seven-hour offset of these
// tests, 12:00 local on the 27th is Utc(2026, 12, 27, 5).
engine::WallTime Utc(int y, unsigned m, unsigned d, int h, int min = 0) {
  return engine::WallTime(sys_days{year{y} / month{m} / day{d}} + hours(h) + minutes(min));
}

// The shipped schedule: day 1 at 12:00, day 2 at 18:30, day 7 at 10:00.
class LocalNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 09:00 local on 2026-12-26, seven hours ahead of UTC.
    driver_.Clock().SetUtc(Utc(2026, 12, 26, 2));
    driver_.Clock().SetLocalOffsetSeconds(7 * 3600);
  }

  // A start of the app: the load-time hook, the first scene, two frames.
  void StartApp() {
    // The hook and the scene are both registered before the load, so that the load finds them.
    // RestartApp comes through here again to set them up on the new runtime.
    notify::NotificationInit::AddLoadHook(driver_.Runtime());
    engine::SceneManager::Register("Start", [] {});
    engine::SceneManager::LoadScene("Start");
    driver_.Step();
    driver_.Step();
    driver_.Step();
  }
  // A later start over the same data: a new process, the phone's service unchanged.
  void RestartApp() {
    driver_.Settings().Save();  // as the app does when it quits
    driver_.RestartRuntime();
    StartApp();
  }
  // Reads through DataSave rather than from the file, so the tests can compare with plain JSON
  // text.
  std::string Stored() { return DataSave::GetString(notify::LocalNotificationManager::kSaveKey); }
  // The journal holds one JSON object per line and is not cleared by a restart, so counts add up
  // over all starts of a test. A journal that cannot be opened gives no lines, and a line that is
  // not JSON makes the parse throw and fails the test.
  std::vector<nlohmann::json> JournalLines(const std::string& event) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(driver_.DataDir() / NotificationService::kLogFile);
    for (std::string line; std::getline(in, line);) {
      auto json = nlohmann::json::parse(line);
      if (json["event"] == event) lines.push_back(json);
    }
    return lines;
  }

  // The test framework builds a new fixture for each test, so no test sees the clock, the log or
  // the notifications of another.
  TestDriver driver_;
};

TEST_F(LocalNotificationTest, FirstStartRegistersAChannelPerEntrySchedulesEachAndKeepsTheList) {
  StartApp();
  EXPECT_TRUE(driver_.Log().Has("Quyền thông báo đã được cấp."));

  // A channel's id is the entry's place in the schedule, counted from 0, while notification ids
  // count from 1: the first entry has channel "0" and id 1.
  const auto channels = NotificationService::Channels();
  ASSERT_EQ(channels.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(channels[i].id, std::to_string(i));
    EXPECT_EQ(channels[i].name, "Default Channel");
    EXPECT_EQ(channels[i].description, "Used for general notifications.");
    EXPECT_EQ(static_cast<int>(channels[i].importance), 3);
  }
  const auto pending = NotificationService::Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].content.title, "Your drill is warmed up");
  EXPECT_EQ(pending[0].content.fireTime, Utc(2026, 12, 27, 5));  // 12:00 local tomorrow
  EXPECT_EQ(pending[0].content.smallIcon, "");
  // The exact text is compared, so member order, the seven fraction digits and the written offset
  // are all part of the stored format. Day 7 counted from 26 December falls on 2 January, across
  // the year's end.
  EXPECT_EQ(Stored(), R"([{"id":1,"channel":"0","fireTime":"2026-12-27T12:00:00.0000000+07:00"},)"
                      R"({"id":2,"channel":"1","fireTime":"2026-12-28T18:30:00.0000000+07:00"},)"
                      R"({"id":3,"channel":"2","fireTime":"2027-01-02T10:00:00.0000000+07:00"}])");
  EXPECT_EQ(JournalLines("scheduled").size(), 3u);
}

TEST_F(LocalNotificationTest, ASecondStartTheSameDayMovesThePendingOnesUnderTheirIds) {
  StartApp();
  // One hour on it is 10:00 local on the same day: nothing has fired yet, so every kept reminder
  // is still pending.
  driver_.Clock().Advance(3600);
  RestartApp();
  EXPECT_EQ(NotificationService::ChannelRegistrationCount(), 3) << "no channel registered again";
  const auto pending = NotificationService::Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].id, 1);
  EXPECT_EQ(pending[2].id, 3);
  // The three "scheduled" lines checked next come from the first start. The second start adds
  // three "updated" lines and no new "scheduled" ones, so the reminders are moved and not doubled.
  EXPECT_EQ(JournalLines("updated").size(), 3u);
  EXPECT_EQ(JournalLines("scheduled").size(), 3u);
}

TEST_F(LocalNotificationTest, AStartAfterOneFiredCancelsItsIdAndSchedulesItAfresh) {
  StartApp();
  driver_.Clock().Advance(28 * 3600);  // 13:00 local on the 27th: reminder "0" fired at 12:00
  // The clock has jumped past the fire time, and this frame lets the due reminder be delivered.
  driver_.Step();
  ASSERT_EQ(NotificationService::Shown().size(), 1u);
  RestartApp();
  EXPECT_EQ(NotificationService::Shown().size(), 0u) << "the fired one was cancelled";
  const auto cancelled = JournalLines("cancelled");
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0]["id"], 1);
  // Days now count from the 27th, so day 2 is the 29th and day 7 is 3 January. The two still
  // pending keep ids 2 and 3. The fired one gets the new id 4 and goes to the end, so the list's
  // order is not the schedule's order, and the channel tells which entry a record belongs to.
  EXPECT_EQ(Stored(), R"([{"id":2,"channel":"1","fireTime":"2026-12-29T18:30:00.0000000+07:00"},)"
                      R"({"id":3,"channel":"2","fireTime":"2027-01-03T10:00:00.0000000+07:00"},)"
                      R"({"id":4,"channel":"0","fireTime":"2026-12-28T12:00:00.0000000+07:00"}])");
}

TEST_F(LocalNotificationTest, ARefusedPermissionIsAskedForAndTheRemindersAreScheduledAllTheSame) {
  // The first call sets the present state and the second the answer to the request, so the
  // permission is still refused after the app has asked.
  NotificationService::SetPermission(false);
  NotificationService::SetPermissionAnswer(false);
  StartApp();
  EXPECT_TRUE(driver_.Log().Has("Xin quyền thông báo..."));
  // Asked once in the whole start: the refusal does not lead to a second request.
  EXPECT_EQ(NotificationService::PermissionRequestCount(), 1);
  EXPECT_EQ(NotificationService::Pending().size(), 3u);
}

TEST_F(LocalNotificationTest,
       ANotificationInFiveSecondsFiresAsABannerAndCancelAllStoresAnEmptyList) {
  // StartApp is not called here, so the shipped schedule adds nothing and the pending list holds
  // only what this test sends.
  auto& manager = notify::OrviaSupport::localNotificationManager();
  manager.SendNotification("Test", "Five seconds", 5, "default_category");
  auto pending = NotificationService::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].channel, "default_category");
  EXPECT_EQ(pending[0].content.fireTime, Utc(2026, 12, 26, 2) + seconds(5));

  // The two runs stand on either side of the due time: no banner at 4.9 s, and one at 5.1 s.
  driver_.RunFor(4.9);
  EXPECT_EQ(driver_.Find(NotificationService::kBannerName), nullptr);
  driver_.RunFor(0.2);
  ASSERT_NE(driver_.Find(NotificationService::kBannerName), nullptr);
  EXPECT_TRUE(driver_.ScreenRect(std::string(NotificationService::kBannerName) + "/Panel/Title"));
  {
    const engine::PixelImage frame = driver_.DrawFrame();
    driver_.Screenshot("notification_banner.png");
    // The banner as drawn at the top: its dark strip with the orange icon and the light title.
    const std::string banner = NotificationService::kBannerName;
    const auto strip = driver_.ScreenRect(banner + "/Panel");
    const auto icon = driver_.ScreenRect(banner + "/Panel/Icon");
    const auto title = driver_.ScreenRect(banner + "/Panel/Title");
    ASSERT_TRUE(strip && icon && title);
    // The top edge is y plus height, as screen y grows upwards here. It must lie less than 40
    // pixels below the top of the frame.
    EXPECT_GT(strip->y + strip->height, frame.Height() - 40.0f) << "at the top";
    using test_support::Look;
    // The shares differ with what fills each rectangle: the icon covers nearly all of its own,
    // while the thin letters of the title cover a small part of theirs.
    EXPECT_GT(test_support::LookShare(frame, *strip, Look::Dark), 0.5);
    EXPECT_GT(test_support::LookShare(frame, *icon, Look::Orange), 0.8);
    EXPECT_GT(test_support::LookShare(frame, *title, Look::Light), 0.02);
  }
  driver_.RunFor(NotificationService::kBannerSeconds + 0.1);
  EXPECT_EQ(driver_.Find(NotificationService::kBannerName), nullptr) << "gone after a few seconds";

  // A day ahead, so it is still pending when everything is cancelled and the cancel has something
  // to remove.
  manager.SendNotification("Later", "One day", 86400, "default_category");
  manager.CancelAllNotifications();
  EXPECT_TRUE(NotificationService::Pending().empty());
  // The kept list becomes an empty array and not a missing value.
  EXPECT_EQ(Stored(), "[]");
}

TEST_F(LocalNotificationTest, ADamagedKeptListIsReadAsEmptyAndOverwritten) {
  // Three kinds of damage: text that is not JSON, JSON that is not an array, and an array whose
  // elements are not usable records.
  for (const char* damaged : {"not json", "{}", R"([1, {"id": "x", "channel": "0"}])"}) {
    SCOPED_TRACE(damaged);
    // Without a fresh service and runtime in each round, the reminder of the round before would
    // still be pending, and the count of 1 below would not hold.
    NotificationService::Reset();  // a fresh phone
    driver_.RestartRuntime();      // and a fresh start of the app
    DataSave::SetString(notify::LocalNotificationManager::kSaveKey, damaged);
    notify::OrviaSupport::localNotificationManager().SendNotification("T", "M", 60, "0");
    EXPECT_EQ(NotificationService::Pending().size(), 1u);
    // The damaged text has no part in the result: the new reminder gets id 1 and fires 60 s after
    // 09:00 local.
    EXPECT_EQ(Stored(),
              R"([{"id":1,"channel":"0","fireTime":"2026-12-26T09:01:00.0000000+07:00"}])");
  }
}

TEST_F(LocalNotificationTest, AKeptRecordWhoseFireTimeDoesNotReadIsCancelledAndReplaced) {
  // A reminder that is really pending at the service, so the start has something to cancel. Just
  // the kept record's time, "soon", is unreadable.
  const int id = NotificationService::Schedule({"Old", "Old", "", "", Utc(2027, 1, 1, 0)}, "0");
  DataSave::SetString(notify::LocalNotificationManager::kSaveKey,
                      R"([{"id":)" + std::to_string(id) + R"(,"channel":"0","fireTime":"soon"}])");
  StartApp();
  EXPECT_TRUE(driver_.Log().HasContaining("does not read"));
  const auto pending = NotificationService::Pending();
  ASSERT_EQ(pending.size(), 3u);
  // The old id is gone from the service, so the reminder was replaced and not moved under its id.
  for (const auto& n : pending) EXPECT_NE(n.id, id);
  EXPECT_EQ(nlohmann::json::parse(Stored()).size(), 3u);
}

// A schedule of the test's own in a folder that stands in for the assets folder.
class ScheduleFolder {
 public:
  explicit ScheduleFolder(const nlohmann::json& entries) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the variable points to its folder.
    std::ofstream(folder_.Path() / "LocalNotificationInfo.json")
        << nlohmann::json{{"notificationDatas", entries}}.dump();
    // Copied into a string at once, because the setenv that follows may invalidate the pointer
    // getenv returned.
    if (const char* previous = std::getenv("DIGGER_ASSETS_DIR")) previous_ = previous;
    setenv("DIGGER_ASSETS_DIR", folder_.Path().c_str(), 1);
  }
  // An optional tells a variable that was not set from one set to an empty text, so either state
  // comes back as it was. The folder member is destroyed after this body, when the variable no
  // longer names it.
  ~ScheduleFolder() {
    if (previous_) {
      setenv("DIGGER_ASSETS_DIR", previous_->c_str(), 1);
    } else {
      unsetenv("DIGGER_ASSETS_DIR");
    }
  }

 private:
  test_support::TempFolder folder_;
  std::optional<std::string> previous_;
};

// The numbers are taken as JSON values and not as int, so that a case can pass "ten" or 1.5.
nlohmann::json Entry(const std::string& title, nlohmann::json day, nlohmann::json hour,
                     nlohmann::json minute, nlohmann::json second) {
  return {{"title", title}, {"message", "M"},   {"delayDay", day},
          {"Hour", hour},   {"Minute", minute}, {"Second", second}};
}

TEST_F(LocalNotificationTest, OffsetsBeyondAClockFaceAddUpAndOnlyUnusableEntriesAreLeftOut) {
  // Must be made before StartApp, which reads the schedule, and stays in place until the test
  // ends. "Late" counts from midnight at the start of the 26th: one day gives the 27th, 25 h give
  // 01:00 on the 28th, 90 min give 02:30, and 75 s give 02:31:15. "Too far" comes to 3651 days.
  const ScheduleFolder schedule(nlohmann::json::array({
      Entry("Late", 1, 25, 90, 75),             // 1 day + 25 h + 90 min + 75 s
      Entry("Negative", 1, 12, -5, 0),          // left out
      Entry("Text", 1, "ten", 0, 0),            // left out
      Entry("Fraction", 1, 12, 0, 1.5),         // left out
      Entry("Too far", 3650, 24, 0, 0),         // left out: beyond ten years
      nlohmann::json{{"title", "No message"}},  // left out
      Entry("Last second", 0, 23, 59, 59),      // tonight
  }));
  StartApp();
  const auto pending = NotificationService::Pending();
  ASSERT_EQ(pending.size(), 2u) << driver_.Log().Dump();
  // A set, so the check does not depend on the order of the pending list.
  std::set<std::string> titles;
  for (const auto& n : pending) titles.insert(n.content.title);
  EXPECT_EQ(titles, (std::set<std::string>{"Late", "Last second"}));
  // The place in the list stays each entry's channel.
  EXPECT_EQ(Stored(), R"([{"id":1,"channel":"0","fireTime":"2026-12-28T02:31:15.0000000+07:00"},)"
                      R"({"id":2,"channel":"6","fireTime":"2026-12-26T23:59:59.0000000+07:00"}])");
  // Each message names the entry by its place in the list and, where one member is at fault, that
  // member. Each must be logged exactly once.
  for (const char* member : {"notificationDatas[1]: member \"Minute\" must not be negative",
                             "notificationDatas[2]: member \"Hour\" must be a whole number",
                             "notificationDatas[3]: member \"Second\" must be a whole number",
                             "notificationDatas[4]: the time lies more than ten years",
                             "notificationDatas[5]: member \"message\" is missing"}) {
    EXPECT_EQ(driver_.Log().CountContaining(member), 1) << member << "\n" << driver_.Log().Dump();
  }
  EXPECT_EQ(driver_.Log().CountContaining("this reminder is not scheduled"), 5);
}

}  // namespace
