// The offline facade and its in-memory user: fixed delays on real or scaled time, the coin
// and score operations with their callbacks and the local file, the members it does not
// provide, and its reachability loop, also when the facade goes while a probe is in flight.
#include "game/shell/dummy_orvia_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/nrbf_reader.h"
#include "services/account/player_data.h"
#include "services/account/skin.h"
#include "services/net/reachability.h"
#include "services/net/server_settings.h"
#include "tests/support/driver/test_driver.h"
#include "tests/support/loopback/loopback_server.h"

namespace {

using game::DummyOrviaSDK;
using game::DummyUser;
using game::NotImplemented;

// Gives each test a facade whose reachability loop probes a local server, with the test deciding
// what that server answers and when time moves.
class DummyOrviaSDKTest : public ::testing::Test {
 protected:
  DummyOrviaSDKTest() {
    // The flag is read on each request, so a test can change the answer in mid-run: 204 is taken
    // as internet, 503 as none.
    probe.Handle("GET", "/probe", [this](const test_support::LoopbackRequest&) {
      test_support::LoopbackAnswer answer;
      answer.status = internet ? 204 : 503;
      return answer;
    });
    // The address must be set and reloaded before the facade is created, so that its loop probes
    // this server from the first round.
    setenv(Orvia::SDK::ServerSettings::kProbeVariable, probe.Url("/probe").c_str(), 1);
    Orvia::SDK::ServerSettings::Reload();
    sdk = engine::GameObject::Create("DummyOrviaSDK")->AddComponent<DummyOrviaSDK>();
  }
  ~DummyOrviaSDKTest() override {
    // The time scale, the environment variable and the reloaded settings are process-wide, so they
    // are put back here, even when a test stops early at a failed assertion.
    engine::Time::SetTimeScale(1);
    unsetenv(Orvia::SDK::ServerSettings::kProbeVariable);
    Orvia::SDK::ServerSettings::Reload();
  }
  // Tasks advance as the driver runs frames, so waiting means running the driver until the task is
  // done or the limit in seconds has passed.
  template <class T>
  T Await(const engine::Task<T>& task, double limit = 10) {
    EXPECT_TRUE(driver.RunUntil([&] { return task.IsDone(); }, limit));
    return task.Result();
  }
  // Clock seconds until `task` is done.
  template <class T>
  double TimeTaken(const engine::Task<T>& task) {
    // Timing starts here and not when the task began, so pass a task that was started just before,
    // with no frames run in between.
    const double start = driver.Clock().RealSeconds();
    EXPECT_TRUE(driver.RunUntil([&] { return task.IsDone(); }, 10));
    return driver.Clock().RealSeconds() - start;
  }

  // Declared first, so it is built before the server and the facade, and destroyed after the
  // server has stopped.
  test_support::TestDriver driver;
  test_support::LoopbackServer probe;
  // Atomic because the request handler may read it while the test changes it.
  std::atomic<bool> internet{true};
  DummyOrviaSDK* sdk = nullptr;
};

TEST_F(DummyOrviaSDKTest, FixedDelaysAndResults) {
  auto login = sdk->LoginAsync();
  EXPECT_FALSE(login.IsDone());
  EXPECT_NEAR(TimeTaken(login), 1.0, 0.05);
  EXPECT_EQ(login.Result(), RequestResult::Success);

  // Each task is awaited before the next is started, so every measurement covers one delay of its
  // own.
  auto fyber = sdk->ShowFyberAsync();
  EXPECT_NEAR(TimeTaken(fyber), 1.0, 0.05);
  EXPECT_TRUE(fyber.Result());
  auto tapjoy = sdk->ShowTapJoyAsync();
  EXPECT_NEAR(TimeTaken(tapjoy), 1.0, 0.05);
  EXPECT_TRUE(tapjoy.Result());
  auto interstitial = sdk->ShowInterstitialAdAsync();
  EXPECT_NEAR(TimeTaken(interstitial), 1.0, 0.05);
  EXPECT_TRUE(interstitial.Result());
  for (const char* line : {"Show Fyber Ads", "Show TapJoy", "Show Interstitial Ads"})
    EXPECT_TRUE(driver.Log().Has(line)) << line;
  auto video = sdk->ShowVideoRewardAsync(0, "any", "");
  EXPECT_EQ(Await(video), RequestResult::Success);
  EXPECT_TRUE(driver.Log().Has("Show Video Reward"));
  EXPECT_EQ(Await(sdk->RefreshUserAsync()), RequestResult::Success);
  EXPECT_TRUE(driver.Log().Has("Refreshed"));
  // The count-down is 600 for a known and an unknown type alike: the name does not affect the
  // result.
  EXPECT_EQ(sdk->GetAdCountDownInfo("ShopCountDown"), 600);
  EXPECT_EQ(sdk->GetAdCountDownInfo("no such type"), 600);
  sdk->ShowBanner(0);
  sdk->HideBanner();
  EXPECT_TRUE(driver.Log().Has("Show Banner"));
  EXPECT_TRUE(driver.Log().Has("Hide Banner"));
}

TEST_F(DummyOrviaSDKTest, PushGameDataWaitsOnScaledTime) {
  // With the scale at 0, three clock seconds bring the scaled wait no nearer to its end. A wait on
  // real time, or one shorter than a frame, would be done by the check below.
  engine::Time::SetTimeScale(0);
  auto push = sdk->PushGameData("{}");
  driver.RunFor(3);
  EXPECT_FALSE(push.IsDone());
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(Await(push), RequestResult::Success);
  EXPECT_TRUE(driver.Log().Has("Push"));
}

TEST_F(DummyOrviaSDKTest, AddCoinClampsAtZeroCallsBothCallbacksAndWritesTheFile) {
  // 5 - 10 would be -5, so the final 0 shows the clamp.
  sdk->User().SetCoin(5);
  std::vector<std::string> calls;
  auto add = sdk->AddCoinAsync(
      -10, [&] { calls.push_back("start " + std::to_string(sdk->Coin())); },
      [&] { calls.push_back("end " + std::to_string(sdk->Coin())); });
  // The start callback runs inside the call, before any frame, and still sees 5. The end callback
  // runs after the coins are stored and so sees 0.
  EXPECT_EQ(calls, std::vector<std::string>{"start 5"});
  // After 2.9 seconds the coins are still untouched: the change comes at the end of the delay, not
  // at the call.
  driver.RunFor(2.9);
  EXPECT_EQ(sdk->Coin(), 5);
  EXPECT_TRUE(Await(add));
  EXPECT_EQ(sdk->Coin(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"start 5", "end 0"}));
  EXPECT_TRUE(std::ifstream(engine::DataFolder::Join("playerdata.json")).good());
}

