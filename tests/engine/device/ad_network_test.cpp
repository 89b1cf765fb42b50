/*
 * Checks the simulated advertisement network: loading, full-screen ads with rewards, banners,
 * native ads and app state changes. AdNetworkControl scripts the outcome in advance (fill, errors,
 * time of payment, closing), and the test driver then moves time forward. Answers and events
 * arrive from the driver's main loop and not inside the call that caused them, so the tests run
 * the loop before they compare the recorded events. The drawn ads are ordinary objects that the
 * driver finds by name.
 */
#include "engine/device/ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/ad_network_banner.h"
#include "engine/device/ad_network_full_screen.h"
#include "engine/device/ad_network_native.h"
#include "engine/device/device_overlay.h"
#include "tests/support/driver/test_driver.h"

namespace {

using namespace engine;
using test_support::TestDriver;

class AdNetworkTest : public ::testing::Test {
 protected:
  // The script is global state, so it is reset on both sides of a test. The destructor's reset
  // runs before the driver member is destroyed.
  AdNetworkTest() { AdNetworkControl::Reset(); }
  ~AdNetworkTest() override { AdNetworkControl::Reset(); }

  // Loads a rewarded advertisement and records every event it raises, in order.
  std::shared_ptr<RewardedAd> LoadRewarded(std::vector<std::string>& events) {
    std::shared_ptr<RewardedAd> loaded;
    RewardedAd::Load("rewarded-1", AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, auto error) {
      EXPECT_FALSE(error);
      loaded = std::move(ad);
    });
    // The load answers after 0.5 s; the limit of 2 s only keeps a missing answer from waiting
    // forever.
    EXPECT_TRUE(driver.RunUntil([&] { return loaded != nullptr; }, 2));
    if (!loaded) return nullptr;
    loaded->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    loaded->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    loaded->OnAdPaid.Add([&](AdValue v) {
      events.push_back("paid " + std::to_string(v.Value) + " " + v.CurrencyCode);
    });
    loaded->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    loaded->OnAdFullScreenContentFailed.Add(
        [&](AdError e) { events.push_back("failed " + e.GetMessage()); });
    return loaded;
  }

  TestDriver driver;
};

TEST_F(AdNetworkTest, LoadsAnswerAfterTheLoadTimeWithTheAdOrAnError) {
  struct Case {
    const char* name;
    std::string unitId;
    bool fill;
    std::optional<LoadAdError> error;
    double answerAfter;
    std::string expected;  // "ad" or the error's message
  };
  const std::vector<Case> cases = {
      {"fill", "inter-1", true, std::nullopt, 0.5, "ad"},
      {"no fill", "inter-1", false, std::nullopt, 0.5, "No fill."},
      {"scripted error", "inter-1", true, LoadAdError{0, "Internal error."}, 0.5,
       "Internal error."},
      {"empty unit id", "", true, std::nullopt, 0, "Invalid request: the ad unit id is empty."},
  };
  for (const Case& c : cases) {
    AdNetworkControl::Reset();
    AdNetworkControl::SetFill(AdFormat::Interstitial, c.fill);
    // An empty optional takes back a scripted error. A scripted error wins over fill: the third
    // row has fill on and still gets its error.
    AdNetworkControl::SetLoadError(AdFormat::Interstitial, c.error);
    std::optional<std::string> answer;
    InterstitialAd::Load(c.unitId, AdRequest{}.AddKeyword("game"),
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e) {
                           // Exactly one of the two arguments is set, so the error is read only
                           // when there is no ad.
                           answer = ad ? "ad" : e->GetMessage();
                           if (ad) {
                             EXPECT_TRUE(ad->CanShowAd());
                           }
                         });
    EXPECT_FALSE(answer) << c.name << ": never inside the call";
    // Stops 0.05 s before the answer is due: at 0.45 s nothing may have come, and 0.1 s later, at
    // 0.55 s, it must be there. For the empty id the due time is 0, and max keeps the result from
    // being negative.
    driver.RunFor(std::max(0.0, c.answerAfter - 0.05));
    if (c.answerAfter > 0) {
      EXPECT_FALSE(answer) << c.name;
    }
    driver.RunFor(0.1);
    EXPECT_EQ(answer, c.expected) << c.name;
  }
  // Reset at the top of the loop also empties the call log, so the first entry belongs to the last
  // row. Its unit id is empty, which leaves the two spaces in a row.
  EXPECT_EQ(AdNetworkControl::Calls().front(), "load interstitial  [game]");
}

