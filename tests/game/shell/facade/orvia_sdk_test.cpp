// The game-side services facade: money operations with their callbacks, results that always
// settle, forwarding to the services facade, the reachability probe, and a whole session
// offline (in-process server) and online (stand-in server).
#include "game/shell/orvia_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/device/platform_info.h"
#include "engine/net/http_client.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/ads/orvia_ads_null.h"
#include "services/analytics/orvia_fire_base_init.h"
#include "services/facade/orvia_support.h"
#include "services/net/base64.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/net/reachability.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"
#include "tests/support/loopback/loopback_server.h"

namespace {

using Json = nlohmann::ordered_json;
using game::OrviaSDK;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::Ads::OrviaSupport;
using test_support::ScriptedAnswer;

// Compared in encoded form with what a save carries, so member order and spacing have to match
// exactly.
constexpr const char* kDefaultGameData = R"({"equippedSkin": 0, "lastScore": 0, "skinInfos": []})";

// Records what the facade forwards to the ad provider.
struct RecordingAds : Orvia::SDK::Ads::OrviaAdsNull {
  // One line per forwarded call, in call order. Enum positions are noted as their numbers, and
  // square brackets make an empty placement visible.
  std::vector<std::string> calls;
  bool throwOnReward = false;
  engine::Task<Orvia::SDK::Ads::OrviaResutlAds> ShowVideoRewardAsync(
      Orvia::SDK::Ads::RewardAdsPosition position, std::string type,
      std::string placement) override {
    // Thrown straight at the caller, before there is a task to await, so the facade has to catch
    // it around the call itself. The failed call leaves no entry in `calls`.
    if (throwOnReward) throw std::runtime_error("the ad network is gone");
    calls.push_back("reward " + std::to_string(static_cast<int>(position)) + " " + type + " [" +
                    placement + "]");
    // The base class supplies the result, so this type adds just the recording.
    return OrviaAdsNull::ShowVideoRewardAsync(position, type, placement);
  }
  void ShowBanner(Orvia::SDK::Ads::OrviaBannerPosition position, std::string placement) override {
    calls.push_back("banner " + std::to_string(static_cast<int>(position)) + " " + placement);
  }
  engine::Task<bool> ShowInterstitialAdAsync(std::string placement) override {
    calls.push_back("interstitial [" + placement + "]");
    return engine::FromResult(true);
  }
};

class SdkFacadeTest : public client_test::ClientTest {
 protected:
  // Created on first use, so a test can choose servers and addresses before the facade exists. The
  // engine object owns the component; the fixture keeps a plain pointer.
  OrviaSDK& Facade() {
    if (!sdk) {
      auto* object = engine::GameObject::Create("OrviaSDK");
      sdk = object->AddComponent<OrviaSDK>();
    }
    return *sdk;
  }
  // "start"/"end" callbacks that note the account's value of `read` when they run.
  struct Callbacks {
    // Each callback reads the value at the moment it runs, so the entries show whether the
    // operation's effect falls between start and end. The callbacks capture this object, which
    // must therefore stay in place until the operation has finished.
    std::vector<std::string> calls;
    std::function<int()> read;
    OrviaSDK::Action Start() {
      return [this] { calls.push_back("start " + std::to_string(read())); };
    }
    OrviaSDK::Action End() {
      return [this] { calls.push_back("end " + std::to_string(read())); };
    }
  };
  OrviaSDK* sdk = nullptr;
};

TEST_F(SdkFacadeTest, MoneyOperationsRunStartTheOperationAndEndInOrder) {
  ASSERT_EQ(Await(Facade().LoginAsync()), RequestResult::Success);
  Callbacks coins{{}, [&] { return Facade().Coin(); }};
  EXPECT_TRUE(Await(Facade().AddCoinAsync(10, coins.Start(), coins.End())));
  EXPECT_TRUE(Await(Facade().AddCoinAsync(-50, coins.Start(), coins.End())));  // no sign check
  // The first add takes 0 to 10. The second takes 10 to -40, so a negative amount is applied as
  // given.
  EXPECT_EQ(coins.calls, (std::vector<std::string>{"start 0", "end 10", "start 10", "end -40"}));

  Callbacks gems{{}, [&] { return Facade().Gem(); }};
  EXPECT_TRUE(Await(Facade().AddGemAsync(4, gems.Start(), gems.End())));
  EXPECT_TRUE(Await(Facade().UseGemAsync(3, gems.Start(), gems.End())));
  // 4 - 3 leaves 1 gem, fewer than the 5 asked for. The use is refused and the balance stays at 1,
  // yet both callbacks run.
  EXPECT_FALSE(Await(Facade().UseGemAsync(5, gems.Start(), gems.End())));  // more than held
  EXPECT_EQ(gems.calls,
            (std::vector<std::string>{"start 0", "end 4", "start 4", "end 1", "start 1", "end 1"}));
  // The gem balance has already reached the server here, while coins wait for the timed save.
  EXPECT_EQ(server.Api().Account(engine::PlatformInfo::DeviceUniqueIdentifier())->money, 1);

  Callbacks record{{}, [&] { return Facade().HighScore(); }};
  EXPECT_TRUE(Await(Facade().SetHighRecordAsync(77, record.Start(), record.End())));
  EXPECT_EQ(record.calls, (std::vector<std::string>{"start 0", "end 77"}));
  EXPECT_TRUE(Await(Facade().AddCoinAsync(1)));  // both callbacks may be absent
}

// With no account, the four operations must still call both callbacks; a caller that shows a
// waiting state at start and clears it at end would otherwise hang. The getters answer 0 or false
// instead of failing.
TEST_F(SdkFacadeTest, WithoutAnAccountMoneyOperationsStillEndAndAnswerFalse) {
  std::vector<std::string> calls;
  const auto start = [&] { calls.push_back("start"); };
  const auto end = [&] { calls.push_back("end"); };
  EXPECT_FALSE(Await(Facade().AddCoinAsync(5, start, end)));
  EXPECT_FALSE(Await(Facade().UseGemAsync(5, start, end)));
  EXPECT_FALSE(Await(Facade().AddGemAsync(5, start, end)));
  EXPECT_FALSE(Await(Facade().SetHighRecordAsync(5, start, end)));
  EXPECT_EQ(calls.size(), 8u);
  // Four operations with two callbacks each give eight entries: even positions hold a start, odd
  // ones an end.
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], i % 2 ? "end" : "start");
  EXPECT_EQ(GetLog().CountContaining(": no account yet"), 4);
  EXPECT_EQ(Facade().Coin(), 0);
  EXPECT_FALSE(Facade().IsHasTapJoy());
  EXPECT_EQ(Facade().GetAdCountDownInfo("doubleRewardCD"), 0);
}

