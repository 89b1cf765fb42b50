// The ad-network provider on the simulated ad SDK against the publisher's stand-in server:
// Init from the account's "adMob" record, showing each format, the banner, paid events, the
// reload check and the app-open advertisement on return to the foreground.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/ad_network.h"
#include "engine/device/analytics_service.h"
#include "services/account/orvia_core.h"
#include "services/account/orvia_debug_console.h"
#include "services/net/orvia_config.h"
#include "tests/services/ads/ad_provider_fixture.h"
#include "tests/support/publisher/publisher_api.h"

namespace ads_test {
namespace {

using engine::AdFormat;
using engine::AdNetworkControl;
using Orvia::SDK::Ads::OrviaBannerPosition;
using Orvia::SDK::Ads::OrviaSupport;
using Orvia::SDK::Ads::RewardAdsPosition;

// Drives the ad provider through the static OrviaSupport calls and reads the outcome from the
// provider's fields, the calls recorded by AdNetworkControl, the log and the requests that reached
// the server. Login comes first in nearly every case, because its answer carries the unit ids Init
// copies and the first loads follow from it. Fill is therefore switched off before sign-in to make
// loads fail, while show errors, player behaviour and pauses are set after it, once an
// advertisement is loaded. Two parameterised suites cover how each full-screen format ends and
// when a return to the foreground opens an advertisement.
TEST_F(AdProviderTest, InitTakesTheUnitIdsAndTimingsOfTheAdMobRecord) {
  // Only two timings differ from the default record, and they differ from each other, so a swap
  // would show: 12 must arrive in maxIdleTime and 7 in minimumAppOpenCountDown. The record has to
  // be on the server before the login that reads it.
  auto adMob = test_support::PublisherApiSettings{}.adMob;
  adMob["rewardedInterstitialWaiting"] = 12;
  adMob["minimumAdCountdown"] = 7;
  server.Api().SetKeyRecord("adMob", adMob);
  ASSERT_TRUE(SignIn());
  EXPECT_TRUE(ads->isInit);
  EXPECT_EQ(ads->bannerId, "banner-stand-in");
  EXPECT_EQ(ads->interId, "interstitial-stand-in");
  EXPECT_EQ(ads->rewardedId, "rewarded-stand-in");
  EXPECT_EQ(ads->nativeId, "native-stand-in");
  EXPECT_EQ(ads->openAppId, "app-open-stand-in");
  EXPECT_EQ(ads->instertialRewardAd, "rewarded-interstitial-stand-in");
  EXPECT_EQ(ads->minimumAppOpenCountDown, 7);
  EXPECT_EQ(ads->maxIdleTime, 12);
  EXPECT_EQ(ads->countDownThreshold, 5);
  EXPECT_TRUE(ads->canShowRewardInstertial);
  EXPECT_EQ(ads->cachedTimeScale, 1);
  EXPECT_EQ(Orvia::SDK::OrviaLoginSupport::adMode(), Orvia::SDK::AdMode::Admob);
  EXPECT_TRUE(Driver().Log().Has("Ads Initialised !!"));
  EXPECT_EQ(OrviaSupport::orviaAds().IsRewardedVideoAvailable(), true);
  // The rewarded advertisement carries the server-side verification options.
  EXPECT_EQ(AdNetworkControl::CountCalls("load rewarded rewarded-stand-in"), 1);

  // A second login: the ids are refreshed and the popup handlers stay subscribed once.
  adMob["rewardedInterstitialWaiting"] = 0;
  adMob["interId"] = "interstitial-2";
  server.Api().SetKeyRecord("adMob", adMob);
  const std::size_t listeners = Popup::OnOpen().Count();
  ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
  EXPECT_EQ(ads->interId, "interstitial-2");
  // A waiting time of 0 switches the rewarded interstitial offer off; the 12 of the first login
  // had switched it on.
  EXPECT_FALSE(ads->canShowRewardInstertial);
  // All three events are compared with the one count taken from OnOpen, so this also requires the
  // same number of handlers on each of them.
  EXPECT_EQ(Popup::OnOpen().Count(), listeners);
  EXPECT_EQ(Popup::OnClose().Count(), listeners);
  EXPECT_EQ(Popup::OnGetReward().Count(), listeners);
}

TEST_F(AdProviderTest, WithoutAnAdMobRecordAdsStayOffAndNothingLoads) {
  server.Api().SetKeyRecord("adMob", nullptr);
  // The login itself succeeds: a null adMob record stops the ads, not the player's sign-in.
  ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
  // Twelve seconds span two periods of the five-second reload check, so a check that wrongly ran
  // would leave a load in the call record.
  Driver().RunFor(12, 0.1);
  EXPECT_FALSE(ads->isInit);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Exception,
                           "OrviaAdModAd.Init: the account has no adMob record"),
            1);
  EXPECT_EQ(AdNetworkControl::CountCalls("load"), 0);
  // Init without any account record at all is logged the same way and throws nothing.
  Orvia::SDK::OrviaLoginSupport::Reset();
  ads->Init();
  EXPECT_EQ(GetLog().CountContaining("there is no signed-in account record"), 1);
}