TEST_F(AdNetworkTest, ARewardedAdPlaysItsEventsAndPaysBeforeOrAfterTheReward) {
  for (const auto timing :
       {AdNetworkControl::PaidTiming::AtImpression, AdNetworkControl::PaidTiming::AfterReward}) {
    AdNetworkControl::Reset();
    AdNetworkControl::SetPaidTiming(timing);
    std::vector<std::string> events;
    std::vector<VerificationNotice> notices;
    AdNetworkControl::SetVerificationListener(
        [&](const VerificationNotice& n) { notices.push_back(n); });
    auto ad = LoadRewarded(events);
    ASSERT_TRUE(ad);
    // Set after loading and before Show; the user id comes back in the verification notice checked
    // below.
    ad->SetServerSideVerificationOptions({"ads-id-1", "com.orvia.digger"});
    ad->Show([&](Reward r) { events.push_back("reward " + r.Type); });
    // Show uses the ad up at once, before a frame has run.
    EXPECT_FALSE(ad->CanShowAd());
    driver.Step();
    ASSERT_TRUE(AdNetworkControl::Shown());
    EXPECT_FALSE(AdNetworkControl::Shown()->closable);
    EXPECT_NE(driver.Find("TestAdvertisement"), nullptr) << "drawn over the game";
    // Together with the Step above this ends just short of the 15 s of watch time, so no reward
    // may have come yet.
    driver.RunFor(14.9, 0.1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "reward coins"), 0);
    driver.RunFor(0.2);  // the watch time (15 s) has passed; headless, it closes by itself
    driver.Step();
    const std::vector<std::string> atImpression = {"opened", "impression", "paid 12500 USD",
                                                   "reward coins", "closed"};
    const std::vector<std::string> afterReward = {"opened", "impression", "reward coins",
                                                  "paid 12500 USD", "closed"};
    // The two sequences differ only in where the payment stands: a listener must not count on it
    // coming before the reward.
    EXPECT_EQ(events,
              timing == AdNetworkControl::PaidTiming::AtImpression ? atImpression : afterReward);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].options.UserId, "ads-id-1");
    EXPECT_FALSE(AdNetworkControl::Shown());
    // The drawn object is looked for one frame after the close, while Shown() is already empty.
    driver.Step();
    EXPECT_EQ(driver.Find("TestAdvertisement"), nullptr);
  }
}

TEST_F(AdNetworkTest, APlayerWhoClosesEarlyEarnsNothingAndAnAdShowsOnce) {
  // Three seconds is well short of the watch time. The payment still comes, as it belongs to the
  // impression and not to the reward.
  AdNetworkControl::SetPlayerClosesAfter(3);
  std::vector<std::string> events;
  auto ad = LoadRewarded(events);
  ASSERT_TRUE(ad);
  ad->Show([&](Reward) { events.push_back("reward"); });
  // Runs past the full watch time, so a reward that was merely late would be caught as well.
  driver.RunFor(20, 0.25);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 12500 USD", "closed"}));

  // A second Show of the same ad reports a failure event instead of throwing, and gives no reward.
  ad->Show([&](Reward) { events.push_back("reward"); });
  driver.Step();
  EXPECT_EQ(events.back(), "failed The ad has already been shown.");

  // A scripted failure to open, and a destroyed ad that raises nothing more.
  AdNetworkControl::SetShowError(AdFormat::Rewarded, AdError{2, "Show failed."});
  std::vector<std::string> second;
  auto next = LoadRewarded(second);
  next->Show({});
  driver.Step();
  EXPECT_EQ(second, (std::vector<std::string>{"failed Show failed."}));
  // Takes the script back, so the silence of the third ad comes from Destroy alone.
  AdNetworkControl::SetShowError(AdFormat::Rewarded, std::nullopt);
  std::vector<std::string> third;
  auto last = LoadRewarded(third);
  last->Show({});
  // Destroyed before any frame has run, the ad drops even the "opened" event that its Show had set
  // off.
  last->Destroy();
  driver.RunFor(20, 0.25);
  EXPECT_TRUE(third.empty());
}

