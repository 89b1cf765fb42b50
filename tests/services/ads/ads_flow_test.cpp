// The server-checked ad flows of the provider base against the publisher's stand-in server:
// the announcement, the show, the reward polling with its waits, the cooldowns, the money
// refresh, refused second signals, errors inside a polling run and the focus refresh.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/facade/orvia_support.h"
#include "tests/services/ads/test_ad_provider.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using ads_test::TestAdProvider;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::Ads::OrviaResutlAds;
using Orvia::SDK::Ads::OrviaSupport;
using Orvia::SDK::Ads::RewardAdsPosition;
using test_support::ScriptedAnswer;

constexpr const char* kTypeAds = "PUT /api/v1/user/type-ads";
constexpr const char* kReward = "GET /api/v1/user/reward";
constexpr const char* kMoneyRead = "GET /api/v1/user/money";
constexpr const char* kAppId = "com.orvia.digger";  // assets/application.json

class AdsFlowTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // A login that yields no value is replaced by a default result, so it is checked the same way
    // as a login that was refused.
    ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
    auto* object = engine::GameObject::Create("Ads");
    object->DontDestroyOnLoad();
    provider = object->AddComponent<TestAdProvider>();
    // The facade takes a shared pointer, so it gets one that shares the component's existing
    // ownership. The downcast holds because AddComponent has just created exactly this type.
    OrviaSupport::SetOrviaAds(
        std::static_pointer_cast<TestAdProvider>(provider->shared_from_this()));
    // The login left its own requests and log lines; without these two clears they would enter the
    // exact counts below, such as the interstitial test's zero requests.
    server.Requests().Clear();
    GetLog().Clear();
  }

  engine::Task<OrviaResutlAds> Rewarded(RewardAdsPosition position = RewardAdsPosition::Normal) {
    return OrviaSupport::ShowVideoRewardAsync(position, "doubleRewardCD", "Double_Rewards");
  }

  // With no request on the route this returns a null value, so a comparison fails normally instead
  // of back() being called on an empty vector.
  Json LastBody(const char* route) {
    const auto requests = server.Requests().For(route);
    return requests.empty() ? Json() : Json::parse(requests.back().body);
  }

  // Steps until `task` is done, noting the real time since `start` at which each new request
  // of `route` reached the server.
  template <class T>
  std::vector<double> ArrivalTimes(const engine::Task<T>& task, const char* route, double start) {
    std::vector<double> times;
    // Starting from the current count leaves out requests that arrived before the call.
    std::size_t seen = Count(route);
    Driver().RunUntil(
        [&] {
          // Requests that arrive within one step are all noted, with practically the same time, so
          // the times are only as fine as a step.
          for (std::size_t now = Count(route); seen < now; ++seen) {
            times.push_back(engine::Time::RealtimeSinceStartup() - start);
          }
          // Checked after the noting, so a request that arrived in the finishing step is still
          // included. After the 40 s limit the times so far are returned without a sign of the
          // timeout, which is why callers can check IsDone themselves.
          return task.IsDone();
        },
        40);
    return times;
  }

  // Does not own the component. The test that destroys the provider's game object must not use
  // this pointer afterwards.
  TestAdProvider* provider = nullptr;
};

TEST_F(AdsFlowTest, ACreditedRewardAnnouncesShowsPollsOnceAndCopiesTheCooldowns) {
  const double start = engine::Time::RealtimeSinceStartup();
  const auto task = Rewarded();
  const auto times = ArrivalTimes(task, kReward, start);

  ASSERT_TRUE(task.IsDone());
  EXPECT_TRUE(task.Result().isSuccess);
  // The bodies are compared as text and the JSON type keeps insertion order, so the order of the
  // members counts too. The announced key is the cooldown's name, an underscore and the app id:
  // doubleRewardCD_com.orvia.digger. The cooldown is later read back by its short name.
  EXPECT_EQ(
      LastBody(kTypeAds).dump(),
      Json({{"typeAds", 0}, {"typeAdsCountdown", std::string("doubleRewardCD_") + kAppId}}).dump());
  EXPECT_EQ(provider->shows, std::vector<std::string>{"rewarded:Double_Rewards"});
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0], 2.1, 0.15);
  // The stand-in starts a 60 s cooldown for the announced key; money is not refreshed.
  EXPECT_EQ(OrviaSupport::GetAdCountDownInfo("doubleRewardCD"), 60);
  EXPECT_EQ(Count(kMoneyRead), 0u);

  // Late signals reach the installed actions and are refused without a change.
  TestAdProvider::Fire(provider->RewardedOnAdFailed);
  TestAdProvider::Fire(provider->RewardedOnAdSuccess);
  // Longer than the 2 s wait before a first poll, so a polling run wrongly started by the late
  // success would show up in the reward count below.
  Driver().RunFor(3);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error,
                           "Rewarded failure signal ignored: the flow already has its result"),
            1);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error,
                           "Rewarded success signal ignored: the flow already has its result"),
            1);
  EXPECT_EQ(Count(kReward), 1u);
}

