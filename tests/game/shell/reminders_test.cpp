// The game's three reminders and the rate-us link, on the notification-service stand-in.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/device/notification_service.h"
#include "engine/device/url_opener.h"
#include "engine/storage/settings_store.h"
#include "game/shell/notification_controller.h"
#include "game/shell/rate_us_controller.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Bellmoor::NotificationController;
using engine::NotificationService;
using test_support::TestDriver;
using namespace std::chrono;

class RemindersTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random choice of reminder texts repeat from run to run.
  void SetUp() override { engine::Random::InitState(7); }

  // A scene object with the controller and the shipped designer values.
  NotificationController* Controller(bool activeHere = true) {
    auto* object = engine::GameObject::Create("NotificationController");
    auto* controller = object->AddComponent<NotificationController>();
    controller->LoadDesignerValues();
    controller->isActiveHere = activeHere;
    return controller;
  }

  TestDriver driver_;
};

TEST_F(RemindersTest, OnSchedulesThreeRemindersTwoSixAndTwentyTwoHoursAhead) {
  engine::PlayerPrefs::SetInt("notification", 1);
  // Still an hour from firing, so it would show up as a fourth pending entry if the controller did
  // not cancel it.
  NotificationService::Schedule({"Old", "Old", "", "", driver_.Clock().UtcNow() + hours(1)}, "x");
  NotificationController* controller = Controller();
  driver_.Step();
  // Read after the step with no frame in between, so it equals the time Start used and the fire
  // times below can be compared exactly.
  const auto start = driver_.Clock().UtcNow();  // the frame's time, when Start ran

  const auto pending = NotificationService::Pending();
  ASSERT_EQ(pending.size(), 3u) << "the older notification was cancelled first";
  const int delays[] = {2, 6, 22};
  const std::vector<std::string>* texts[] = {&controller->notification_1_text,
                                             &controller->notification_2_text,
                                             &controller->notification_3_text};
  // Index, channel, delay and text list go together: i = 1 is notification_2, 6 hours ahead, with
  // a text from the second list. The text is picked at random, so any entry of the list is
  // accepted.
  for (int i = 0; i < 3; ++i) {
    const std::string id = "notification_" + std::to_string(i + 1);
    EXPECT_EQ(pending[i].channel, id);
    EXPECT_EQ(pending[i].content.title, "Hey!");
    EXPECT_NE(std::find(texts[i]->begin(), texts[i]->end(), pending[i].content.text),
              texts[i]->end());
    EXPECT_EQ(pending[i].content.fireTime, start + hours(delays[i]));
  }
  const auto channels = NotificationService::Channels();
  ASSERT_EQ(channels.size(), 3u);
  EXPECT_EQ(channels[0].id, "notification_1");
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Generic notifications");
  EXPECT_EQ(channels[0].importance, engine::NotificationImportance::High);
}

TEST_F(RemindersTest, OffOrMissingCancelsEverythingAndSchedulesNothing) {
  // A missing setting must act like 0, so reminders stay off until the setting has been stored as
  // 1.
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "0");
    if (missing) {
      engine::PlayerPrefs::DeleteKey("notification");
    } else {
      engine::PlayerPrefs::SetInt("notification", 0);
    }
    // Scheduled anew in each pass on a channel the controller does not use, to show that
    // cancelling is not limited to its own reminders.
    NotificationService::Schedule({"Other", "Kept?", "", "", driver_.Clock().UtcNow() + hours(5)},
                                  "0");
    Controller();
    driver_.Step();
    EXPECT_TRUE(NotificationService::Pending().empty());
  }
}

TEST_F(RemindersTest, NotActiveHereDoesNothingByItselfButGenerateStillWorks) {
  // The setting is on, so the empty list after the frame comes from isActiveHere alone. That flag
  // holds back the automatic start, not a direct call to GenerateNotifications.
  engine::PlayerPrefs::SetInt("notification", 1);
  NotificationController* controller = Controller(false);
  driver_.Step();
  EXPECT_TRUE(NotificationService::Pending().empty());
  controller->GenerateNotifications();
  EXPECT_EQ(NotificationService::Pending().size(), 3u);
}

TEST_F(RemindersTest, AnEmptyTextListSkipsThatReminderWithAWarning) {
  engine::PlayerPrefs::SetInt("notification", 1);
  NotificationController* controller = Controller(false);
  controller->notification_2_text.clear();
  // A single entry leaves the random choice one outcome, so the text can be compared exactly.
  controller->notification_3_text = {"Only one"};
  controller->GenerateNotifications();
  const auto pending = NotificationService::Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].channel, "notification_1");
  // The third reminder moves up to index 1: a skipped one leaves no placeholder, so positions in
  // the pending list do not identify reminders, but channels do.
  EXPECT_EQ(pending[1].content.text, "Only one");
  EXPECT_TRUE(driver_.Log().HasContaining("notification_2 has no text"));
}

TEST(RateUs, OpensItsLinkAndRefusesWhatIsNotAWebAddress) {
  TestDriver driver;
  auto* rateUs = engine::GameObject::Create("Rate")->AddComponent<Bellmoor::RateUsController>();
  EXPECT_EQ(rateUs->link, "https://play.google.com/store/apps/details?id=com.orvia.digger");
  rateUs->Open();
  ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
  EXPECT_EQ(engine::UrlOpener::Opened()[0], rateUs->link);
  EXPECT_TRUE(driver.Log().Has("Open URL: " + rateUs->link)) << "headless: logged";

  // A scheme other than a web one is refused before it reaches the opener: the count stays at 1
  // and the log says why.
  rateUs->link = "file:///etc/passwd";
  rateUs->Open();
  EXPECT_EQ(engine::UrlOpener::Opened().size(), 1u);
  EXPECT_TRUE(driver.Log().HasContaining("not a web address"));
}

}  // namespace
