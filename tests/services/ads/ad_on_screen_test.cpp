// The ad flows while their advertisement is on screen, on the simulated ad SDK against the
// stand-in server that credits a reward only once the network has confirmed it: a rewarded
// video longer than the polling, a reload slower than the reload period, a second request of
// the same kind, and a rewarded interstitial left open past the show bound.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/device/ad_network.h"
#include "tests/services/ads/ad_provider_fixture.h"

namespace ads_test {
namespace {

using engine::AdFormat;
using engine::AdNetworkControl;
using Orvia::SDK::Ads::OrviaResutlAds;
using Orvia::SDK::Ads::OrviaSupport;

constexpr const char* kReward = "GET /api/v1/user/reward";
constexpr const char* kTypeAds = "PUT /api/v1/user/type-ads";

class AdOnScreenTest : public AdProviderTest {
 protected:
  // Signed in, every format loaded, no idle offer in the way.
  void Begin() {
    ASSERT_TRUE(SignIn());
    ads->canShowRewardInstertial = false;
    RequireAdNetworkConfirmation();
    server.Requests().Clear();
  }
  bool RunUntilShown(AdFormat format) {
    return Driver().RunUntil(
        [format] {
          return AdNetworkControl::Shown() && AdNetworkControl::Shown()->format == format;
        },
        5);
  }
  // Loads and destroys of the rewarded video so far.
  static int RewardedLoadsAndDestroys() {
    return AdNetworkControl::CountCalls("load rewarded rewarded-stand-in") +
           AdNetworkControl::CountCalls("destroy rewarded rewarded-stand-in");
  }
};

// A 30 s rewarded video that pays when it opens: the first polling run ends at about 22 s
// while it still plays.
struct LongWatchCase {
  const char* name;
  std::optional<double> playerClosesAfter;
  bool success;
  std::size_t rewardPolls;
};

void PrintTo(const LongWatchCase& c, std::ostream* out) {
  *out << c.name;
}

class LongRewardedVideoTest : public AdOnScreenTest,
                              public ::testing::WithParamInterface<LongWatchCase> {};

TEST_P(LongRewardedVideoTest, AnExhaustedRunLeavesTheFlowOpenUntilTheAdHasGone) {
  const LongWatchCase c = GetParam();
  Begin();
  AdNetworkControl::SetWatchSeconds(AdFormat::Rewarded, 30);
  AdNetworkControl::SetPlayerClosesAfter(c.playerClosesAfter);
  const auto task = RewardedVideo();
  const double took = SecondsUntil([&] { return task.IsDone(); }, 60, 20);
  ASSERT_GT(took, 0);
  EXPECT_GT(took, c.playerClosesAfter.value_or(30)) << "not before the advertisement has gone";
  EXPECT_EQ(task.Result().isSuccess, c.success);
  // The run after the reward or the close is what decides.
  EXPECT_EQ(Count(kReward), c.rewardPolls);
  EXPECT_FALSE(GetLog().Has("Rewarded success signal ignored: the flow already has its result"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongRewardedVideoTest,
    ::testing::Values(
        // Five polls of the first run, then the reward's run finds it at once.
        LongWatchCase{"WatchedToTheEnd", std::nullopt, true, 6},
        // Closed at 25 s without the reward: the close's run finds nothing either.
        LongWatchCase{"ClosedBeforeTheReward", 25.0, false, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdOnScreenTest, AReloadSlowerThanThePeriodIsNotStartedTwiceAndNeverRemovesTheAdOnScreen) {
  Begin();
  AdNetworkControl::SetLoadSeconds(6);  // longer than the 5 s between two reload checks
  ASSERT_TRUE(Await(RewardedVideo(), 40).isSuccess);
  // The spent advertisement is reloaded once: the check while that load is out starts none.
  ASSERT_TRUE(Driver().RunUntil([this] { return ads->IsRewardedVideoAvailable(); }, 20));
  Driver().RunFor(6);
  EXPECT_EQ(AdNetworkControl::CountCalls("load rewarded rewarded-stand-in"), 2);

  const auto task = RewardedVideo();
  ASSERT_TRUE(RunUntilShown(AdFormat::Rewarded));
  const int before = RewardedLoadsAndDestroys();
  ads->LoadRewardedAd();  // a load asked for while it plays starts nothing either
  const double played = SecondsUntil([] { return !AdNetworkControl::Shown(); }, 30, 20);
  EXPECT_GT(played, 14.5) << "it played to its end";
  EXPECT_EQ(RewardedLoadsAndDestroys(), before) << "nothing loaded or removed while it played";
  EXPECT_TRUE(Await(task, 40).isSuccess);
}

// A second request of the same kind while the first advertisement plays.
struct SecondRequestCase {
  const char* name;
  AdFormat format;
  engine::Task<OrviaResutlAds> (*request)();
};

void PrintTo(const SecondRequestCase& c, std::ostream* out) {
  *out << c.name;
}

class SecondRequestTest : public AdOnScreenTest,
                          public ::testing::WithParamInterface<SecondRequestCase> {};

TEST_P(SecondRequestTest, IsRefusedAndTheFlowOnScreenGoesOn) {
  const SecondRequestCase c = GetParam();
  Begin();
  // The rewarded video pays only with its reward, so it is not yet being polled for.
  AdNetworkControl::SetPaidTiming(AdNetworkControl::PaidTiming::AfterReward);
  const auto first = c.request();
  ASSERT_TRUE(RunUntilShown(c.format));
  const auto second = c.request();
  Driver().Step();
  ASSERT_TRUE(second.IsDone()) << "refused at once";
  EXPECT_FALSE(second.Result().isSuccess);
  EXPECT_EQ(Count(kTypeAds), 1u) << "the refused request is not announced";
  EXPECT_FALSE(first.IsDone());
  EXPECT_TRUE(Await(first, 40).isSuccess);
  EXPECT_EQ(AdNetworkControl::CountCalls(std::string("show ") + engine::ToString(c.format)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SecondRequestTest,
    ::testing::Values(SecondRequestCase{"RewardedVideo", AdFormat::Rewarded, &RewardedVideo},
                      SecondRequestCase{"RewardedInterstitial", AdFormat::RewardedInterstitial,
                                        &OrviaSupport::ShowRewardIntersitialAsync}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdOnScreenTest, ARewardedInterstitialLeftOpenPastTheBoundIsNotCutOff) {
  Begin();
  // Its reward comes at 30 s; its success only with the close, which the player makes late.
  AdNetworkControl::SetAutoClose(false);
  AdNetworkControl::SetWatchSeconds(AdFormat::RewardedInterstitial, 30);
  const auto task = OrviaSupport::ShowRewardIntersitialAsync();
  ASSERT_TRUE(RunUntilShown(AdFormat::RewardedInterstitial));
  Driver().RunFor(140, 0.05);
  EXPECT_FALSE(task.IsDone()) << "the bound counts from the reward, not from the show";
  ASSERT_TRUE(AdNetworkControl::CloseShown());
  EXPECT_TRUE(Await(task, 30).isSuccess);
}

}  // namespace
}  // namespace ads_test
