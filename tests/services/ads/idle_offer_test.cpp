// The idle rewarded interstitial: the countdown's timing, what resets it, the whole flow
// against the stand-in server with the countdown popup, and the faults of a broken step or a
// popup that goes away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "tests/services/ads/ad_provider_fixture.h"
#include "tests/support/publisher/publisher_api.h"

namespace ads_test {
namespace {

using engine::AdNetworkControl;
using Orvia::SDK::Ads::OrviaSupport;

class IdleOfferTest : public AdProviderTest {
 protected:
  // Signs in, then counts from a fresh reset; the hooks note what they see.
  void Begin() {
    ASSERT_TRUE(SignIn());
    OrviaSupport::RegisterORewardInterstitialAdEvent(
        [this] { hooks.push_back("popup shown"); }, [this] { hooks.push_back("popup closed"); },
        [this] { hooks.push_back("showing ad"); },
        [this](bool success) { hooks.push_back(success ? "reward true" : "reward false"); });
    ads->currentRemainingIdleTimeUnitlAdOpen = ads->maxIdleTime;
  }
  bool PopupOpen() const { return ads->isPopupRewardInterstitialOpen; }

  std::vector<std::string> hooks;
};

TEST_F(IdleOfferTest, TheProbeStartsAfterTheIdleTimeLessTheThresholdAtSixtyAndTwentyFiveFps) {
  Begin();
  // maxIdleTime 30 and countDownThreshold 5 from the account: 24 s of frames at 60 fps.
  EXPECT_NEAR(SecondsUntil([this] { return PopupOpen(); }, 40, 60), 24, 0.3);
  EXPECT_EQ(hooks, std::vector<std::string>{"popup shown"});
  Popup::instance()->_closeButton->Click();
  Driver().Step();
  EXPECT_FALSE(PopupOpen());
  EXPECT_NEAR(ads->currentRemainingIdleTimeUnitlAdOpen, 30, 0.05);
  // At 25 fps each frame counts only 0.02 s: twice as long.
  EXPECT_NEAR(SecondsUntil([this] { return PopupOpen(); }, 80, 25), 48, 0.5);
}

TEST_F(IdleOfferTest, AHeldPointerKeepsTheIdleTimeFullUnlessThePopupIsOpen) {
  Begin();
  Driver().PointerDown({100, 100});
  Driver().RunFor(40, 0.1);
  EXPECT_EQ(ads->currentRemainingIdleTimeUnitlAdOpen, 30);
  EXPECT_FALSE(PopupOpen());
  Driver().PointerUp({100, 100});
  ASSERT_GT(SecondsUntil([this] { return PopupOpen(); }, 40), 0);
  const float left = ads->currentRemainingIdleTimeUnitlAdOpen;
  Driver().PointerDown({100, 100});
  Driver().RunFor(1);
  EXPECT_LT(ads->currentRemainingIdleTimeUnitlAdOpen, left) << "the popup counts on";
  Driver().PointerUp({100, 100});
}

// An app-state report, then some time in that state, with or without the popup open.
struct AppStateCase {
  const char* name;
  bool popupOpen;
  engine::AppState state;
  double seconds;  // spent in that state after the report
  bool full;       // the idle time left is back at maxIdleTime; else it stands where it was
};

void PrintTo(const AppStateCase& c, std::ostream* out) {
  *out << c.name;
}

class IdleAppStateTest : public IdleOfferTest,
                         public ::testing::WithParamInterface<AppStateCase> {};

TEST_P(IdleAppStateTest, ResetsTheIdleTimeOnlyWithoutThePopupAndCountsNothingInTheBackground) {
  const AppStateCase c = GetParam();
  Begin();
  if (c.popupOpen) {
    ASSERT_GT(SecondsUntil([this] { return PopupOpen(); }, 40), 0);
  } else {
    Driver().RunFor(10);
  }
  const float left = ads->currentRemainingIdleTimeUnitlAdOpen;
  ASSERT_LT(left, 25);
  // Back too soon for an app-open advertisement, which would reset the idle time itself.
  ads->minimizedAppTime = engine::Time::LocalNow();
  AdNetworkControl::SendAppState(c.state);
  Driver().Step();
  Driver().RunFor(c.seconds);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Info,
                           std::string("App State changed to : ") + engine::ToString(c.state)),
            1);
  EXPECT_NEAR(ads->currentRemainingIdleTimeUnitlAdOpen, c.full ? ads->maxIdleTime : left, 0.05);
  EXPECT_EQ(PopupOpen(), c.popupOpen);
  EXPECT_FALSE(AdNetworkControl::Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleAppStateTest,
    ::testing::Values(
        AppStateCase{"BackgroundWithoutThePopup", false, engine::AppState::Background, 40, true},
        AppStateCase{"BackgroundWithThePopup", true, engine::AppState::Background, 3, false},
        AppStateCase{"ForegroundWithoutThePopup", false, engine::AppState::Foreground, 0, true},
        AppStateCase{"ForegroundWithThePopup", true, engine::AppState::Foreground, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleOfferTest, AnIdleTimeOfZeroNeverOffers) {
  auto adMob = test_support::PublisherApiSettings{}.adMob;
  adMob["rewardedInterstitialWaiting"] = 0;
  server.Api().SetKeyRecord("adMob", adMob);
  Begin();
  Driver().RunFor(60, 0.1);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Popup::instance(), nullptr);
  EXPECT_TRUE(hooks.empty());
}

TEST_F(IdleOfferTest, TheWholeOfferAgainstTheServerCreditsGemsAndCountsAgain) {
  Begin();
  const int money = Orvia::SDK::OrviaLoginSupport::User()->Money();
  ASSERT_GT(SecondsUntil([this] { return PopupOpen(); }, 40), 0);
  EXPECT_NEAR(Popup::CountDownTime(), 6, 0.05);
  Driver().Step();
  EXPECT_EQ(Popup::instance()->_countDownText->Text(), "6");
  // The countdown runs down to 0 and the rewarded interstitial is requested.
  ASSERT_GT(SecondsUntil([] { return AdNetworkControl::Shown().has_value(); }, 10), 5.5);
  EXPECT_EQ(hooks, (std::vector<std::string>{"popup shown", "showing ad", "popup closed"}));
  const auto announced = server.Requests().For("PUT /api/v1/user/type-ads");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(nlohmann::ordered_json::parse(announced[0].body),
            nlohmann::ordered_json({{"typeAds", 2}}));
  EXPECT_EQ(AdNetworkControl::Shown()->format, engine::AdFormat::RewardedInterstitial);
  // The advertisement plays (15 s), closes, the server credits the reward and money is
  // refreshed.
  ASSERT_TRUE(Driver().RunUntil([this] { return hooks.back() == "reward true"; }, 30));
  EXPECT_GE(Count("GET /api/v1/user/reward"), 1u);
  EXPECT_GE(Count("GET /api/v1/user/money"), 1u);
  EXPECT_EQ(Orvia::SDK::OrviaLoginSupport::User()->Money(), money + 5);
  // Counting started again from the full idle time when the advertisement closed.
  const float left = ads->currentRemainingIdleTimeUnitlAdOpen;
  EXPECT_GT(left, 26);
  EXPECT_LT(left, 30);
  Driver().RunFor(1);
  EXPECT_NEAR(ads->currentRemainingIdleTimeUnitlAdOpen, left - 1, 0.05);
  EXPECT_FALSE(ads->isCheckingInternetConnection);
}

TEST_F(IdleOfferTest, AFailedProbeShowsNoPopupAndCountsAFullStretchAgain) {
  Begin();
  internet = false;
  Driver().RunFor(25, 0.02);
  EXPECT_FALSE(PopupOpen());
  EXPECT_FALSE(ads->isCheckingInternetConnection);
  EXPECT_GT(ads->currentRemainingIdleTimeUnitlAdOpen, 28);
}

TEST_F(IdleOfferTest, APopupDestroyedWhileShownIsAFailedProbeAndTheOfferComesBack) {
  Begin();
  ASSERT_GT(SecondsUntil([this] { return PopupOpen(); }, 40), 0);
  engine::Destroy(&Popup::instance()->GetGameObject());
  Driver().RunFor(0.2);
  EXPECT_FALSE(ads->isCheckingInternetConnection);
  EXPECT_FALSE(PopupOpen());
  EXPECT_NEAR(ads->currentRemainingIdleTimeUnitlAdOpen, 29.8, 0.1);
  // A new popup is made for the next offer.
  EXPECT_GT(SecondsUntil([this] { return PopupOpen(); }, 40), 0);
  EXPECT_NE(Popup::instance(), nullptr);
}

TEST_F(IdleOfferTest, AnErrorInOneIdleStepIsLoggedAndTheLoopGoesOn) {
  Begin();
  // A popup listener that throws while the popup opens breaks that idle step.
  const int handle = Popup::OnOpen().Add([] { throw std::runtime_error("broken listener"); });
  ASSERT_GT(SecondsUntil([this] { return GetLog().HasContaining("broken listener"); }, 40), 0);
  Popup::OnOpen().Remove(handle);
  EXPECT_FALSE(ads->isCheckingInternetConnection);
  // The player declines the popup; the next offer comes after a full stretch.
  ASSERT_NE(Popup::instance(), nullptr);
  Popup::instance()->_closeButton->Click();
  EXPECT_NEAR(SecondsUntil([this] { return PopupOpen(); }, 40), 24, 0.3) << "the loop went on";
}

}  // namespace
}  // namespace ads_test
