// The ad-network provider destroyed while one of its routines or flows waits: nothing resumes
// on the destroyed component (the sanitizer build checks it), and every open flow completes.
#include <gtest/gtest.h>

#include "engine/device/ad_network.h"
#include "tests/services/ads/ad_provider_fixture.h"

namespace ads_test {
namespace {

using engine::AdFormat;
using engine::AdNetworkControl;

class ProviderDestroyedTest : public AdProviderTest {
 protected:
  void DestroyProvider() {
    engine::Destroy(&ads->GetGameObject());
    ads = nullptr;
    Driver().Step();
    EXPECT_EQ(OrviaAdModAd::Instance.Get(), nullptr);
  }
  // Runs on for `seconds`; no exception line may follow.
  void RunOnCleanly(double seconds) {
    const int exceptions = GetLog().CountLevel(engine::LogLevel::Exception);
    Driver().RunFor(seconds, 0.05);
    EXPECT_EQ(GetLog().CountLevel(engine::LogLevel::Exception), exceptions) << GetLog().Dump();
  }
};

TEST_F(ProviderDestroyedTest, WhileItWaitsForTheLoginTheNetworkIsNeverStarted) {
  Driver().RunFor(1);
  DestroyProvider();
  ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
  RunOnCleanly(3);
  EXPECT_EQ(AdNetworkControl::CountCalls("initialize"), 0);
  EXPECT_FALSE(OrviaAdModAd::IsInstall());
}

TEST_F(ProviderDestroyedTest, WhileTheIdleOfferProbesNoPopupOpens) {
  ASSERT_TRUE(SignIn());
  holdProbe = true;
  ASSERT_TRUE(Driver().RunUntil([this] { return ads->isCheckingInternetConnection; }, 40));
  DestroyProvider();
  holdProbe = false;  // the probe answers that the internet is there
  RunOnCleanly(5);
  EXPECT_FALSE(Popup::IsShowing());
  EXPECT_EQ(Popup::instance(), nullptr);
}

TEST_F(ProviderDestroyedTest, WhileARewardedVideoPlaysItsFlowFailsAtOnce) {
  ASSERT_TRUE(SignIn());
  ads->canShowRewardInstertial = false;
  AdNetworkControl::SetPaidTiming(AdNetworkControl::PaidTiming::AfterReward);
  const auto task = RewardedVideo();
  ASSERT_TRUE(Driver().RunUntil([] { return AdNetworkControl::Shown().has_value(); }, 5));
  Driver().RunFor(3);
  DestroyProvider();
  ASSERT_TRUE(task.IsDone());
  EXPECT_FALSE(task.Result().isSuccess);
  EXPECT_FALSE(AdNetworkControl::Shown());
  RunOnCleanly(130);  // the show bound's wait ends on a finished flow
}

TEST_F(ProviderDestroyedTest, WhileARunPollsTheCreditedRewardIsStillDelivered) {
  ASSERT_TRUE(SignIn());
  ads->canShowRewardInstertial = false;
  const auto task = RewardedVideo();  // paid at the open: the run starts with the show
  ASSERT_TRUE(Driver().RunUntil([] { return AdNetworkControl::Shown().has_value(); }, 5));
  Driver().RunFor(1);
  DestroyProvider();
  RunOnCleanly(5);
  ASSERT_TRUE(task.IsDone());
  EXPECT_TRUE(task.Result().isSuccess);
}

TEST_F(ProviderDestroyedTest, AfterARunFoundNothingWhileTheVideoPlaysItsFlowFails) {
  ASSERT_TRUE(SignIn());
  ads->canShowRewardInstertial = false;
  RequireAdNetworkConfirmation();
  AdNetworkControl::SetWatchSeconds(AdFormat::Rewarded, 60);
  const auto task = RewardedVideo();
  Driver().RunFor(25);
  ASSERT_FALSE(task.IsDone()) << "the advertisement still plays";
  // The first polling run is over, and the next signal would be the reward.
  const std::size_t polls = Count("GET /api/v1/user/reward");
  DestroyProvider();
  ASSERT_TRUE(task.IsDone());
  RunOnCleanly(30);
  EXPECT_FALSE(task.Result().isSuccess);
  EXPECT_EQ(Count("GET /api/v1/user/reward"), polls);
}

}  // namespace
}  // namespace ads_test
