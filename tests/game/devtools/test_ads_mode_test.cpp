// The services' developer panel, button by button, in the developer scene against the
// publisher's stand-in server and the ad-network stand-in: the login outcomes (an absent
// result is a failure), the rewarded advertisement kept for ReceivedReward (a failed one
// keeps the earlier outcome; no outcome or no reward record sends nothing and logs the
// failure), the account's text form and game data, the advertising id, the token line that
// never shows the token, the banner, the interstitial both ways and the native ad.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/ad_network.h"
#include "engine/device/advertising_id.h"
#include "engine/ui/label.h"
#include "services/ads/orvia_reward.h"
#include "services/facade/orvia_support.h"
#include "services/net/orvia_http_support.h"
#include "tests/game/devtools/developer_fixture.h"

namespace devtools_test {
namespace {

using engine::AdFormat;
using engine::AdNetworkControl;
using Orvia::SDK::OrviaHttpSupport;
using Orvia::SDK::OrviaLoginSupport;
using test_support::ScriptedAnswer;

constexpr const char* kReceived = "POST /api/v1/user/reward/received";
constexpr const char* kRewardFail = "Nhận thưởng thất bại!";
constexpr const char* kRewardSuccess = "Nhận thưởng thành công!";
constexpr const char* kNoReward = "Không có phần thưởng";

// A login answer the HTTP layer cannot take in (larger than any answer it accepts): the
// login then has no result at all.
ScriptedAnswer Unreadable() {
  return ScriptedAnswer::Raw(200, std::string(OrviaHttpSupport::kMaxAnswerBytes + 1024, ' '));
}

struct LoginCase {
  const char* name;
  void (*arrange)(test_support::PublisherServer&);
  const char* line;
};

class TestAdsModeTest : public DeveloperSceneTest {};

// The parameterised tests have a fixture of their own because GetParam is valid only inside
// TEST_P; the TEST_F tests of this file stay on the plain one.
class TestAdsModeLoginTest : public DeveloperSceneTest,
                             public ::testing::WithParamInterface<LoginCase> {};

TEST_P(TestAdsModeLoginTest, LogsTheOutcome) {
  OpenAndLogIn();
  GetParam().arrange(*publisher);
  // Clearing the log after the scene's own login leaves only lines that follow the press, so the
  // count of outcome lines below covers this one login.
  driver.Log().Clear();
  Press("Login");
  ASSERT_TRUE(UntilLogged(GetParam().line)) << driver.Log().Dump();
  // The extra half second gives a repeated or contradicting outcome line time to appear before the
  // lines are counted.
  driver.RunFor(0.5);
  EXPECT_EQ(driver.Log().Count("Đăng nhập thành công") + driver.Log().Count("Đăng nhập thất bại"),
            1);
  // One request comes from the opening of the scene and one from the button; clearing the log does
  // not touch the server's record. A count of 2 shows that the button really logs in again
  // although an account exists, and that a failed login is not sent a second time.
  EXPECT_EQ(publisher->Requests().Count(kLogin), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TestAdsModeLoginTest,
    ::testing::Values(
        LoginCase{"Success", [](test_support::PublisherServer&) {}, "Đăng nhập thành công"},
        LoginCase{"Refused",
                  [](test_support::PublisherServer& s) { s.Switches().ForceStatus(kLogin, 500); },
                  "Đăng nhập thất bại"},
        LoginCase{"NoResult",
                  [](test_support::PublisherServer& s) {
                    // A single unreadable answer is enough: the scene's own login has already been
                    // answered, and the button sends one request.
                    s.Switches().ScriptAnswers(kLogin, {Unreadable()});
                  },
                  "Đăng nhập thất bại"}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

TEST_F(TestAdsModeTest, ReceivedRewardWithoutAKeptOutcomeSendsNothing) {
  OpenAndLogIn();
  Press("ReceivedReward");
  ASSERT_TRUE(UntilLogged(kRewardFail, 1, 2));
  // A request could still arrive after the failure line, so the test runs on for a moment before
  // it trusts a count of zero.
  driver.RunFor(0.5);
  EXPECT_EQ(publisher->Requests().Count(kReceived), 0u);
  // The refused press must not leave an outcome behind, or a later press would find one to report.
  EXPECT_FALSE(Ads()->adResutl.has_value());
}

TEST_F(TestAdsModeTest, ASuccessfulVideoIsKeptAndAFailedOneLeavesItInPlace) {
  OpenAndLogIn();
  ASSERT_TRUE(
      WaitFor([] { return Orvia::SDK::Ads::OrviaSupport::IsRewardedVideoAvailable(); }, 10));
  Press("ShowVideo");
  // The condition is checked at steps of one frame, so that the time during which the
  // advertisement is on the screen is not stepped over.
  ASSERT_TRUE(WaitFor([] { return AdNetworkControl::Shown().has_value(); }, 5,
                      test_support::TestDriver::kFrame));
  EXPECT_EQ(AdNetworkControl::Shown()->format, AdFormat::Rewarded);
  ASSERT_TRUE(WaitFor([this] { return Ads()->adResutl.has_value(); }, 40)) << driver.Log().Dump();
  // Both checks are needed: the kept outcome says success, and the line for a missing reward was
  // not logged beside it.
  EXPECT_TRUE(Ads()->adResutl->isSuccess);
  EXPECT_FALSE(driver.Log().Has(kNoReward));

  // The flows fill no reward record into the outcome: nothing to report to the server.
  Press("ReceivedReward");
  ASSERT_TRUE(UntilLogged(kRewardFail, 1, 2));
  driver.RunFor(0.5);
  EXPECT_EQ(publisher->Requests().Count(kReceived), 0u);

  // No fill: the video fails and the earlier outcome stays.
  const auto* kept = &*Ads()->adResutl;
  // The fill is switched off only after the first video has succeeded, so an earlier outcome
  // exists that the failing video could wrongly replace.
  AdNetworkControl::SetFill(AdFormat::Rewarded, false);
  driver.RunFor(1);
  Press("ShowVideo");
  ASSERT_TRUE(UntilLogged(kNoReward, 1, 40)) << driver.Log().Dump();
  ASSERT_TRUE(Ads()->adResutl.has_value());
  EXPECT_EQ(&*Ads()->adResutl, kept);
  EXPECT_TRUE(Ads()->adResutl->isSuccess);
}

TEST_F(TestAdsModeTest, AKeptRewardRecordIsReportedToTheServer) {
  OpenAndLogIn();
  // The record is built by hand and put straight into the panel, which lets the reporting path be
  // tested without playing a video.
  auto reward = std::make_shared<Orvia::SDK::Ads::OrviaReward>(
      nlohmann::ordered_json{{"id", "r1"}, {"amount", 5}});
  Ads()->adResutl = Orvia::SDK::Ads::OrviaResutlAds{true, reward};
  // The answers are used in order: the first press gets the accepted reward, the second the
  // refusal with status 400.
  publisher->Switches().ScriptAnswers(
      kReceived,
      {ScriptedAnswer::Envelope(true, {{"coin", 5}}, "REWARD_RECEIVED", "Received"),
       ScriptedAnswer::Envelope(false, nullptr, "REWARD_ALREADY_RECEIVED", "Already", 400)});
  Press("ReceivedReward");
  ASSERT_TRUE(UntilLogged(kRewardSuccess, 1, 5)) << driver.Log().Dump();
  ASSERT_EQ(publisher->Requests().Count(kReceived), 1u);
  // Parsing the body makes the comparison independent of spacing and key order. Equality of the
  // whole object also shows that just the id "r1" is sent; the amount of 5 stays out of the
  // request.
  EXPECT_EQ(nlohmann::json::parse(publisher->Requests().For(kReceived)[0].body),
            (nlohmann::json{{"rewardId", "r1"}}));

  // The outcome is still kept after a successful report, so a second press sends the same reward
  // again. The request count goes from 1 to 2, and the server's refusal alone makes this press
  // fail.
  Press("ReceivedReward");
  ASSERT_TRUE(UntilLogged(kRewardFail, 1, 5)) << driver.Log().Dump();
  EXPECT_EQ(publisher->Requests().Count(kReceived), 2u);
}

TEST_F(TestAdsModeTest, ShowUserSaysNoUserUntilTheFirstLoginHasEnded) {
  // The delayed answer keeps User() null while the first ShowUser is pressed.
  publisher->Switches().SetDelay(kLogin, std::chrono::milliseconds(300), 1);
  Open();
  Press("ShowUser");
  driver.Step();
  EXPECT_TRUE(driver.Log().Has("No user")) << driver.Log().Dump();
  ASSERT_TRUE(WaitFor([] { return OrviaLoginSupport::User() != nullptr; }, 60));
  // Without the clearing, the account's text could have been logged before the second press and
  // would satisfy the check by itself.
  driver.Log().Clear();
  Press("ShowUser");
  driver.Step();
  EXPECT_TRUE(driver.Log().Has(OrviaLoginSupport::User()->ToString())) << driver.Log().Dump();
}

TEST_F(TestAdsModeTest, SetDataReplacesTheGameDataAndTheNextAutoSaveSendsIt) {
  OpenAndLogIn();
  Orvia::SDK::OrviaUser* user = OrviaLoginSupport::User();
  // Different data is stored first, so that the check after the press proves a replacement and not
  // merely a first write.
  user->SetGameData("{\"skins\":[1,2]}");
  std::vector<std::string> changes;
  // The listener is added after the call to SetGameData above, so it records only what the button
  // changes: exactly one entry is expected.
  user->onChangeGameData.Add([&changes](std::string data) { changes.push_back(data); });
  Press("SetData");
  driver.Step();
  EXPECT_TRUE(driver.Log().Has("Save Data Success"));
  EXPECT_EQ(user->GetData(), TestAdsMode::kFixedGameData);
  EXPECT_EQ(changes, std::vector<std::string>{TestAdsMode::kFixedGameData});

  // The limit is the auto-save delay plus ten seconds of margin. Time advances in steps of a
  // quarter second here, since nothing between two saves needs a look at each frame.
  ASSERT_TRUE(WaitFor([this] { return publisher->Requests().Count("PUT /api/v1/user") > 0; },
                      Orvia::SDK::OrviaUser::kAutoSaveDelaySeconds + 10, 0.25));
  driver.RunFor(0.5);
  const auto saves = publisher->Requests().For("PUT /api/v1/user");
  // The last save is the one examined, so an earlier save of the account would not decide the
  // result.
  const auto body = nlohmann::json::parse(saves.back().body);
  EXPECT_EQ(body.at("gameData"), "bW1tbW1tbW1tbQ==") << "the fixed text, in base64";
}

TEST_F(TestAdsModeTest, GetDataOnlyReadsWhatTheAccountHolds) {
  publisher->Switches().SetDelay(kLogin, std::chrono::milliseconds(300), 1);
  Open();
  Press("GetData");  // no account yet
  driver.Step();
  // The "No user" line is what ShowUser logs without an account; GetData has to stay silent in the
  // same situation.
  EXPECT_FALSE(driver.Log().Has("No user")) << driver.Log().Dump();
  ASSERT_TRUE(WaitFor([] { return OrviaLoginSupport::User() != nullptr; }, 60));

  // Game data set by another path than the panel's: the read leaves it as it is.
  Orvia::SDK::OrviaUser* user = OrviaLoginSupport::User();
  user->SetGameData("{\"skins\":[1,2]}");
  std::vector<std::string> changes;
  // Added after the data is set, so any entry in changes could come only from the press that
  // follows. The list must stay empty, which also catches a write of the very same text.
  user->onChangeGameData.Add([&changes](std::string data) { changes.push_back(data); });
  driver.Log().Clear();
  Press("GetData");
  driver.Step();
  EXPECT_EQ(user->GetData(), "{\"skins\":[1,2]}");
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(driver.Log().Has("Save Data Success")) << driver.Log().Dump();
}

TEST_F(TestAdsModeTest, GetAdsIdLogsTheDevicesAdvertisingId) {
  OpenAndLogIn();
  driver.Log().Clear();
  Press("GetAdsId");
  const std::string id = engine::AdvertisingIdClient::KeptId();
  // An empty id would make the wait for its log line meaningless, so the test stops here in that
  // case.
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(UntilLogged(id, 1, 2)) << driver.Log().Dump();
}

TEST_F(TestAdsModeTest, ShowTokenSaysWhetherATokenIsHeldAndNeverShowsIt) {
  OpenAndLogIn();
  // This is a copy, taken before the token is emptied below; the search at the end of the test
  // still needs the original text.
  const std::string token = OrviaHttpSupport::Token();
  // The length guarantees that the search below has something to look for. A token of 41
  // characters already gives four pieces, starting at 0, 8, 16 and 24.
  ASSERT_GT(token.size(), 40u);
  Press("ShowToken");
  driver.Step();
  EXPECT_EQ(driver.Log().Count("Access token: held"), 1) << driver.Log().Dump();
  // Emptying the token lets the same button be checked for its other message without logging out.
  OrviaHttpSupport::SetToken("");
  Press("ShowToken");
  driver.Step();
  EXPECT_EQ(driver.Log().Count("Access token: none"), 1);
  // No piece of the token (its signature, any 16 characters of it) reached the log.
  for (std::size_t at = 0; at + 16 <= token.size(); at += 8) {
    // Pieces of 16 characters start at every eighth position, so they overlap by half. A run of 23
    // or more characters of the token therefore contains at least one whole piece and is found
    // wherever it begins.
    EXPECT_FALSE(driver.Log().HasContaining(token.substr(at, 16))) << "at " << at;
  }
}

TEST_F(TestAdsModeTest, TheBannerShowsAtTheTopAndHides) {
  OpenAndLogIn();
  Press("ShowBanner");
  ASSERT_TRUE(WaitFor([] { return Orvia::SDK::Ads::OrviaSupport::IsBannerDisplay(); }, 5))
      << driver.Log().Dump();
  int creates = 0;
  for (const std::string& call : AdNetworkControl::Calls()) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // "starts with" test.
    if (call.rfind("banner create ", 0) == 0) {
      ++creates;
      EXPECT_TRUE(call.ends_with(" Top")) << call;
    }
  }
  // The position is checked inside the loop, which would pass without a word if no banner had been
  // created; the count rules that out, and a second banner too.
  EXPECT_EQ(creates, 1);
  Press("HideBanner");
  driver.RunFor(0.3);
  EXPECT_FALSE(Orvia::SDK::Ads::OrviaSupport::IsBannerDisplay());
  EXPECT_EQ(AdNetworkControl::CountCalls("banner hide"), 1);
}

TEST_F(TestAdsModeTest, TheInterstitialReportsSuccessWhenShownAndFailWhenItCannotShow) {
  OpenAndLogIn();
  driver.RunFor(1);  // the interstitial loads after the login
  Press("ShowInterstitial");
  ASSERT_TRUE(WaitFor([] { return AdNetworkControl::Shown().has_value(); }, 5,
                      test_support::TestDriver::kFrame));
  EXPECT_EQ(AdNetworkControl::Shown()->format, AdFormat::Interstitial);
  ASSERT_TRUE(UntilLogged("ShowInterstitial success", 1, 30)) << driver.Log().Dump();
  // The first advertisement has to be off the screen before the failure is arranged, so the two
  // shows do not run into each other.
  ASSERT_TRUE(WaitFor([] { return !AdNetworkControl::Shown(); }, 30));

  // Here the showing fails and not the loading: the fill stays on, unlike in the test of the
  // failed video.
  AdNetworkControl::SetShowError(AdFormat::Interstitial, engine::AdError{1, "Internal error."});
  driver.RunFor(1);
  Press("ShowInterstitial");
  ASSERT_TRUE(UntilLogged("ShowInterstitial fail", 1, 30)) << driver.Log().Dump();
  // The log was not cleared in between, so the count is still the 1 of the first show; a failed
  // show that also reported success would raise it to 2.
  EXPECT_EQ(driver.Log().Count("ShowInterstitial success"), 1);
}

TEST_F(TestAdsModeTest, ShowNativeAdFillsTheNativeAdView) {
  OpenAndLogIn();
  Orvia::SDK::Ads::OrviaAdmobNativeAd* view = Ads()->orviaAdmobNative.Get();
  ASSERT_NE(view, nullptr);
  // ActiveSelf reads the panel's own flag, so the panel itself is switched off and not just hidden
  // by a parent. The later check uses ActiveInHierarchy, which needs the parents to be active as
  // well.
  EXPECT_FALSE(view->adNativePanel.Get()->ActiveSelf());
  Press("ShowNativeAd");
  ASSERT_TRUE(WaitFor([view] { return view->NativeAd() != nullptr; }, 5)) << driver.Log().Dump();
  // The advertisement's arrival and the filling of the view may fall in different frames, so one
  // more frame runs before the view is examined.
  driver.Step();
  EXPECT_TRUE(view->adNativePanel.Get()->ActiveInHierarchy());
  EXPECT_EQ(view->adHeadline.Get()->Text(), view->NativeAd()->GetHeadlineText());
  // Two empty texts would also be equal, so the comparison above counts only together with this
  // check.
  EXPECT_FALSE(view->adHeadline.Get()->Text().empty());
}

}  // namespace
}  // namespace devtools_test