TEST_F(SdkFacadeTest, LoginAndRefreshAlwaysSettleAndAbsentResultsAreFail) {
  // An answer larger than the client reads ends as a data processing error: no result.
  const std::string huge(Orvia::SDK::OrviaHttpSupport::kMaxAnswerBytes + 1, ' ');
  // The script holds one answer, so the next login gets the server's normal reply.
  server.Switches().ScriptAnswers("POST /api/v1/user/login", {ScriptedAnswer::Raw(200, huge)});
  EXPECT_EQ(Await(Facade().LoginAsync()), RequestResult::Fail);
  // Runs are counted however they end. The three logins in this test fail, succeed and fail, which
  // gives 3 at the end; refreshes do not add to it.
  EXPECT_EQ(Facade().LoginRunsFinished(), 1);

  EXPECT_EQ(Await(Facade().LoginAsync()), RequestResult::Success);
  server.Switches().ScriptAnswers("GET /api/v1/user/info", {ScriptedAnswer::Raw(200, huge)});
  EXPECT_EQ(Await(Facade().RefreshUserAsync()), RequestResult::Fail);
  EXPECT_EQ(Await(Facade().RefreshUserAsync()), RequestResult::Success);

  // From here on no server answers at all, and the login must still settle with Fail instead of
  // waiting forever.
  server.Stop();
  EXPECT_EQ(Await(Facade().LoginAsync()), RequestResult::Fail);
  EXPECT_EQ(Facade().LoginRunsFinished(), 3);
}