TEST_F(DummyOrviaSDKTest, UseGemTouchesNothingAndSetHighRecordTakesAnyValue) {
  // Gem() reads the user's money. It is still 7 after using 3, so nothing is deducted, and neither
  // callback runs although the task reports true.
  sdk->User().SetMoney(7);
  int callbacks = 0;
  auto use = sdk->UseGemAsync(
      3, [&] { ++callbacks; }, [&] { ++callbacks; });
  EXPECT_NEAR(TimeTaken(use), 1.0, 0.05);
  EXPECT_TRUE(use.Result());
  EXPECT_TRUE(driver.Log().Has("Use Gem 3"));
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(sdk->Gem(), 7);

  // Starting from a higher record tells a plain set from a maximum: 4 replaces 50.
  sdk->User().SetHighRecord(50);
  std::vector<std::string> calls;
  auto record = sdk->SetHighRecordAsync(
      4, [&] { calls.push_back("start"); },
      [&] { calls.push_back("end " + std::to_string(sdk->GetUser().HighRecord())); });
  EXPECT_TRUE(Await(record));
  EXPECT_EQ(sdk->GetUser().HighRecord(), 4);  // lower than before, set all the same
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end 4"}));
  EXPECT_TRUE(driver.Log().Has("HighScore"));
}

TEST_F(DummyOrviaSDKTest, MembersItDoesNotProvideRaiseAtTheCall) {
  EXPECT_THROW(sdk->HighScore(), NotImplemented);
  EXPECT_THROW(sdk->IsLoggeds(), NotImplemented);
  EXPECT_THROW(sdk->IsRewardedVideoAvailable(), NotImplemented);
  EXPECT_THROW(sdk->IsHasTapJoy(), NotImplemented);
  EXPECT_THROW(sdk->IsHasFyber(), NotImplemented);
  EXPECT_THROW(sdk->IsLoadBanner(), NotImplemented);
  EXPECT_THROW(sdk->IsBannerDisplay(), NotImplemented);
  EXPECT_THROW(sdk->ShowOpenAppAd(), NotImplemented);
  // Even a member that would return a task throws from the call itself, so the caller gets the
  // exception without awaiting anything.
  EXPECT_THROW(sdk->AddGemAsync(1), NotImplemented);
  EXPECT_THROW(sdk->RegisterORewardInterstitialAdEvent({}, {}, {}, {}), NotImplemented);
  EXPECT_THROW(sdk->UnRegisterORewardInterstitialAdEvent({}), NotImplemented);
}

TEST_F(DummyOrviaSDKTest, TheLoopRaisesConnectedOnceAndDisconnectedOnce) {
  int connected = 0, disconnected = 0;
  bool stateSeen = false;
  // The listeners are added before the test runs any frame, so the first change of state is not
  // missed.
  sdk->onInternetConnected().Add([&] {
    ++connected;
    stateSeen = sdk->IsInternetConnected();
  });
  sdk->onInternetDisconnected().Add([&] { ++disconnected; });
  // Seven seconds cover at least three probes, yet the event comes once: it marks a change of
  // state, not each successful probe.
  driver.RunFor(7);
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(stateSeen);  // the flag changes before the listeners run
  EXPECT_GE(probe.RequestCount(), 3u);
  internet = false;
  driver.RunFor(7);
  EXPECT_EQ(disconnected, 1);
  EXPECT_FALSE(sdk->IsInternetConnected());
  EXPECT_EQ(connected, 1);
}