struct NotCredited {
  int times;  // reward polls answered "not credited" before the reward is credited
};

void PrintTo(const NotCredited& c, std::ostream* out) {
  *out << c.times << " not credited";
}

class RewardPollingTest : public AdsFlowTest, public ::testing::WithParamInterface<NotCredited> {};

// The script refuses n polls and then lets the server answer. With n = 4 the fifth poll is
// credited and the flow succeeds; with n = 5 the fifth is refused and the flow fails. With n = 7
// the run also stops at five, leaving the rest of the script unused.
TEST_P(RewardPollingTest, PollsAfterTwoThenFiveSecondStepsAtMostFiveTimes) {
  const int n = GetParam().times;
  std::vector<ScriptedAnswer> script(n, ScriptedAnswer::RewardNotCredited());
  script.push_back(ScriptedAnswer::PassThrough());
  server.Switches().ScriptAnswers(kReward, script);

  const double start = engine::Time::RealtimeSinceStartup();
  const auto task = Rewarded();
  const auto times = ArrivalTimes(task, kReward, start);

  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result().isSuccess, n < 5);
  const std::vector<double> expected = {2, 7, 12, 17, 22};
  ASSERT_EQ(times.size(), static_cast<std::size_t>(std::min(n + 1, 5)));
  // Each wait starts when the previous answer is in, so a few frames of latency add up.
  for (std::size_t i = 0; i < times.size(); ++i) {
    // The schedule is a lower bound: a poll may come up to half a second late, but not early.
    EXPECT_GE(times[i], expected[i]) << "poll " << i + 1;
    EXPECT_LT(times[i], expected[i] + 0.5) << "poll " << i + 1;
    if (i > 0) {
      // Compares neighbouring polls, so a delay gathered earlier in the run does not count against
      // this gap, which must lie between 5.0 and 5.2 s.
      EXPECT_NEAR(times[i] - times[i - 1], 5.1, 0.1) << "poll " << i + 1;
    }
  }
  // Each refused poll logs one line, the last one included: n = 1 gives one line, n = 7 gives
  // five.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Info, "không có phần thưởng, đang thử lại"),
            std::min(n, 5));
}

INSTANTIATE_TEST_SUITE_P(Table, RewardPollingTest,
                         ::testing::Values(NotCredited{0}, NotCredited{1}, NotCredited{4},
                                           NotCredited{5}, NotCredited{7}));

TEST_F(AdsFlowTest, AShopRewardRefreshesTheMoneyBeforeTheResult) {
  const auto task = Rewarded(RewardAdsPosition::Shop);
  // Noting stops in the step that finds the task done, so a money read counted here cannot have
  // come later than the result. The balance below is read without any further stepping.
  const auto times = ArrivalTimes(task, kMoneyRead, engine::Time::RealtimeSinceStartup());

  EXPECT_TRUE(task.Result().isSuccess);
  EXPECT_EQ(LastBody(kTypeAds)["typeAds"], 1);
  EXPECT_EQ(times.size(), 1u);
  // The stand-in credits "rate" (5) gems for a shop reward; the refresh reads them.
  EXPECT_EQ(OrviaLoginSupport::User()->Money(), 5);
}