TEST_F(AdProviderTest, ShowingWithNothingReadyFailsAtOnceWithItsLine) {
  for (int f = 0; f < engine::kAdFormatCount; ++f) AdNetworkControl::SetFill(AdFormat(f), false);
  ASSERT_FALSE(SignIn(3));
  // The provider must be installed for the failures below to be its own; with none installed the
  // null provider answers, and it reports success.
  ASSERT_TRUE(OrviaAdModAd::IsInstall());

  auto interstitial = OrviaSupport::ShowInterstitialAdAsync("");
  // A single step is enough, because nothing is waited for when no advertisement is loaded.
  Driver().Step();
  ASSERT_TRUE(interstitial.IsDone());
  EXPECT_FALSE(interstitial.Result());
  EXPECT_TRUE(GetLog().Has("Intersititial ad not ready!!"));

  auto rewarded =
      OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition::Normal, "doubleRewardCD", "");
  EXPECT_FALSE(Await(rewarded, 2).isSuccess);
  EXPECT_TRUE(GetLog().Has("Rewarded ad not ready"));
  auto rewardedInterstitial = OrviaSupport::ShowRewardIntersitialAsync();
  EXPECT_FALSE(Await(rewardedInterstitial, 2).isSuccess);
  OrviaSupport::ShowOpenAppAd();
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, "App open ad is not ready yet."), 1);
  // A flag left set by a failed show would matter later: an open interstitial flag keeps the
  // app-open advertisement from showing on return.
  EXPECT_FALSE(ads->onInstertialAdOpened || ads->onRewardAdOpened ||
               ads->onInstertialRewardAdOpened || ads->onAppOpenAdOpened);
  EXPECT_EQ(Count("GET /api/v1/user/reward"), 0u);
}

// One format closed by the player or failing to open: its flags, the time scale put back to
// the value of the show, and the flow's outcome.
struct EndCase {
  const char* name;
  AdFormat format;
  // The advertisement loads normally and the error comes when it is shown, unlike the tests that
  // switch the fill off.
  bool failToOpen;
  std::optional<bool> outcome;  // the flow's result; none for the app-open advertisement
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct, so it has to stay in the namespace of EndCase.
void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

class AdEndTest : public AdProviderTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AdEndTest, FlagsTimeScaleAndCallback) {
  const EndCase c = GetParam();
  ASSERT_TRUE(SignIn());
  // Set after the sign-in, so the load has succeeded and only the opening fails.
  if (c.failToOpen) AdNetworkControl::SetShowError(c.format, engine::AdError{4, "Cannot open."});
  // Closed without a reward: the player leaves early, and the rewarded video pays only with
  // the reward, so it signals nothing before its close.
  AdNetworkControl::SetPlayerClosesAfter(1);
  AdNetworkControl::SetPaidTiming(AdNetworkControl::PaidTiming::AfterReward);
  // Half speed differs from both the normal 1 and the paused 0, so a time scale put back to either
  // of those would be caught.
  engine::Time::SetTimeScale(0.5);

