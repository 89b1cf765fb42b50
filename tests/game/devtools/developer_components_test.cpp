// The four test components of the developer scene against the publisher's stand-in server
// and the device stand-ins: the login outcome as an analytics event and as the Tapjoy
// test's line (an absent result is a failure), the event kept while analytics is not ready
// and sent once it is, the Fyber show before and after the login, the Tapjoy wall both ways
// and the notification five seconds from now.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <variant>

#include "engine/device/analytics_service.h"
#include "engine/device/fyber.h"
#include "engine/device/notification_service.h"
#include "engine/device/tapjoy.h"
#include "services/analytics/orvia_fire_base_init.h"
#include "services/net/orvia_http_support.h"
#include "tests/game/devtools/developer_fixture.h"

namespace devtools_test {
namespace {

using engine::AnalyticsService;
using test_support::ScriptedAnswer;

// The "Login" events sent, each as its parameter's name; an event whose parameter is not the
// 32-bit integer 1 is named "bad".
std::vector<std::string> LoginEvents() {
  std::vector<std::string> names;
  for (const auto& event : AnalyticsService::Sent()) {
    if (event.name != "Login") continue;
    // The size test comes first, so parameters[0] is never read from an empty list, and std::get
    // runs only after holds_alternative has confirmed an int; with another type it would throw
    // std::bad_variant_access.
    const bool one = event.parameters.size() == 1 &&
                     std::holds_alternative<int>(event.parameters[0].value) &&
                     std::get<int>(event.parameters[0].value) == 1;
    // A malformed event stays in the result as "bad", so it breaks the comparison with the
    // expected names instead of dropping out unnoticed.
    names.push_back(one ? event.parameters[0].name : "bad");
  }
  return names;
}

// One row of the outcome table. The captureless lambdas convert to the plain function pointer, so
// arrange can work only on the server it is handed.
struct LoginCase {
  const char* name;
  void (*arrange)(test_support::PublisherServer&);
  const char* parameter;  // of the "Login" event
  const char* line;       // of the Tapjoy test
};

class ComponentLoginTest : public DeveloperSceneTest,
                           public ::testing::WithParamInterface<LoginCase> {};

TEST_P(ComponentLoginTest, ReportsTheOutcome) {
  // The order matters: the scene's own login ends under the server's default answers, and only
  // then does arrange change them. The outcome tested is therefore that of the logins the two
  // buttons start.
  OpenAndLogIn();
  GetParam().arrange(*publisher);
  Press("SendEvent");
  ASSERT_TRUE(WaitFor([] { return !LoginEvents().empty(); }, 10)) << driver.Log().Dump();
  // Comparing the whole vector also demands a single event: a second "Login" event or a "bad" one
  // fails here.
  EXPECT_EQ(LoginEvents(), std::vector<std::string>{GetParam().parameter});
  Press("TapjoyLogin");
  ASSERT_TRUE(UntilLogged(GetParam().line, 1, 10)) << driver.Log().Dump();
  // The expected line has just been seen, so a sum of 1 means that it came once and that the
  // opposite outcome was not logged as well.
  EXPECT_EQ(driver.Log().Count("Login success") + driver.Log().Count("Login failed"), 1);
}

ScriptedAnswer Unreadable() {
  // The status is 200, so only the body can make the login fail: it is 1024 bytes longer than
  // kMaxAnswerBytes.
  return ScriptedAnswer::Raw(
      200, std::string(Orvia::SDK::OrviaHttpSupport::kMaxAnswerBytes + 1024, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ComponentLoginTest,
    ::testing::Values(LoginCase{"Success", [](test_support::PublisherServer&) {}, "Login Success",
                                "Login success"},
                      LoginCase{"Refused",
                                [](test_support::PublisherServer& s) {
                                  s.Switches().ForceStatus(kLogin, 500);
                                },
                                "Login Fail", "Login failed"},
                      LoginCase{"NoResult",
                                [](test_support::PublisherServer& s) {
                                  // Two answers are scripted because the test logs in twice:
                                  // SendEvent uses up the first and TapjoyLogin the second.
                                  s.Switches().ScriptAnswers(kLogin, {Unreadable(), Unreadable()});
                                },
                                "Login Fail", "Login failed"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

class DeveloperComponentsTest : public DeveloperSceneTest {};

TEST_F(DeveloperComponentsTest, SendEventBeforeAnalyticsIsReadyIsKeptThenSent) {
  // The first start attempt fails; the next comes 3 s later.
  AnalyticsService::ScriptDependencyStatuses({engine::DependencyStatus::UnavailableOther});
  // The login ends while analytics still waits for its second attempt. The assertion on IsReady
  // checks that premise, without which the event would go out at once and nothing would be kept.
  OpenAndLogIn();
  ASSERT_FALSE(Orvia::SDK::Ads::OrviaFireBaseInit::IsReady());
  Press("SendEvent");
  ASSERT_TRUE(WaitFor(
      [] {
        for (const auto& kept : Orvia::SDK::Ads::OrviaFireBaseInit::notProcessedEventNames())
          if (kept.Name == "Login") return true;
        return false;
      },
      2))
      << driver.Log().Dump();
  // The event must be in the kept list and nowhere else at this point; a copy already sent would
  // show up here.
  EXPECT_TRUE(LoginEvents().empty());
  ASSERT_TRUE(WaitFor([] { return Orvia::SDK::Ads::OrviaFireBaseInit::IsReady(); }, 5));
  // One more frame after analytics turns ready gives the kept events their chance to go out before
  // they are counted.
  driver.Step();
  EXPECT_EQ(LoginEvents(), std::vector<std::string>{"Login Success"});
  EXPECT_TRUE(Orvia::SDK::Ads::OrviaFireBaseInit::notProcessedEventNames().empty());
}

// The index of the first log line `text`, or -1.
int IndexOf(const test_support::LogCapture& log, const std::string& text) {
  const auto& lines = log.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The whole line must match, not a part of it; the first match wins when the text was logged
    // several times.
    if (lines[i].text == text) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(DeveloperComponentsTest, TheFyberShowBeforeTheLoginWarnsThenFailsAndAfterItShows) {
  // Holding the login's answer back for 300 ms leaves time to press FyberShow while there is no
  // account yet. For the same reason the test calls Open and not OpenAndLogIn, which would wait
  // the login out.
  publisher->Switches().SetDelay(kLogin, std::chrono::milliseconds(300), 1);
  Open();
  Press("FyberShow");
  ASSERT_TRUE(UntilLogged("Show result: False", 1, 3)) << driver.Log().Dump();
  const int warning = IndexOf(driver.Log(), "Fyber is not prepared, require login again");
  // IndexOf gives -1 for a missing line, and -1 would pass the "earlier than" check below, so the
  // warning's presence has to be established first.
  ASSERT_GE(warning, 0);
  EXPECT_LT(warning, IndexOf(driver.Log(), "Show result: False"));
  EXPECT_EQ(Orvia::SDK::OrviaLoginSupport::User(), nullptr) << "the login is still going";

  ASSERT_TRUE(WaitFor([] { return engine::Fyber::IsStarted(); }, 60)) << driver.Log().Dump();
  driver.RunFor(0.5);
  Press("FyberShow");
  ASSERT_TRUE(WaitFor([] { return engine::Fyber::IsWallShown(); }, 3));
  driver.RunFor(0.3);
  ASSERT_TRUE(driver.Click("FyberOfferWall/Panel/CloseButton"));
  ASSERT_TRUE(UntilLogged("Show result: True", 1, 3)) << driver.Log().Dump();
}

TEST_F(DeveloperComponentsTest, TheTapjoyWallShowsAndClosesAndAFailedRequestIsReported) {
  OpenAndLogIn();
  ASSERT_TRUE(WaitFor([] { return engine::Tapjoy::IsConnected(); }, 5)) << driver.Log().Dump();
  Press("TapjoyShowOfferWall");
  ASSERT_TRUE(WaitFor([] { return engine::Tapjoy::IsWallShown(); }, 3)) << driver.Log().Dump();
  driver.RunFor(0.3);
  ASSERT_TRUE(driver.Click("TapjoyOfferWall/Panel/CloseButton"));
  ASSERT_TRUE(UntilLogged("ShowOfferWall success", 1, 3)) << driver.Log().Dump();

  // The failure is set only after a wall has been shown and closed. The closing check that no wall
  // is shown thus speaks for the failed request alone.
  engine::Tapjoy::SetRequestOutcome(engine::Tapjoy::RequestOutcome::Failure, "no network");
  Press("TapjoyShowOfferWall");
  ASSERT_TRUE(UntilLogged("ShowOfferWall failed", 1, 3)) << driver.Log().Dump();
  EXPECT_FALSE(engine::Tapjoy::IsWallShown());
}

TEST_F(DeveloperComponentsTest, TheNotificationTestSchedulesOneFiveSecondsFromNow) {
  OpenAndLogIn();
  // The time is read before the press, so the measured delay is the five seconds plus what the
  // click takes. With two frames of 16 ms, for example, it is 5032 ms, inside the accepted 5000 to
  // 5100.
  const engine::WallTime now = driver.Clock().UtcNow();
  Press("NotificationTest");
  std::vector<engine::ScheduledNotification> pending;
  for (const auto& notification : engine::NotificationService::Pending()) {
    // Notifications waiting on other channels are left out, so they cannot upset the count of one.
    if (notification.channel == "default_category") pending.push_back(notification);
  }
  // This has to be an ASSERT: the lines below index pending[0], which does not exist when the list
  // is empty.
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].channel, "default_category");
  EXPECT_EQ(pending[0].content.title, "Title");
  EXPECT_EQ(pending[0].content.text, "Message");
  EXPECT_EQ(pending[0].content.smallIcon, "");
  EXPECT_EQ(pending[0].content.largeIcon, "");
  const auto delay =
      std::chrono::duration_cast<std::chrono::milliseconds>(pending[0].content.fireTime - now);
  // The click takes two frames after `now`.
  EXPECT_GE(delay.count(), 5000);
  EXPECT_LE(delay.count(), 5000 + 100);
}

}  // namespace
}  // namespace devtools_test