TEST_F(SdkFacadeTest, AdsBannersCooldownsAndAnalyticsAreForwarded) {
  auto ads = std::make_shared<RecordingAds>();
  OrviaSupport::SetOrviaAds(ads);
  Facade().ShowBanner(1);
  EXPECT_EQ(Await(Facade().ShowVideoRewardAsync(1, "shopGemRewardCD", "Shop_Gems")),
            RequestResult::Success);
  EXPECT_TRUE(Await(Facade().ShowInterstitialAdAsync()));
  // The banner gets the placement "Banner" from the facade. The reward call passes on position and
  // type, while its placement arrives empty although "Shop_Gems" was given.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"banner 1 Banner", "reward 1 shopGemRewardCD []",
                                                  "interstitial []"}));
  // A provider that throws must end as a Fail result and one logged line, not as an exception in
  // the game.
  ads->throwOnReward = true;
  EXPECT_EQ(Await(Facade().ShowVideoRewardAsync(0, "doubleRewardCD", "")), RequestResult::Fail);
  EXPECT_EQ(
      GetLog().CountContaining("OrviaSDK.ShowVideoRewardAsync failed: the ad network is gone"), 1);

  EXPECT_FALSE(Facade().IsHasFyber());
  EXPECT_FALSE(Await(Facade().ShowFyberAsync()));

  // No analytics bootstrap runs here: the events wait for it, with their parameters.
  Orvia::SDK::Ads::OrviaFireBaseInit::ClearNotProcessedEvents();
  Facade().LogEvent("endgame_ads", "endgame_ads_success", 1);
  Facade().LogEvent("open_shop");
  // The pending list is static and shared by the whole process, which is why it was cleared before
  // the two events were logged.
  const auto& pending = Orvia::SDK::Ads::OrviaFireBaseInit::notProcessedEventNames();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].Name, "endgame_ads");
  EXPECT_EQ(pending[0].ParameterName, "endgame_ads_success");
  // std::get throws when the variant holds another type, so this checks that the value was kept as
  // an int as well as its number.
  EXPECT_EQ(std::get<int>(pending[0].ParameterValue), 1);
  EXPECT_EQ(pending[1].Name, "open_shop");
  // The parameter array is never kept: it goes to the service at once.
  engine::AnalyticsService::Reset();
  Facade().LogEvent("level", {engine::AnalyticsParameter("depth", std::int64_t{12})});
  ASSERT_EQ(engine::AnalyticsService::Sent().size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(engine::AnalyticsService::Sent()[0].parameters.at(0).value), 12);
}

// Adds a second local server that plays the page the reachability probe asks for, with a status
// the test can change while it runs. The listeners count the two events and note what the facade
// reports while the connected event is being raised.
class ProbeTest : public SdkFacadeTest {
 protected:
  void SetUp() override {
    SdkFacadeTest::SetUp();
    // The handler reads the status anew for each request, so a test can switch between success and
    // failure; it is atomic because requests may be served on another thread.
    page.Handle("GET", "/ok", [this](const test_support::LoopbackRequest&) {
      test_support::LoopbackAnswer answer;
      answer.status = status.load();
      return answer;
    });
    // The probe address is set before the first Facade() call creates the component that starts
    // probing.
    client_test::PointAt(server.Url(), page.Url("/ok"));
    Facade().onInternetConnected().Add([this] {
      ++connected;
      stateSeenByListener = Facade().IsInternetConnected();
    });
    Facade().onInternetDisconnected().Add([this] { ++disconnected; });
  }
  test_support::LoopbackServer page;
  std::atomic<int> status{204};
  int connected = 0;
  int disconnected = 0;
  bool stateSeenByListener = false;
};

TEST_F(ProbeTest, RaisesConnectedOnceAfterTheFirstSuccessAndDisconnectedOnLoss) {
  Driver().RunFor(1);
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(stateSeenByListener);  // the listener runs once the state has changed
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Info, "<color=green>Connected!</color>"), 1);
  Driver().RunFor(7);  // repeated successes raise nothing
  EXPECT_EQ(connected, 1);
  // Shows that probing went on during the quiet seconds; without it, an unchanged count could also
  // mean that the loop had stopped.
  EXPECT_GE(page.RequestCount(), 4u);
  // The flag the facade exposes is the state its probe reports to.
  EXPECT_TRUE(Facade().IsInternetConnected());
  EXPECT_TRUE(OrviaSupport::IsInternetConnected());

  // The page still answers, but with an error status, and the state must flip once although
  // several probes may fail within the 5 s.
  status = 503;  // an HTTP error status counts as no internet
  Driver().RunFor(5);
  EXPECT_EQ(disconnected, 1);
  EXPECT_FALSE(Facade().IsInternetConnected());
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Info, "<color=red>Disconnected!</color>"), 1);
  status = 204;
  Driver().RunFor(3);
  // Coming back after a loss raises the event again, so it is tied to the change of state and not
  // to the first success alone.
  EXPECT_EQ(connected, 2);
}

TEST_F(ProbeTest, AnAnswerThatCannotBeDecodedCountsAsInternet) {
  // The body claims to be gzip but is plain text, so decoding fails after the server has answered.
  // Unlike an HTTP error status, this still proves that the network was reached.
  test_support::LoopbackAnswer garbled;
  garbled.body = "not compressed";
  garbled.headers = {{"Content-Encoding", "gzip"}};  // a data processing error, with its text
  page.Handle("GET", "/garbled", garbled);
  // The facade exists since SetUp, but no frame has run yet, so the first probe already goes to
  // this page.
  client_test::PointAt(server.Url(), page.Url("/garbled"));
  Driver().RunFor(1);
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(Facade().IsInternetConnected());
}