  // The formats return different task types and the app-open show returns none, so at most one of
  // these is filled, and only that one is awaited at the end.
  std::optional<engine::Task<bool>> interstitial;
  std::optional<engine::Task<Orvia::SDK::Ads::OrviaResutlAds>> rewarded;
  switch (c.format) {
    case AdFormat::Interstitial:
      interstitial = OrviaSupport::ShowInterstitialAdAsync("");
      break;
    case AdFormat::Rewarded:
      rewarded =
          OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition::Normal, "doubleRewardCD", "");
      break;
    case AdFormat::RewardedInterstitial:
      rewarded = OrviaSupport::ShowRewardIntersitialAsync();
      break;
    default:
      OrviaSupport::ShowOpenAppAd();
      break;
  }
  // The show remembers the time scale it finds, so the pause may start only once the advertisement
  // is up; a 0 set earlier would be remembered in place of 0.5.
  if (!c.failToOpen) {
    // The game pauses while the advertisement is up; the show's value comes back.
    ASSERT_TRUE(Driver().RunUntil([] { return AdNetworkControl::Shown().has_value(); }, 2));
    engine::Time::SetTimeScale(0);
  }
  // Longer than the one second after which the player closes, so the close and its handlers have
  // run before the checks.
  Driver().RunFor(2);
  EXPECT_EQ(ads->cachedTimeScale, 0.5);

  EXPECT_EQ(engine::Time::TimeScale(), 0.5);
  EXPECT_FALSE(AdNetworkControl::Shown());
  const bool opened = ads->onInstertialAdOpened || ads->onRewardAdOpened ||
                      ads->onInstertialRewardAdOpened || ads->onAppOpenAdOpened;
  EXPECT_FALSE(opened);
  // Indexed by the numeric value of AdFormat, with slot 0 for a format that has no closing flag
  // here. Rewarded, for example, must have the value 2 to reach closingRewardAd; reordering the
  // enum means reordering this table.
  const bool closing[] = {false, ads->closingInstertialAd, ads->closingRewardAd,
                          ads->closingInstertialRewardAd, ads->closingOpenAppAd};
  EXPECT_TRUE(closing[static_cast<int>(c.format)]) << "spent, due for reloading";
  // Reading the outcome without a check relies on the table of cases: only the two app-open rows
  // leave it empty, and they fill neither task.
  if (interstitial) {
    EXPECT_EQ(Await(*interstitial, 1), *c.outcome);
  }
  if (rewarded) {
    EXPECT_EQ(Await(*rewarded, 30).isSuccess, *c.outcome);
  }
}

// Each format appears once closed and once failing to open. An interstitial succeeds by having
// been shown and closed, whereas a rewarded video closed after one second has earned nothing and
// fails.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdEndTest,
    ::testing::Values(
        EndCase{"interstitial closed", AdFormat::Interstitial, false, true},
        EndCase{"interstitial failed", AdFormat::Interstitial, true, false},
        EndCase{"rewarded closed early", AdFormat::Rewarded, false, false},
        EndCase{"rewarded failed", AdFormat::Rewarded, true, false},
        // Closing signals success; the server credits it.
        EndCase{"rewarded interstitial closed", AdFormat::RewardedInterstitial, false, true},
        EndCase{"rewarded interstitial failed", AdFormat::RewardedInterstitial, true, false},
        EndCase{"app open closed", AdFormat::AppOpen, false, std::nullopt},
        EndCase{"app open failed", AdFormat::AppOpen, true, std::nullopt}));

TEST_F(AdProviderTest, ARewardedVideoClosedWithoutARewardFailsRightAfterTheClose) {
  ASSERT_TRUE(SignIn());
  AdNetworkControl::SetPaidTiming(AdNetworkControl::PaidTiming::AfterReward);
  AdNetworkControl::SetPlayerClosesAfter(2);
  const auto task =
      OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition::Normal, "doubleRewardCD", "");
  const double took = SecondsUntil([&] { return task.IsDone(); }, 10);
  // The player closes after 2 seconds, so the flow may not end earlier, and the 0.2 seconds of
  // slack leave no room for a further wait after the close. A close without a reward also sends
  // the server no reward request.
  EXPECT_GT(took, 2);
  EXPECT_LT(took, 2.2);
  EXPECT_FALSE(task.Result().isSuccess);
  EXPECT_EQ(Count("GET /api/v1/user/reward"), 0u);
}