TEST_F(DummyOrviaSDKTest, AProbeInFlightWhenTheFacadeGoesCallsNothingBack) {
  // The facade must be connected first. From the disconnected state a failed probe changes
  // nothing, so the final 0 would prove nothing.
  ASSERT_TRUE(driver.RunUntil([&] { return sdk->IsInternetConnected(); }, 5));
  int disconnected = 0;
  sdk->onInternetDisconnected().Add([&] { ++disconnected; });
  // The next probe gets no answer: its time-out counts as no internet.
  Orvia::SDK::Reachability::SetTimeoutSeconds(1);
  // Takes the place of the fixture's handler for the same path.
  probe.Handle("GET", "/probe", [](const test_support::LoopbackRequest&) {
    test_support::LoopbackAnswer answer;
    answer.delay = std::chrono::seconds(30);  // cut short when the server stops
    return answer;
  });
  // Waiting for a request in flight makes sure the facade is destroyed during a probe and not
  // between two.
  ASSERT_TRUE(driver.RunUntil([] { return engine::HttpClient::Instance().InFlight() > 0; }, 5));
  engine::Destroy(&sdk->GetGameObject());
  // Longer than the one-second time-out, so the probe ends within this run, after its facade has
  // gone.
  driver.RunFor(3);
  EXPECT_EQ(disconnected, 0);
}

TEST_F(DummyOrviaSDKTest, TheLocalFileIsAPlayerDataGraphWithSharedSkins) {
  sdk->User().SetCoin(12);
  sdk->User().SetHighRecord(34);
  auto data = sdk->GameData();
  // The list and the dictionary get the same shared pointer, so the written graph should hold each
  // skin once, with two references to it.
  for (const char* id : {"drill_a", "drill_b"}) {
    auto skin = std::make_shared<Skin>(id, 1, true);
    data->SkinInfos().push_back(skin);
    data->SkinDict()[id] = skin;
  }
  sdk->SaveLocalPlayerData();
  std::ifstream in(engine::DataFolder::Join("playerdata.json"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const engine::NrbfValue root = engine::ReadNrbf(bytes);
  // The null pointer is never an object to fill; its type selects the FromNrbf overload.
  const PlayerData read = FromNrbf(root, static_cast<const PlayerData*>(nullptr));
  EXPECT_EQ(read.coin, 12);
  EXPECT_EQ(read.highscore, 34);
  ASSERT_NE(read.gameData, nullptr);
  ASSERT_EQ(read.gameData->SkinInfos().size(), 2u);
  for (const auto& skin : read.gameData->SkinInfos()) {
    // Compares shared pointers, so two equal copies of a skin would fail.
    EXPECT_EQ(read.gameData->SkinDict().at(skin->id), skin) << skin->id;  // one object
  }
}

TEST(DummyUserTest, StartsAtZeroRaisesOnEverySetAfterStoringAndRefusesTheRest) {
  DummyUser user;
  EXPECT_EQ(user.Coin(), 0);
  EXPECT_EQ(user.Money(), 0);
  EXPECT_EQ(user.HighRecord(), 0);
  EXPECT_EQ(user.LevelMapCurrent(), 0);
  EXPECT_NE(user.GameData(), nullptr);
  EXPECT_EQ(user.Data(), "");

  std::vector<int> coins, money, records;
  // Packs the argument and the stored value into one number: 505 means both were 5, while raising
  // before storing would give 500 on the first call.
  user.onChangeCoin().Add([&](int v) { coins.push_back(v * 100 + user.Coin()); });
  user.onChangeMoney().Add([&](int v) { money.push_back(v); });
  user.onChangeHighRecord().Add([&](int v) { records.push_back(v); });
  user.SetCoin(5);
  // Setting the same value again must raise again, so listeners cannot take the event as proof of
  // a change.
  user.SetCoin(5);
  // The setter stores a negative value as it is; the clamp at zero seen above belongs to
  // AddCoinAsync.
  user.SetMoney(-3);
  user.SetHighRecord(9);
  user.SetLevelMapCurrent(2);
  EXPECT_EQ(coins, (std::vector<int>{505, 505}));  // the listener reads the stored value
  EXPECT_EQ(money, std::vector<int>{-3});
  EXPECT_EQ(user.Money(), -3);
  EXPECT_EQ(records, std::vector<int>{9});
  EXPECT_EQ(user.LevelMapCurrent(), 2);

  // Must merely return without throwing, unlike the calls that follow.
  user.SaveLocalUser();
  EXPECT_THROW(user.LoadUser(), NotImplemented);
  EXPECT_THROW(user.LoadUserOnly(), NotImplemented);
  EXPECT_THROW(user.GetConfig<int>("rate"), NotImplemented);
  EXPECT_THROW(user.GetConfig<std::string>("any"), NotImplemented);
  EXPECT_THROW(user.SaveDataAsync("{}"), NotImplemented);
  EXPECT_THROW(user.SaveLocalData(PlayerData{}, "x"), NotImplemented);
}

}  // namespace
