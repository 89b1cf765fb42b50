// Faults of the server-checked ad flows that the provider base keeps out: an early failing
// polling run masking a credited one, a show that never signals, and a second flow of the
// same kind stranding the first.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "services/facade/orvia_support.h"
#include "tests/services/ads/test_ad_provider.h"
#include "tests/services/net/client_fixture.h"
#include "tests/support/publisher/publisher_switches.h"

namespace {

using ads_test::TestAdProvider;
using Orvia::SDK::Ads::OrviaAdsBase;
using Orvia::SDK::Ads::OrviaSupport;
using Orvia::SDK::Ads::RewardAdsPosition;
using test_support::ScriptedAnswer;

class RewardFlowFaultTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
    auto* object = engine::GameObject::Create("Ads");
    provider = object->AddComponent<TestAdProvider>();
    OrviaSupport::SetOrviaAds(
        std::static_pointer_cast<TestAdProvider>(provider->shared_from_this()));
  }
  engine::Task<Orvia::SDK::Ads::OrviaResutlAds> Rewarded() {
    return OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition::Normal, "doubleRewardCD", "");
  }
  TestAdProvider* provider = nullptr;
};

TEST_F(RewardFlowFaultTest, AnEarlyFailingRunDoesNotMaskALaterCreditedOne) {
  provider->answer = TestAdProvider::Answer::Success;  // the first run starts at the show
  // The first run polls at 2, 7, 12, 17 and 22 s, the second (started at 10.5 s) at 12.5,
  // 17.5, 22.5 and 27.5 s: the first eight polls are refused, the ninth is credited.
  std::vector<ScriptedAnswer> script(8, ScriptedAnswer::RewardNotCredited());
  script.push_back(ScriptedAnswer::RewardCredited({}));
  server.Switches().ScriptAnswers("GET /api/v1/user/reward", script);
  const auto task = Rewarded();
  Driver().RunFor(10.5);
  EXPECT_FALSE(task.IsDone());
  TestAdProvider::Fire(provider->RewardedOnAdSuccess);
  // The first run ends (failed) at about 22 s, while the second still polls.
  Driver().RunFor(13);
  EXPECT_FALSE(task.IsDone()) << "a failing run leaves the decision to the one still polling";
  // A failure signal from the provider while runs poll changes nothing either.
  TestAdProvider::Fire(provider->RewardedOnAdFailed);
  EXPECT_TRUE(Await(task, 30).isSuccess);
}

TEST_F(RewardFlowFaultTest, AShowThatNeverSignalsEndsAsFailedAfterTheBound) {
  OrviaAdsBase::SetShowTimeoutForTests(8);
  provider->answer = TestAdProvider::Answer::Nothing;
  const auto rewarded = Rewarded();
  const auto interstitial = OrviaSupport::ShowInterstitialAdAsync("");
  Driver().RunFor(7.9);
  EXPECT_FALSE(rewarded.IsDone());
  EXPECT_FALSE(interstitial.IsDone());
  Driver().RunFor(0.3);
  ASSERT_TRUE(rewarded.IsDone());
  EXPECT_FALSE(rewarded.Result().isSuccess);
  ASSERT_TRUE(interstitial.IsDone());
  EXPECT_FALSE(interstitial.Result());
  EXPECT_EQ(GetLog().CountContaining("never ended; its flow ends as failed"), 2);
  EXPECT_EQ(OrviaAdsBase::ShowTimeoutSeconds(), 8);
  OrviaAdsBase::SetShowTimeoutForTests(0);
  EXPECT_EQ(OrviaAdsBase::ShowTimeoutSeconds(), 120) << "the setting's value";
}

TEST_F(RewardFlowFaultTest, ASecondFlowOfTheSameKindEndsTheFirstAsFailed) {
  provider->answer = TestAdProvider::Answer::Nothing;
  const auto first = Rewarded();
  const auto other = OrviaSupport::ShowRewardIntersitialAsync();  // another kind: untouched
  Driver().RunFor(0.5);
  const auto second = Rewarded();
  Driver().RunFor(0.5);
  ASSERT_TRUE(first.IsDone());
  EXPECT_FALSE(first.Result().isSuccess);
  EXPECT_FALSE(other.IsDone());
  EXPECT_FALSE(second.IsDone());
  TestAdProvider::Fire(provider->RewardedOnAdSuccess);
  EXPECT_TRUE(Await(second, 10).isSuccess);
  TestAdProvider::Fire(provider->RewardedIntersitialOnAdFailed);
  EXPECT_FALSE(Await(other, 1).isSuccess);
}

TEST_F(RewardFlowFaultTest, ASecondInterstitialEndsTheFirstAsFailed) {
  provider->answer = TestAdProvider::Answer::Nothing;
  const auto first = OrviaSupport::ShowInterstitialAdAsync("first");
  const auto second = OrviaSupport::ShowInterstitialAdAsync("second");
  Driver().Step();
  ASSERT_TRUE(first.IsDone()) << "not left for the show bound";
  EXPECT_FALSE(first.Result());
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error,
                           "A newer interstitial replaces one that never ended; it ends as failed"),
            1);
  EXPECT_FALSE(second.IsDone());
  TestAdProvider::Fire(provider->InterstitialOnAdSuccess);
  EXPECT_TRUE(Await(second, 1));
}

}  // namespace