TEST_F(AdProviderTest, PaidEventsLogRevenueForTheRewardedFormatsAndLinesForTheOthers) {
  ASSERT_TRUE(SignIn());
  AdNetworkControl::SetWatchSeconds(AdFormat::Interstitial, 1);
  AdNetworkControl::SetWatchSeconds(AdFormat::Rewarded, 1);
  AdNetworkControl::SetWatchSeconds(AdFormat::RewardedInterstitial, 1);
  EXPECT_TRUE(Await(OrviaSupport::ShowInterstitialAdAsync("")));
  EXPECT_TRUE(
      Await(OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition::Normal, "doubleRewardCD", ""))
          .isSuccess);
  EXPECT_TRUE(Await(OrviaSupport::ShowRewardIntersitialAsync()).isSuccess);
  OrviaSupport::ShowBanner(OrviaBannerPosition::BOTTOM, "Banner");
  Driver().RunFor(5, 0.1);

  std::vector<std::string> types;
  // The assertions on name and size come before the indexing and leave the test at the first event
  // that does not fit.
  for (const auto& event : engine::AnalyticsService::Sent()) {
    ASSERT_EQ(event.name, "ad_revenue");
    ASSERT_EQ(event.parameters.size(), 4u);
    // The paid amount arrives in millionths of the currency: 12500 / 1e6 = 0.0125. The log lines
    // checked below keep the raw 12500.
    EXPECT_DOUBLE_EQ(std::get<double>(event.parameters[0].value), 12500 / 1e6);
    EXPECT_EQ(std::get<std::string>(event.parameters[1].value), "USD");
    EXPECT_EQ(std::get<std::string>(event.parameters[2].value), "AdMob");
    types.push_back(std::get<std::string>(event.parameters[3].value));
  }
  // The order is that of the shows. The interstitial and the banner were paid too, but they appear
  // only in the log.
  EXPECT_EQ(types, (std::vector<std::string>{"rewarded_ad", "rewarded_interstitial_ad"}));
  EXPECT_TRUE(GetLog().Has("Interstitial ad paid 12500 USD."));
  EXPECT_TRUE(GetLog().Has("Banner view paid 12500 USD."));
  EXPECT_TRUE(GetLog().Has("Rewarded interstitial ad rewarded the user. Type: coins, amount: 1."));
}

TEST_F(AdProviderTest, TheBannerLoadsIsRecreatedAtTheFirstPositionThenShownAndHidden) {
  ASSERT_TRUE(SignIn());
  OrviaSupport::ShowBanner(OrviaBannerPosition::BOTTOM, "Banner");
  Driver().RunFor(1);
  EXPECT_TRUE(OrviaSupport::IsLoadBanner());
  EXPECT_TRUE(OrviaSupport::IsBannerDisplay());
  // The first show leaves the recorded position at enum value 0 although BOTTOM was asked for; the
  // second show records BOTTOM and creates the banner anew.
  EXPECT_EQ(OrviaAdModAd::bannerPosition(), static_cast<OrviaBannerPosition>(0));
  const auto rect = Driver().ScreenRect("TestBanner/Panel");
  ASSERT_TRUE(rect);
  EXPECT_NEAR(rect->y, 0, 1) << "at the bottom";

  OrviaSupport::ShowBanner(OrviaBannerPosition::BOTTOM, "Banner");  // re-created once
  EXPECT_TRUE(GetLog().Has("Destroying banner Ad"));
  EXPECT_EQ(OrviaAdModAd::bannerPosition(), OrviaBannerPosition::BOTTOM);
  Driver().RunFor(1);
  OrviaSupport::ShowBanner(OrviaBannerPosition::BOTTOM, "Banner");  // shown
  // One creation for the first show and one for the second; the third show reuses the banner.
  EXPECT_EQ(AdNetworkControl::CountCalls("banner create"), 2);
  OrviaSupport::HideBanner();
  EXPECT_FALSE(OrviaSupport::IsBannerDisplay());
  // The display flag drops at once, but the banner object is looked for only after a step.
  Driver().Step();
  EXPECT_EQ(Driver().Find("TestBanner"), nullptr);

  // After a failed load the next show loads again.
  AdNetworkControl::SetFill(AdFormat::Banner, false);
  OrviaSupport::ShowBanner(OrviaBannerPosition::TOP, "Banner");
  Driver().RunFor(1);
  EXPECT_FALSE(OrviaSupport::IsLoadBanner());
  EXPECT_TRUE(GetLog().HasContaining("Banner view failed to load an ad with error : "));
  AdNetworkControl::SetFill(AdFormat::Banner, true);
  OrviaSupport::ShowBanner(OrviaBannerPosition::TOP, "Banner");
  Driver().RunFor(1);
  EXPECT_TRUE(OrviaSupport::IsLoadBanner());
  // Two creations from before the hide, one for the load that failed and one for the retry.
  EXPECT_EQ(AdNetworkControl::CountCalls("banner create"), 4);
}