TEST_F(AdsFlowTest, AFailedAnnouncementNeverShowsTheAd) {
  server.Switches().ForceStatus(kTypeAds, 500);
  const auto task = Rewarded();
  EXPECT_FALSE(Await(task).isSuccess);
  // Outlasts the 2 s before a first poll, so a show or poll that came after the failed result
  // would be caught.
  Driver().RunFor(3);
  EXPECT_TRUE(provider->shows.empty());
  EXPECT_EQ(Count(kReward), 0u);
}

TEST_F(AdsFlowTest, AShowFailureEndsAtOnceWithoutPolling) {
  provider->answer = TestAdProvider::Answer::Failure;
  const auto task = Rewarded();
  EXPECT_FALSE(Await(task).isSuccess);
  Driver().RunFor(3);
  EXPECT_EQ(provider->shows.size(), 1u);
  EXPECT_EQ(Count(kReward), 0u);
}

TEST_F(AdsFlowTest, TheRewardedInterstitialAnnouncesTypeTwoOnlyAndAlwaysRefreshesMoney) {
  const std::string key = std::string("doubleRewardCD_") + kAppId;
  // The answer carries a cooldown that the rewarded video flow would copy; the -1 at the end shows
  // that this flow leaves it alone.
  server.Switches().ScriptAnswers(kReward, {ScriptedAnswer::RewardCredited(Json{{key, 33}})});
  const auto task = OrviaSupport::ShowRewardIntersitialAsync();
  const auto times = ArrivalTimes(task, kMoneyRead, engine::Time::RealtimeSinceStartup());

  EXPECT_TRUE(task.Result().isSuccess);
  EXPECT_EQ(LastBody(kTypeAds).dump(), Json({{"typeAds", 2}}).dump());
  EXPECT_EQ(provider->shows, std::vector<std::string>{"rewarded-interstitial"});
  EXPECT_EQ(times.size(), 1u);
  EXPECT_EQ(OrviaSupport::GetAdCountDownInfo("doubleRewardCD"), -1);  // never touched
}

// A reward answer that reports success but brings no usable cooldown, with the exact error line it
// must log once.
struct CreditedAnswer {
  const char* name;
  ScriptedAnswer answer;
  const char* errorLine;
};

void PrintTo(const CreditedAnswer& c, std::ostream* out) {
  *out << c.name;
}

class CreditedAnswerTest : public AdsFlowTest,
                           public ::testing::WithParamInterface<CreditedAnswer> {};