// The probe loop starts in the first frame but sends nothing there; the request appears in the
// second. The in-flight count shows this without depending on how fast the server answers.
TEST_F(ProbeTest, TheFirstProbeIsSentOnceTheFirstFrameHasBeenDrawn) {
  Facade();
  engine::HttpClient& http = engine::HttpClient::Instance();
  Driver().Step();  // the first frame starts the probe loop
  EXPECT_EQ(http.InFlight(), 0);
  Driver().Step();
  EXPECT_EQ(http.InFlight(), 1);
  ASSERT_TRUE(Driver().RunUntil([&] { return connected == 1; }, 2));
  // The connected event must come from the very first request, with no second probe sent before
  // it.
  EXPECT_EQ(page.RequestCount(), 1u);
}

TEST_F(ProbeTest, AProbeThatTimesOutCountsAsNoInternet) {
  // With a limit of 1 s, the page's delay of 1.5 s makes each probe run out of time.
  Orvia::SDK::Reachability::SetTimeoutSeconds(1);
  page.SetDelay(std::chrono::milliseconds(1500));  // real time, longer than the time-out
  Driver().RunFor(2.5);
  EXPECT_EQ(connected, 0);
  page.SetDelay(std::chrono::milliseconds(0));
  // Waits for the event instead of a fixed time, as a slow probe may still be under way when the
  // delay is lifted. RunUntil stops after 10 s at the latest, and the check below tells which of
  // the two happened.
  Driver().RunUntil([&] { return connected == 1; }, 10);
  EXPECT_EQ(connected, 1);
  page.SetDelay(std::chrono::milliseconds(1500));
  Driver().RunUntil([&] { return disconnected == 1; }, 10);
  EXPECT_EQ(disconnected, 1);
}

// Sign in, read coins, add coins; 60 s of game time later one full save carries the values.
TEST_F(SdkFacadeTest, AnOfflineGameSavesItsCoinsToTheInProcessServer) {
  client_test::UseInProcessServer();
  Orvia::SDK::OrviaConfig::Instance().isDebugMode = true;  // logs each answer: count the saves
  ASSERT_EQ(Await(Facade().LoginAsync()), RequestResult::Success);
  EXPECT_EQ(Facade().Coin(), 0);
  // The result is dropped and no field is changed, so the save is expected to carry the default
  // game data.
  Facade().GameData();
  EXPECT_TRUE(Await(Facade().AddCoinAsync(25)));
  // At 58 s the timed save is not yet due, so the stored value is still 0 although the account
  // holds 25. Three more seconds pass the 60 s mark.
  Driver().RunFor(58);
  EXPECT_EQ(Orvia::SDK::DataSave::GetInt("__coin"), 0);
  Driver().RunFor(3);
  EXPECT_EQ(Orvia::SDK::DataSave::GetInt("__coin"), 25);
  EXPECT_EQ(Orvia::SDK::DataSave::GetString("__gameData"),
            Orvia::SDK::Base64Encode(kDefaultGameData));
  EXPECT_EQ(GetLog().CountContaining("\"data\": {}"), 1);  // the one full save's answer
  // rfind with position 0 matches just at the start of the path, so npos means that the request
  // was not an API call.
  for (const auto& request : server.Requests().All()) {
    EXPECT_EQ(request.path.rfind("/api", 0), std::string::npos) << request.path;  // offline
  }
}

// The same play as in the offline test, now against the server: nothing is sent at 58 s, and at 61
// s one request carries both the coins and the game data.
TEST_F(SdkFacadeTest, AnOnlineGameSendsOneFullSaveWithTheSameValues) {
  ASSERT_EQ(Await(Facade().LoginAsync()), RequestResult::Success);
  EXPECT_EQ(Facade().Coin(), 0);
  Facade().GameData();
  EXPECT_TRUE(Await(Facade().AddCoinAsync(25)));
  Driver().RunFor(58);
  EXPECT_EQ(Count("PUT /api/v1/user"), 0u);
  Driver().RunFor(3);
  const auto saves = server.Requests().For("PUT /api/v1/user");
  // Asserted before the element is read, since saves[0] on an empty list would be undefined
  // behaviour.
  ASSERT_EQ(saves.size(), 1u);
  const Json body = Json::parse(saves[0].body);
  EXPECT_EQ(body["coin"], 25);
  // The game data travels as Base64 text inside the JSON body, in the same form the offline game
  // stores it.
  EXPECT_EQ(body["gameData"], Orvia::SDK::Base64Encode(kDefaultGameData));
  const auto account = server.Api().Account(engine::PlatformInfo::DeviceUniqueIdentifier());
  // Checks the account on the server as well, so the save was applied and not just sent.
  EXPECT_EQ(account->coin, 25);
}

}  // namespace
