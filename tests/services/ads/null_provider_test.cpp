// The null provider, the facade's provider until an ad network registers, and the ad
// result's text form.
#include <gtest/gtest.h>

#include "services/ads/orvia_ads_null.h"
#include "services/facade/orvia_support.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Orvia::SDK::Ads::OrviaAdsNull;
using Orvia::SDK::Ads::OrviaBannerPosition;
using Orvia::SDK::Ads::OrviaResutlAds;
using Orvia::SDK::Ads::OrviaReward;
using Orvia::SDK::Ads::OrviaSupport;
using Orvia::SDK::Ads::RewardAdsPosition;

// Exercises the provider that answers while no ad network is registered, first through the facade
// and then on an object of its own. The three show calls return tasks that are already complete,
// so their results are read without stepping the driver, whose log serves the last checks. The
// second test fixes the text form of a result with and without a reward.
TEST(OrviaAdsNull, EveryAdSucceedsAtOnceWithoutAnyRequest) {
  test_support::TestDriver driver;
  // The facade's provider is static and outlives a test, so it is cleared here in case an earlier
  // test set one.
  OrviaSupport::SetOrviaAds(nullptr);

  // Through the facade, before any provider has registered.
  EXPECT_FALSE(OrviaSupport::IsRewardedVideoAvailable());
  const auto rewarded =
      OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition::Shop, "shopGemRewardCD", "Shop");
  ASSERT_TRUE(rewarded.IsDone());
  EXPECT_TRUE(rewarded.Result().isSuccess);
  // Success does not imply a reward: the pointer is null here, so a caller has to test it before
  // reading it.
  EXPECT_FALSE(rewarded.Result().reward);
  const auto interstitial = OrviaSupport::ShowInterstitialAdAsync("");
  ASSERT_TRUE(interstitial.IsDone());
  EXPECT_TRUE(interstitial.Result());
  const auto rewardedInterstitial = OrviaSupport::ShowRewardIntersitialAsync();
  ASSERT_TRUE(rewardedInterstitial.IsDone());
  EXPECT_TRUE(rewardedInterstitial.Result().isSuccess);

  OrviaAdsNull ads;
  ads.ShowBanner(OrviaBannerPosition::TOP, "Banner");
  EXPECT_FALSE(ads.IsLoadBanner());
  // ShowBanner left this flag false. Setting it by hand does not make the banner count as
  // displayed either.
  ads.SetIsLoadBanner(true);
  EXPECT_TRUE(ads.IsLoadBanner());
  EXPECT_FALSE(ads.IsBannerDisplay());

  // The open-app advertisement is not supported: one error line, nothing raised.
  OrviaSupport::ShowOpenAppAd();
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(driver.Log().HasContaining("ShowOpenAppAD is not implemented"));
}

TEST(OrviaResutlAds, TextFormShowsTheFlagAndTheReward) {
  EXPECT_EQ(OrviaResutlAds::CreateResultFail().ToString(),
            "AdResult { isSuccess = False, rewards = [null] }");
  auto success = OrviaResutlAds::CreateResultSuccess();
  // The record has no isReceived member, so the text below shows False for it.
  success.reward = std::make_shared<OrviaReward>(
      nlohmann::ordered_json{{"id", "r1"}, {"amount", 5}, {"user", "u1"}});
  EXPECT_EQ(success.ToString(),
            "AdResult { isSuccess = True, rewards = [AdReward { id = r1, amount = 5, "
            "isReceived = False, user = u1 }] }");
}

}  // namespace
