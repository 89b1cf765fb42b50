#pragma once
// Fixture of the ad-network provider's tests: the publisher's stand-in server, a probe page
// that answers, the simulated ad SDK reset to its asset's behaviour, and the provider
// created by its load-time hook. SignIn logs in and runs until the SDK has initialised and
// every full-screen format has loaded.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/time.h"
#include "engine/device/ad_network.h"
#include "engine/device/analytics_service.h"
#include "services/account/orvia_login_support.h"
#include "services/ads/ads_reward_count_down_popup.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/analytics/orvia_fire_base_init.h"
#include "services/facade/orvia_support.h"
#include "tests/services/net/client_fixture.h"
#include "tests/support/loopback/loopback_server.h"

namespace ads_test {

// The rewarded video of the game-over double claim.
inline engine::Task<Orvia::SDK::Ads::OrviaResutlAds> RewardedVideo() {
  return Orvia::SDK::Ads::OrviaSupport::ShowVideoRewardAsync(
      Orvia::SDK::Ads::RewardAdsPosition::Normal, "doubleRewardCD", "");
}

class AdProviderTest : public client_test::ClientTest {
 protected:
  using OrviaAdModAd = Orvia::SDK::Ads::OrviaAdModAd;
  using Popup = Orvia::SDK::Ads::AdsRewardCountDownPopup;

  void SetUp() override {
    ClientTest::SetUp();
    page.Handle("GET", "/ok", [this](const test_support::LoopbackRequest&) {
      // A held probe answers once the test lets it go, however many frames that takes.
      while (holdProbe) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      test_support::LoopbackAnswer answer;
      answer.status = internet ? 204 : 503;
      return answer;
    });
    client_test::PointAt(server.Url(), page.Url("/ok"));
    Driver().Host().GetGraphics().SetDrawingEnabled(false);  // rects and clicks need no pixels
    OrviaAdModAd::InitializeOnLoad();
    ads = OrviaAdModAd::Instance.Get();
    ASSERT_NE(ads, nullptr);
  }
  void TearDown() override {
    holdProbe = false;
    ClientTest::TearDown();
  }
  // Logs in, then runs until the SDK is ready and every full-screen format has loaded (or
  // `limit` seconds passed).
  bool SignIn(double limit = 10) {
    if (!Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess) return false;
    return Driver().RunUntil(
        [this] {
          return OrviaAdModAd::IsInstall() && ads->interstitialAd && ads->rewardedAd &&
                 ads->appOpenAd && ads->_rewardedInterstitialAd;
        },
        limit);
  }
  // The server credits a reward only once the ad network has confirmed it, as it does live;
  // the simulated network confirms when its advertisement earns the reward.
  void RequireAdNetworkConfirmation() {
    server.Api().SetRewardNeedsAdNetworkConfirmation(true);
    engine::AdNetworkControl::SetVerificationListener(
        [api = &server.Api()](const engine::VerificationNotice& notice) {
          api->ConfirmAdReward(notice.options.UserId);
        });
  }
  // Steps at `fps` frames a second until `done` holds; the seconds it took, or -1.
  double SecondsUntil(const std::function<bool()>& done, double limit, double fps = 60) {
    const double start = engine::Time::RealtimeSinceStartup();
    if (!Driver().RunUntil(done, limit, 1.0 / fps)) return -1;
    return engine::Time::RealtimeSinceStartup() - start;
  }

  test_support::LoopbackServer page;
  std::atomic<bool> internet{true};
  std::atomic<bool> holdProbe{false};
  OrviaAdModAd* ads = nullptr;
};

}  // namespace ads_test
