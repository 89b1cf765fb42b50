/*
 * Checks the path of an analytics event from OrviaAnalytics through the readiness gate of
 * OrviaFireBaseInit to AnalyticsService. Events with at most one parameter that are logged before
 * the start has succeeded wait in a queue and are replayed once it has, while parameter arrays and
 * ad revenue go straight to the service. A test that needs readiness calls InitializeOnLoad and
 * then advances the driver, because the start completes over later frames. The queue, the sent
 * events and the bootstrap instance are reached through static calls, so each test needs them
 * empty when it begins.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/analytics_service.h"
#include "services/analytics/orvia_analytics.h"
#include "services/analytics/orvia_fire_base_init.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::AnalyticsService;
using engine::DependencyStatus;
using Orvia::SDK::Ads::OrviaFireBaseInit;
using Orvia::SDK::Ads::Analytics::OrviaAnalytics;

class AnalyticsTest : public ::testing::Test {
 protected:
  // "name:param=type:value" for each parameter of each event sent.
  static std::vector<std::string> SentLines() {
    std::vector<std::string> lines;
    for (const auto& event : AnalyticsService::Sent()) {
      std::string line = event.name;
      for (const auto& p : event.parameters) {
        // Dumping through JSON gives one text form for each alternative of the variant: a string
        // gains quotes, a number does not.
        const auto value =
            std::visit([](const auto& v) { return nlohmann::ordered_json(v).dump(); }, p.value);
        // The dump alone cannot tell an int 1 from a long 1, so the type name goes beside it, as
        // in "endgame_ads_success=int:1".
        line += " " + p.name + "=" + engine::TypeName(p.value) + ":" + value;
      }
      lines.push_back(line);
    }
    return lines;
  }

  // Declared before analytics, so it is built first and destroyed last.
  test_support::TestDriver driver;
  OrviaAnalytics analytics;
};

TEST_F(AnalyticsTest, EventsBeforeReadinessAreKeptAndReplayedInOrderWithTheirTypes) {
  // Logged before any bootstrap exists: kept, nothing dereferenced.
  analytics.LogEvent("open_shop");
  analytics.LogEvent("endgame_ads", "endgame_ads_success", 1);
  // 5000000000 does not fit in 32 bits, so a queue that narrowed its values to int would fail
  // here.
  analytics.LogEvent("depth", "metres", std::int64_t{5000000000});
  analytics.LogEvent("speed", "factor", 1.5);
  analytics.LogEvent("skin", "id", std::string("drill_red"));
  EXPECT_TRUE(AnalyticsService::Sent().empty());
  EXPECT_EQ(OrviaFireBaseInit::notProcessedEventNames().size(), 5u);

  OrviaFireBaseInit::InitializeOnLoad();
  ASSERT_TRUE(driver.RunUntil([] { return OrviaFireBaseInit::IsReady(); }, 1));
  EXPECT_EQ(driver.Find("Orvia Analytics")->IsKept(), true);
  EXPECT_TRUE(driver.Log().Has("Firebase Initialized Successfully"));
  // One exact comparison covers order, names, types and values; an event without parameters is
  // just its name.
  EXPECT_EQ(SentLines(), (std::vector<std::string>{
                             "open_shop",
                             "endgame_ads endgame_ads_success=int:1",
                             "depth metres=long:5000000000",
                             "speed factor=double:1.5",
                             "skin id=string:\"drill_red\"",
                         }));
  // The replay must also empty the queue, or the same events would still be waiting for a later
  // one.
  EXPECT_TRUE(OrviaFireBaseInit::notProcessedEventNames().empty());

  // Once ready, events go out at once and are never kept.
  analytics.LogEvent("ad_reward", "ad_reward_success", 1);
  EXPECT_EQ(SentLines().back(), "ad_reward ad_reward_success=int:1");
  EXPECT_TRUE(OrviaFireBaseInit::notProcessedEventNames().empty());
}

TEST_F(AnalyticsTest, TheParameterArrayAndAdRevenueNeverWaitForReadiness) {
  // No bootstrap is started in this test, so anything found in Sent() went out without waiting.
  analytics.LogEvent("level", {engine::AnalyticsParameter("depth", std::int64_t{12}),
                               engine::AnalyticsParameter("mode", "endless")});
  // The amount is in millionths of the currency: 2500000 / 1000000 = 2.5, sent as a double.
  analytics.LogEventAdRevenue(2500000, "USD", "rewarded_ad");
  EXPECT_TRUE(OrviaFireBaseInit::notProcessedEventNames().empty());
  EXPECT_EQ(SentLines(), (std::vector<std::string>{
                             "level depth=long:12 mode=string:\"endless\"",
                             "ad_revenue value=double:2.5 currency=string:\"USD\" "
                             "ad_platform=string:\"AdMob\" ad_type=string:\"rewarded_ad\"",
                         }));
  EXPECT_TRUE(driver.Log().Has("Logged ad revenue:2500000 === 2.5 == USD of rewarded_ad"));
}

TEST_F(AnalyticsTest, AFailedStartIsRetriedEvery3SecondsOfUnscaledTime) {
  // Each check uses up one scripted status, so the first two fail and the third finds the
  // dependencies available.
  AnalyticsService::ScriptDependencyStatuses(
      {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdating});
  engine::Time::SetTimeScale(0);  // a paused game does not stop the retries
  OrviaFireBaseInit::InitializeOnLoad();
  analytics.LogEvent("open_shop");
  driver.RunFor(0.1);
  EXPECT_EQ(driver.Log().Count(engine::LogLevel::Error,
                               "Firebase initialization failed: UnavailableMissing"),
            1);
  // 0.1 + 2.8 = 2.9 seconds is still inside the first wait; the 0.2 that follows passes the 3
  // second mark.
  driver.RunFor(2.8);
  EXPECT_EQ(AnalyticsService::DependencyCheckCount(), 1);
  driver.RunFor(0.2);
  EXPECT_EQ(AnalyticsService::DependencyCheckCount(), 2);
  EXPECT_TRUE(driver.Log().Has("Firebase initialization failed: UnavailableUpdating"));
  EXPECT_FALSE(OrviaFireBaseInit::IsReady());
  EXPECT_TRUE(AnalyticsService::Sent().empty());

  // Available without a handle: no line, another wait.
  AnalyticsService::SetDefaultInstanceMissing(true);
  // The clock stands near 3.1 and the second check ran near 3, so 3.05 more reaches about 6.15:
  // past the third check, well before a fourth.
  driver.RunFor(3.05);
  EXPECT_EQ(AnalyticsService::DependencyCheckCount(), 3);
  EXPECT_FALSE(OrviaFireBaseInit::IsReady());
  EXPECT_EQ(driver.Log().CountContaining("Firebase initialization failed"), 2);
  AnalyticsService::SetDefaultInstanceMissing(false);
  driver.RunFor(3.05);
  EXPECT_TRUE(OrviaFireBaseInit::IsReady());
  // The event logged before the first failure stayed queued through three unsuccessful checks and
  // was sent once.
  EXPECT_EQ(SentLines(), (std::vector<std::string>{"open_shop"}));
  engine::Time::SetTimeScale(1);
}

TEST_F(AnalyticsTest, EveryEventIsOneTypedJsonLineInTheDataFolder) {
  OrviaFireBaseInit::InitializeOnLoad();
  ASSERT_TRUE(driver.RunUntil([] { return OrviaFireBaseInit::IsReady(); }, 1));
  analytics.LogEvent("endgame_ads", "endgame_ads_fail", 1);
  analytics.LogEventAdRevenue(1250, "EUR", "rewarded_interstitial_ad");

  std::ifstream in(driver.DataDir() / AnalyticsService::kLogFile);
  std::vector<nlohmann::ordered_json> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "endgame_ads");
  EXPECT_EQ(lines[0]["time"], "2026-01-01T00:00:00Z");
  EXPECT_EQ(lines[0]["parameters"], nlohmann::ordered_json::parse(
                                        R"([{"name":"endgame_ads_fail","type":"int","value":1}])"));
  EXPECT_EQ(lines[1]["parameters"][0]["type"], "double");
  // 1250 millionths make 0.00125, which shows that small amounts are not rounded away.
  EXPECT_DOUBLE_EQ(lines[1]["parameters"][0]["value"].get<double>(), 0.00125);
  // Index 3 is ad_type, after value, currency and ad_platform.
  EXPECT_EQ(lines[1]["parameters"][3]["value"], "rewarded_interstitial_ad");
}

TEST_F(AnalyticsTest, ASecondBootstrapDestroysItsOwnObject) {
  OrviaFireBaseInit::InitializeOnLoad();
  OrviaFireBaseInit* first = OrviaFireBaseInit::Instance.Get();
  engine::GameObject* second = engine::GameObject::Create("Second");
  second->AddComponent<OrviaFireBaseInit>();
  driver.RunFor(0.1);
  EXPECT_EQ(OrviaFireBaseInit::Instance.Get(), first);
  EXPECT_EQ(driver.Find("Second"), nullptr);
  // Still one check, so the duplicate did not begin a start of its own before it was removed.
  EXPECT_EQ(AnalyticsService::DependencyCheckCount(), 1);
}

}  // namespace