TEST_F(AdNetworkTest, InAWindowTheAdWaitsForItsCloseButton) {
  AdNetworkControl::SetAutoClose(false);
  std::vector<std::string> events;
  auto ad = LoadRewarded(events);
  ad->Show({});
  // One second more than the watch time: the ad can now be closed but stays up, as closing by
  // itself is switched off. The empty reward callback passed to Show is accepted, though the
  // reward falls due here.
  driver.RunFor(16, 0.25);
  ASSERT_TRUE(AdNetworkControl::Shown());
  EXPECT_TRUE(AdNetworkControl::Shown()->closable);
  EXPECT_EQ(DeviceOverlay::FullScreenShownCount(), 1);
  ASSERT_TRUE(driver.Click("TestAdvertisement/Panel/CloseButton"));
  driver.Step();
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdNetworkTest, ABannerIsAStripAtItsPositionWhileLoadedAndNotHidden) {
  auto banner = std::make_shared<BannerView>("banner-1", AdSize::Banner(), AdPosition::Bottom);
  std::vector<std::string> events;
  banner->OnBannerAdLoaded.Add([&] { events.push_back("loaded"); });
  banner->OnBannerAdLoadFailed.Add([&](LoadAdError e) { events.push_back("failed " + e.message); });
  banner->OnAdPaid.Add([&](AdValue) { events.push_back("paid"); });
  banner->LoadAd(AdRequest{});
  // A little over the 0.5 s that a load takes. The banner then appears and is paid for without a
  // call to Show.
  driver.RunFor(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "paid"}));
  const auto rect = driver.ScreenRect("TestBanner/Panel");
  ASSERT_TRUE(rect);
  // The strip's lower edge lies at y = 0, within one unit, so y is measured upwards from the
  // bottom of the screen.
  EXPECT_NEAR(rect->y, 0, 1);
  // Hiding removes the drawn object but keeps the loaded ad, so Show brings it back without a new
  // load.
  banner->Hide();
  driver.Step();
  EXPECT_EQ(driver.Find("TestBanner"), nullptr);
  banner->Show();
  driver.Step();
  EXPECT_NE(driver.Find("TestBanner"), nullptr);

  AdNetworkControl::SetFill(AdFormat::Banner, false);
  // A failed reload does not fall back on the ad loaded before: the banner counts as not loaded
  // afterwards.
  banner->LoadAd(AdRequest{});
  driver.RunFor(0.6);
  EXPECT_EQ(events.back(), "failed No fill.");
  EXPECT_FALSE(banner->Loaded());
  banner->Destroy();
  driver.Step();
  EXPECT_EQ(driver.Find("TestBanner"), nullptr);
}

TEST_F(AdNetworkTest, NativeAdsAppStateAndInitialisationArriveOnTheMainLoop) {
  auto loader = std::make_shared<AdLoader>("native-1");
  std::shared_ptr<NativeAd> native;
  loader->OnNativeAdLoaded.Add([&](std::shared_ptr<NativeAd> ad) { native = ad; });
  loader->LoadAd(AdRequest{});
  bool ready = false;
  MobileAds::Initialize([&](const InitializationStatus&) { ready = true; });
  std::vector<AppState> states;
  AppStateEventNotifier::AppStateChanged().Add([&](AppState s) { states.push_back(s); });
  // Only queues the change; the handler has heard nothing when the call returns, and gets it while
  // the loop runs.
  AdNetworkControl::SendAppState(AppState::Background);
  EXPECT_TRUE(states.empty());
  driver.RunFor(0.6);
  EXPECT_TRUE(ready);
  ASSERT_TRUE(native);
  EXPECT_FALSE(native->GetIconTexture().Empty());
  auto* icon = GameObject::Create("Icon");
  EXPECT_TRUE(native->RegisterIconImageGameObject(icon));
  driver.Runtime().SetPause(true);  // the window is minimised
  driver.Runtime().SetPause(false);
  driver.Step();
  // The first Background comes from SendAppState; pausing and resuming the runtime add the other
  // two, in that order.
  EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Background,
                                           AppState::Foreground}));
}

}  // namespace