// Success rests on the answer's isSuccess alone: an unusable cooldown costs one error line but
// neither a second poll nor the result, and the stored cooldown stays at -1.
TEST_P(CreditedAnswerTest, KeepsTheSuccessAndLogsWhatIsMissing) {
  server.Switches().ScriptAnswers(kReward, {GetParam().answer});
  const auto task = Rewarded();
  EXPECT_TRUE(Await(task).isSuccess);
  EXPECT_EQ(Count(kReward), 1u);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, GetParam().errorLine), 1) << GetLog().Dump();
  EXPECT_EQ(OrviaSupport::GetAdCountDownInfo("doubleRewardCD"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CreditedAnswerTest,
    ::testing::Values(
        CreditedAnswer{"NoData", ScriptedAnswer::Raw(200, R"({"isSuccess": true})"),
                       "Data field is missing in response."},
        CreditedAnswer{"DataNotAnObject",
                       ScriptedAnswer::Raw(200, R"({"isSuccess": true, "data": 3})"),
                       "Data field is missing in response."},
        CreditedAnswer{"NoCooldowns",
                       ScriptedAnswer::Envelope(true, Json{{"amount", 1}}, "GET_SUCCESS", "ok"),
                       "adsCountdown data is missing."},
        CreditedAnswer{"UnreadableCooldowns",
                       ScriptedAnswer::RewardCredited(Json{{"doubleRewardCD_x", "soon"}}),
                       "adsCountdown: member \"doubleRewardCD_x\" is a text, not a number; it "
                       "is skipped"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a "not credited" answer, which is polled again, an unreadable one ends the run at its
// first poll.
TEST_F(AdsFlowTest, AnAnswerThatIsNotJsonEndsThePollingWithAFailure) {
  server.Switches().SetNotJsonBody(kReward, 1);
  const auto task = Rewarded();
  EXPECT_FALSE(Await(task).isSuccess);
  EXPECT_EQ(Count(kReward), 1u);
  EXPECT_EQ(GetLog().CountContaining("Reward polling failed: "), 1);
}

// Both signals come before the flow has a result, so each starts its own polling run. The first
// run to finish sets the result and the other is dropped at its end, whereas a signal after the
// result is refused without polling.
TEST_F(AdsFlowTest, TwoSuccessSignalsPollTwiceAndTheSecondResultIsRefusedWithALogLine) {
  provider->answer = TestAdProvider::Answer::SuccessTwice;
  const auto task = Rewarded();
  EXPECT_TRUE(Await(task).isSuccess);
  // The task is done with the first run's result; the extra second lets the other run finish and
  // log its line.
  Driver().RunFor(1);
  EXPECT_EQ(Count(kReward), 2u);
  EXPECT_EQ(
      GetLog().Count(engine::LogLevel::Error,
                     "Reward polling: the ad flow already has its result; this one is dropped"),
      1);
}

TEST_F(AdsFlowTest, TheInterstitialFlowReportsTheSignalAndRefusesASecondOne) {
  const auto shown = OrviaSupport::ShowInterstitialAdAsync("menu");
  // No step is run in between: with a provider that answers during the show, the interstitial flow
  // is complete when the call returns.
  EXPECT_TRUE(shown.IsDone() && shown.Result());
  TestAdProvider::Fire(provider->InterstitialOnAdFailed);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error,
                           "Interstitial failure signal ignored: the flow already has its result"),
            1);

  provider->answer = TestAdProvider::Answer::Failure;
  const auto failed = OrviaSupport::ShowInterstitialAdAsync("");
  EXPECT_TRUE(failed.IsDone() && !failed.Result());
  EXPECT_EQ(provider->shows, (std::vector<std::string>{"interstitial:menu", "interstitial:"}));
  EXPECT_EQ(server.Requests().All().size(), 0u);  // no server exchange
}

TEST_F(AdsFlowTest, ADestroyedProviderFailsItsOpenFlowsAndEveryLaterOne) {
  provider->answer = TestAdProvider::Answer::Nothing;
  const auto rewarded = Rewarded();
  // The rewarded show comes only after the announcement is answered, so this waits until the
  // provider really holds an open flow before the second one is started.
  Driver().RunUntil([&] { return !provider->shows.empty(); }, 5);
  const auto interstitial = OrviaSupport::ShowInterstitialAdAsync("");
  engine::Destroy(&provider->GetGameObject());
  Driver().Step();

  ASSERT_TRUE(rewarded.IsDone() && interstitial.IsDone());
  EXPECT_FALSE(rewarded.Result().isSuccess);
  EXPECT_FALSE(interstitial.Result());
  EXPECT_FALSE(OrviaSupport::IsRewardedVideoAvailable());
  // No free reward without the provider: nothing is shown and the server is not asked.
  server.Requests().Clear();
  EXPECT_FALSE(Await(Rewarded()).isSuccess);
  EXPECT_EQ(server.Requests().All().size(), 0u);
}

TEST_F(AdsFlowTest, RegainingFocusRefreshesTheUserAtMostOncePerFiveSecondsOfGameTime) {
  constexpr const char* kInfo = "GET /api/v1/user/info";
  // The half second after regaining focus gives a refresh time to reach the server before it is
  // counted.
  const auto refocus = [&] {
    Driver().Runtime().SetFocus(false);
    Driver().Runtime().SetFocus(true);
    Driver().RunFor(0.5);
  };
  refocus();  // within the first 5 s of game time
  EXPECT_EQ(Count(kInfo), 0u);
  Driver().RunFor(5);
  refocus();
  // Comes 0.5 s after the refresh and is refused. The last refocus comes about 6 s after that
  // refresh (0.5 + 0.5 + 5), so it is let through.
  refocus();
  EXPECT_EQ(Count(kInfo), 1u);
  Driver().RunFor(5);
  refocus();
  EXPECT_EQ(Count(kInfo), 2u);
}

}  // namespace