TEST_F(AdProviderTest, TheReloadCheckRunsEveryFiveSecondsOfUnscaledTimeAndRetriesAFailedLoad) {
  AdNetworkControl::SetFill(AdFormat::Interstitial, false);
  ASSERT_FALSE(SignIn(1));
  engine::Time::SetTimeScale(0);  // unscaled time: a paused game does not stop it
  const auto loads = [] { return AdNetworkControl::CountCalls("load interstitial"); };
  int seen = loads();
  // This wait only lines the test up with a check, since an unknown part of the period has passed
  // since sign-in. The next wait then measures one whole period, from load to load.
  ASSERT_GT(SecondsUntil([&] { return loads() > seen; }, 6), 0);
  seen = loads();
  EXPECT_NEAR(SecondsUntil([&] { return loads() > seen; }, 6), 5, 0.05) << "a failed load again";
  EXPECT_TRUE(GetLog().HasContaining("Interstitial ad failed to load"));
  AdNetworkControl::SetFill(AdFormat::Interstitial, true);
  Driver().RunFor(6);
  EXPECT_NE(ads->interstitialAd, nullptr);
  // Loaded formats are not asked again.
  EXPECT_EQ(AdNetworkControl::CountCalls("load rewarded "), 1);
  // An empty unit id is the SDK's ordinary load error: the cadence goes on.
  ads->interstitialAd = nullptr;
  // With no advertisement held, the format is due again at the next check, now with an empty id.
  ads->interId = "";
  // The last check was about one second ago, so the next ones fall after about 4 and 9 seconds:
  // two within 10.1.
  Driver().RunFor(10.1);
  // The two spaces enclose the place of the unit id, so only loads with the empty id are counted.
  EXPECT_EQ(AdNetworkControl::CountCalls("load interstitial  "), 2);
  EXPECT_EQ(GetLog().CountContaining("Invalid request: the ad unit id is empty."), 2);
}

TEST_F(AdProviderTest, ALoadSlowerThanTheReloadPeriodIsStartedOnce) {
  ASSERT_TRUE(SignIn());
  AdNetworkControl::SetLoadSeconds(6);  // the answer comes after the next check
  ads->interstitialAd->Destroy();
  ads->interstitialAd = nullptr;
  Driver().RunFor(17, 0.1);  // three checks, one load in flight and answered
  ASSERT_NE(ads->interstitialAd, nullptr);
  // One load from sign-in and one from here. The first check starts it, the second finds it in
  // flight five seconds later, and the third finds the advertisement loaded.
  EXPECT_EQ(AdNetworkControl::CountCalls("load interstitial"), 2);
  EXPECT_TRUE(ads->interstitialAd->CanShowAd());
}

TEST_F(AdProviderTest, OnceTheProviderIsGoneRewardedFlowsFailWithoutAServerRequest) {
  ASSERT_TRUE(SignIn());
  engine::Destroy(&ads->GetGameObject());
  Driver().Step();
  // Drops the sign-in traffic, so the count of zero below covers only the flows that follow.
  server.Requests().Clear();
  EXPECT_FALSE(OrviaSupport::IsRewardedVideoAvailable());
  EXPECT_FALSE(
      Await(OrviaSupport::ShowVideoRewardAsync(RewardAdsPosition::Shop, "shopGemRewardCD", ""))
          .isSuccess);
  EXPECT_FALSE(Await(OrviaSupport::ShowRewardIntersitialAsync()).isSuccess);
  EXPECT_FALSE(Await(OrviaSupport::ShowInterstitialAdAsync("")));
  EXPECT_EQ(server.Requests().All().size(), 0u);
  // One line for each of the three flows; asking whether a video is available logs none.
  EXPECT_EQ(GetLog().CountContaining("The ad provider is gone"), 3);
  // Before any provider is installed the null provider answers, as at start-up.
  OrviaSupport::SetOrviaAds(nullptr);
  // The same call that failed with a destroyed provider succeeds with none installed, so the two
  // states must be kept apart.
  EXPECT_TRUE(Await(OrviaSupport::ShowRewardIntersitialAsync()).isSuccess);
}

// Leaves the app for `seconds`, then comes back.
struct AwayCase {
  const char* name;
  double seconds;
  bool signedIn;
  bool interstitialOpen;
  bool popupOpen;
  bool shown;
};

void PrintTo(const AwayCase& c, std::ostream* out) {
  *out << c.name;
}

class AppOpenOnReturnTest : public AdProviderTest,
                            public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AppOpenOnReturnTest, ShowsOnlyAfterTheMinimumTimeAway) {
  const AwayCase c = GetParam();
  ASSERT_TRUE(SignIn());
  // Only the flag is set and no interstitial is really up, so whatever Shown reports later can
  // only be the app-open advertisement.
  if (c.interstitialOpen) ads->onInstertialAdOpened = true;
  if (c.popupOpen) {
    // The provider hears of the popup through the handlers it subscribed during Init, which is why
    // sign-in has to come first.
    Popup::Open();
    ASSERT_TRUE(ads->isPopupRewardInterstitialOpen);
  }
  if (!c.signedIn) {
    // Just the next login is refused. It ends the signed-in state while the provider stays
    // initialised, so the login check alone decides this case.
    server.Switches().ForceStatus("POST /api/v1/user/login", 500, 1);
    Login();
    ASSERT_FALSE(OrviaSupport::IsLoggeds());
  }
  AdNetworkControl::SendAppState(engine::AppState::Background);
  Driver().RunFor(c.seconds, 0.1);
  // Read just before the return, so a later value can only come from handling the foreground
  // event.
  const auto stamp = ads->minimizedAppTime;
  AdNetworkControl::SendAppState(engine::AppState::Foreground);
  Driver().Step();
  Driver().Step();
  EXPECT_EQ(AdNetworkControl::Shown().has_value(), c.shown);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Info, "App State changed to : Foreground"), 1);
  if (!c.shown) {
    EXPECT_GT(ads->minimizedAppTime, stamp) << "the stamp is renewed";
  }
}

// The first two rows bracket the minimum time away: 3 seconds is too short and 6 is enough. The
// others keep the 6 seconds and change one condition each, so that condition is what holds the
// advertisement back.
INSTANTIATE_TEST_SUITE_P(Cases, AppOpenOnReturnTest,
                         ::testing::Values(AwayCase{"away 3 s", 3, true, false, false, false},
                                           AwayCase{"away 6 s", 6, true, false, false, true},
                                           AwayCase{"interstitial open", 6, true, true, false,
                                                    false},
                                           AwayCase{"not signed in", 6, false, false, false, false},
                                           AwayCase{"popup open", 6, true, false, true, false}));

TEST_F(AdProviderTest, InDebugModeBothHooksShareOneDebugConsole) {
  EXPECT_EQ(Orvia::SDK::OrviaDebugConsole::instance(), nullptr) << "debug mode is off";
  Orvia::SDK::OrviaConfig::Instance().isDebugMode = true;
  // Both hooks run while debug mode is on, and each could create a console; the count below proves
  // that the second finds the first one's.
  Orvia::SDK::OrviaCore::InitializeOnLoad();
  OrviaAdModAd::InitializeOnLoad();
  Orvia::SDK::OrviaConfig::Instance().isDebugMode = false;  // only the hooks saw it on
  Driver().Step();
  int consoles = 0;
  Driver().Runtime().ForEachObject([&](engine::GameObject& object) {
    if (object.GetComponent<Orvia::SDK::OrviaDebugConsole>()) ++consoles;
  });
  EXPECT_EQ(consoles, 1);
  engine::Log::Info("a line for the console");
  // The console receives log lines as they are written and puts the level in front, so the newest
  // entry is the line just logged.
  EXPECT_EQ(Orvia::SDK::OrviaDebugConsole::instance()->lines().back(),
            "info: a line for the console");
}

}  // namespace
}  // namespace ads_test
