// No coin is lost to an offline session, a kill, an expired token at quit or a failing
// server: unsent changes are kept in the local store, merged at the next login and sent;
// a failing auto-save backs off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/device/platform_info.h"
#include "engine/net/http_client.h"
#include "services/account/fake_server.h"
#include "services/account/orvia_core.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_sdk_user.h"
#include "services/account/orvia_user.h"
#include "services/net/base64.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/notify/local_notification_manager.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Orvia::SDK::DataSave;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaUser;

constexpr const char* kSave = "PUT /api/v1/user";
constexpr const char* kLogin = "/api/v1/user/login";

class UnsentChangesTest : public client_test::ClientTest {
 protected:
  std::string DeviceId() { return engine::PlatformInfo::DeviceUniqueIdentifier(); }
  int ServerCoin() {
    const auto account = server.Api().Account(DeviceId());
    return account ? account->coin : 0;
  }
  OrviaUser& User() { return *OrviaLoginSupport::User(); }
  // The game is killed (no quit save, no settings save) and started again on the same data
  // folder: what the settings file holds is all that survives.
  void KillAndRestart() {
    OrviaLoginSupport::Reset();  // the record goes without its quit save
    RestartGame();
  }
  void Idle(double seconds) { Driver().RunFor(seconds, 0.1); }
  // Waits, in real time, for the answers of the requests in flight: on a busy machine the
  // loopback server may take them in only frames later than the manual clock expects.
  static void AwaitAnswers() { engine::HttpClient::Instance().WaitAll(10000); }
  // Runs until the server holds the record's values, within `limit` seconds of game time.
  bool AllSent(double limit = 5) {
    return Driver().RunUntil(
        [&] {
          AwaitAnswers();
          return !User().HasUnsentValues();
        },
        limit);
  }
};

TEST_F(UnsentChangesTest, OfflineCoinsSurviveAnOnlineLoginAndAServerCreditMeanwhileIsKept) {
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 10; });
  ASSERT_TRUE(Login()->isSuccess);
  ASSERT_EQ(User().Coin(), 10);

  KillAndRestart();
  server.Switches().ForceStatus(kLogin, 500);  // offline: the next start cannot log in
  ASSERT_FALSE(Login()->isSuccess);
  ASSERT_EQ(User().Coin(), 10);
  User().SetCoin(User().Coin() + 30);  // earned offline
  Idle(70);                            // its auto-save fails, offline
  EXPECT_TRUE(User().HasUnsentValues());
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin += 20; });

  KillAndRestart();
  server.Switches().Clear(kLogin);
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 60);  // the server's 30 plus the 30 earned offline
  ASSERT_TRUE(Driver().RunUntil([&] { return !User().HasUnsentValues(); }, 5));
  EXPECT_EQ(ServerCoin(), 60);
}

TEST_F(UnsentChangesTest, AKillRightAfterAClaimKeepsItOnTheInProcessServer) {
  client_test::UseInProcessServer();
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_TRUE(Await(User().AddCoinAsync(30)).isSuccess);  // the game-over claim
  Driver().Step();                                        // one frame later: killed

  KillAndRestart();
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 30);
  ASSERT_TRUE(Driver().RunUntil([&] { return !User().HasUnsentValues(); }, 5));
  EXPECT_EQ(DataSave::GetInt(Orvia::SDK::FakeServer::kCoinKey, 0), 30);

  Driver().Step();
  KillAndRestart();  // and the server's record, once it took it, is kept too
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 30);
  EXPECT_FALSE(User().HasUnsentValues());
}

TEST_F(UnsentChangesTest, ASaveWhoseAnswerIsLostIsNotCountedTwice) {
  ASSERT_TRUE(Login()->isSuccess);
  User().SetCoin(40);
  // The save reaches the server, which takes it, but its answer never comes back whole (a
  // time-out, a dropped connection): to the client it failed.
  server.Switches().ForceStatus(kSave, 500, 1);
  Idle(60.5);
  AwaitAnswers();
  ASSERT_EQ(Count(kSave), 1u);
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 40; });
  EXPECT_TRUE(User().HasUnsentValues());
  KillAndRestart();

  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 40);
  Idle(2);
  AwaitAnswers();
  Driver().Step();
  EXPECT_EQ(ServerCoin(), 40);
  EXPECT_FALSE(User().HasUnsentValues());
}

class LostAnswerAndCreditTest : public UnsentChangesTest,
                                public ::testing::WithParamInterface<bool> {};

// The server takes the save of 40 but its answer is lost; then it credits 15 coins of its
// own. Its 55 could as well be a credit of 55 on the acknowledged 0 with the save not taken:
// the merge cannot tell, and takes none of the player's coins away.
TEST_P(LostAnswerAndCreditTest, ACreditThatFitsTheAcknowledgedValuesAndATakenSaveKeepsTheCoins) {
  const bool killed = GetParam();
  ASSERT_TRUE(Login()->isSuccess);
  User().SetCoin(40);
  server.Switches().ForceStatus(kSave, 500, 1);
  Idle(60.5);
  ASSERT_EQ(Count(kSave), 1u);
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 55; });
  EXPECT_TRUE(User().HasUnsentValues());
  if (killed) KillAndRestart();

  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 95);
  EXPECT_EQ(GetLog().CountContaining("fits more than one save (coin 0, 40)"), 1);
  ASSERT_TRUE(AllSent());
  EXPECT_EQ(ServerCoin(), 95);
}

// The save's best score is higher than the one the server answers: the server did not take
// it, so with a credit meanwhile the local change counts from the acknowledged values.
TEST_P(LostAnswerAndCreditTest, ASaveWithAHigherBestScoreThanTheServersWasNotTaken) {
  const bool killed = GetParam();
  ASSERT_TRUE(Login()->isSuccess);
  Idle(0.5);
  AwaitAnswers();
  User().SetHighRecord(12);
  User().SetCoin(30);
  server.Switches().ForceStatus(kSave, 500, 1);  // answered, and not taken
  Idle(60.5);
  AwaitAnswers();
  Driver().Step();
  ASSERT_EQ(server.Requests().For(kSave).back().status, 500);
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 50; });
  if (killed) KillAndRestart();

  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 80);  // the credit of 50 and the 30 never taken
  ASSERT_TRUE(AllSent());
  EXPECT_EQ(ServerCoin(), 80);
}

INSTANTIATE_TEST_SUITE_P(AtAReLoginOrAfterAKill, LostAnswerAndCreditTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Killed" : "ReLogin"; });

struct RefusedSave {
  const char* name;
  bool atQuit;  // the quit save is refused, else the auto-save (and its re-sends)
};

class RefusedSaveTest : public UnsentChangesTest,
                        public ::testing::WithParamInterface<RefusedSave> {};

// A save refused with 401 (its token not accepted, nothing handled) was not taken: with a
// server credit meanwhile, counting the local change from it would lose that change.
TEST_P(RefusedSaveTest, ASaveRefusedWith401IsNotTakenAsTheServersBase) {
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 75; });
  ASSERT_TRUE(Login()->isSuccess);
  Idle(0.5);
  AwaitAnswers();
  const std::size_t before = Count(kSave);  // the login's own save of the server's values
  server.Switches().ForceStatus(kSave, 401);
  if (GetParam().atQuit) {
    engine::Time::SetTimeScale(0);  // the auto-save waits; only the quit save goes
    User().SetCoin(100);
    ASSERT_TRUE(Driver().Host().Quit());
    ASSERT_EQ(Count(kSave), before + 1);
    engine::Time::SetTimeScale(1);
  } else {
    User().SetCoin(100);
    // The first send and its re-sends after a new login, all refused.
    const std::size_t sends = 1 + Orvia::SDK::OrviaHttpSupport::kMaxResendsAfter401;
    ASSERT_TRUE(Driver().RunUntil(
        [&] {
          AwaitAnswers();
          return Count(kSave) == before + sends;
        },
        61, 0.1));
    Idle(0.5);  // the answer is taken in; the back-off waits at least 0.9 s
    ASSERT_EQ(Count(kSave), before + sends);
  }
  ASSERT_EQ(ServerCoin(), 75);
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin += 44; });
  KillAndRestart();

  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 144);  // the server's 119 plus the 25 it never took
  server.Switches().Clear(kSave);
  ASSERT_TRUE(AllSent());
  EXPECT_EQ(ServerCoin(), 144);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSaveTest,
                         ::testing::Values(RefusedSave{"AutoSave", false},
                                           RefusedSave{"QuitSave", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Between a 401 and its re-send the save cannot have been taken: the new login in between
// counts the local change from the acknowledged values, keeping a credit made meanwhile.
TEST_F(UnsentChangesTest, TheNewLoginBetweenA401AndItsReSendDoesNotCountFromThatSave) {
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 75; });
  ASSERT_TRUE(Login()->isSuccess);
  Idle(0.5);
  AwaitAnswers();
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin += 44; });
  server.Switches().ForceStatus(kSave, 401, 1);
  User().SetCoin(100);

  ASSERT_TRUE(Driver().RunUntil(
      [&] {
        AwaitAnswers();
        return ServerCoin() == 144 && !User().HasUnsentValues();
      },
      70, 0.1))
      << "server " << ServerCoin() << ", client " << User().Coin();
  EXPECT_EQ(User().Coin(), 144);
  EXPECT_EQ(GetLog().CountContaining("coin 119 on the server, 100 here, 144 merged"), 1);
}

struct FreshOfflineStart {
  const char* name;
  int coinChange;
  bool playsARun;                // the last score changes
  bool buysBlue;                 // a skin the server's record does not own
  int levelReached = 0;          // a level map the player reached, below the server's
  bool remindersStored = false;  // the reminders' list reached the store before the record
};

class FreshOfflineStartTest : public UnsentChangesTest,
                              public ::testing::WithParamInterface<FreshOfflineStart> {};

// A first start without a connection on a new store, against an account that already holds
// a record: the local record starts from the default one, and the login after it keeps the
// server's owned skins and progress, with the local changes laid over them.
TEST_P(FreshOfflineStartTest, TheServersOwnedSkinsAndProgressAreKept) {
  const std::string serverRecord =
      R"({"equippedSkin":1,"lastScore":20,"skinInfos":[)"
      R"({"id":"red","watchedAds":0,"isPurchased":true},)"
      R"({"id":"purple","watchedAds":0,"isPurchased":true},)"
      R"({"id":"pink","watchedAds":2,"isPurchased":false}],"medals":3})";
  server.Api().UpdateAccount(DeviceId(), [&](test_support::PublisherAccount& a) {
    a.coin = 50;
    a.levelMapCurrent = 3;
    a.gameData = Orvia::SDK::Base64Encode(serverRecord);
  });
  if (GetParam().remindersStored)
    DataSave::SetString(
        Orvia::SDK::Ads::LocalNotificationManager::LocalNotificationManager::kSaveKey, "[]");
  server.Switches().ForceStatus(kLogin, 500);
  ASSERT_FALSE(Login()->isSuccess);
  if (GetParam().levelReached) User().SetLevelMapCurrent(GetParam().levelReached);
  {
    // The game reads its record (the default one) and adds a record per skin it knows.
    Orvia::SDK::OrviaSDKUser game;
    const auto record = game.GameData();
    record->SkinInfos().clear();
    const char* ids[] = {"red", "purple", "pink", "blue"};
    for (int i = 0; i < 4; ++i)
      record->SkinInfos().push_back(std::make_shared<Skin>(ids[i], 0, i == 0));
    if (GetParam().playsARun) record->lastScore = 33;
    if (GetParam().buysBlue) record->SkinInfos()[3]->isPurchased = true;
    game.SetGameData(record);
    User().SetCoin(User().Coin() + GetParam().coinChange);
  }
  Idle(2);
  ASSERT_TRUE(User().HasUnsentValues());

  KillAndRestart();
  server.Switches().Clear(kLogin);
  ASSERT_TRUE(Login()->isSuccess);
  ASSERT_TRUE(AllSent());
  const auto account = server.Api().Account(DeviceId());
  ASSERT_TRUE(account && account->gameData);
  EXPECT_EQ(account->coin, 50 + GetParam().coinChange);
  EXPECT_EQ(account->levelMapCurrent, 3);
  const auto text = Orvia::SDK::Base64Decode(*account->gameData);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, User().GameData());
  const auto kept = nlohmann::ordered_json::parse(*text);
  EXPECT_EQ(kept["equippedSkin"], 1);
  EXPECT_EQ(kept["lastScore"], GetParam().playsARun ? 33 : 20);
  EXPECT_EQ(kept["medals"], 3);
  ASSERT_EQ(kept["skinInfos"].size(), 4u);
  const bool owned[] = {true, true, false, GetParam().buysBlue};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kept["skinInfos"][i]["isPurchased"], owned[i]) << i;
  EXPECT_EQ(kept["skinInfos"][2]["watchedAds"], 2);
}

INSTANTIATE_TEST_SUITE_P(Table, FreshOfflineStartTest,
                         ::testing::Values(FreshOfflineStart{"OpensTheShop", 0, false, false},
                                           FreshOfflineStart{"PlaysARun", 30, true, false},
                                           FreshOfflineStart{"BuysASkin", -20, true, true},
                                           FreshOfflineStart{"AfterTheRemindersWereStored", 10,
                                                             true, false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The server takes saves in the order they reach it: a quit save sent while a slow one is
// still on its way would be overwritten by the older values.
TEST_F(UnsentChangesTest, TheQuitSaveGoesOnlyAfterTheSaveStillOnItsWay) {
  ASSERT_TRUE(Login()->isSuccess);
  Idle(0.5);
  AwaitAnswers();
  const std::size_t before = Count(kSave);
  server.Switches().SetDelay(kSave, std::chrono::milliseconds(400), 1);
  User().SetCoin(40);
  Driver().Runtime().SetFocus(false);  // the save goes at once
  Driver().Step();
  ASSERT_EQ(engine::HttpClient::Instance().InFlight(), 1);
  User().SetCoin(43);  // a claim while it is on its way

  ASSERT_TRUE(Driver().Host().Quit());
  ASSERT_TRUE(server.Requests().WaitForAnswered(kSave, before + 2, std::chrono::seconds(10)));
  EXPECT_EQ(ServerCoin(), 43);
}

TEST_F(UnsentChangesTest, AUserObjectOlderThanAnAcknowledgedSaveKeepsTheRecordsValues) {
  ASSERT_TRUE(Login()->isSuccess);
  User().SetCoin(40);
  // A refresh whose answer was made before the save below reached the server.
  server.Switches().SetDelay("/api/v1/user/info", std::chrono::milliseconds(300), 1);
  server.Switches().ScriptAnswers(
      "/api/v1/user/info",
      {test_support::ScriptedAnswer::Envelope(
          true,
          nlohmann::ordered_json{{"coin", 0}, {"adsCountdown", nlohmann::ordered_json::object()}},
          "GET_SUCCESS", "ok")});
  const auto refresh = OrviaLoginSupport::LoadUser();
  Driver().Runtime().SetFocus(false);  // the save goes at once and is acknowledged first
  ASSERT_TRUE(Driver().RunUntil([&] { return !User().HasUnsentValues(); }, 5));
  ASSERT_TRUE(Await(refresh)->isSuccess);
  EXPECT_EQ(User().Coin(), 40);
  EXPECT_EQ(ServerCoin(), 40);
}

struct QuitRenewal {
  const char* name;
  bool loginWorks;
};

class QuitSaveTest : public UnsentChangesTest, public ::testing::WithParamInterface<QuitRenewal> {};

TEST_P(QuitSaveTest, AnExpiredTokenIsRenewedFirstOrTheChangeStaysUnsentForTheNextStart) {
  server.Api().SetTokenLifetime(std::chrono::seconds(30));
  ASSERT_TRUE(Login()->isSuccess);
  engine::Time::SetTimeScale(0);  // the auto-save waits; the token expires meanwhile
  User().SetCoin(25);
  Idle(40);
  serverNow += 40;
  if (!GetParam().loginWorks) server.Switches().ForceStatus(kLogin, 500);

  ASSERT_TRUE(Driver().Host().Quit());

  const auto saves = server.Requests().For(kSave);
  if (GetParam().loginWorks) {
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].status, 200);
    EXPECT_EQ(ServerCoin(), 25);
    return;
  }
  EXPECT_TRUE(saves.empty());
  EXPECT_EQ(ServerCoin(), 0);
  EXPECT_EQ(GetLog().CountContaining("the change stays marked unsent"), 1);

  // The next start sends it.
  server.Switches().Clear(kLogin);
  engine::Time::SetTimeScale(1);
  KillAndRestart();
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(User().Coin(), 25);
  ASSERT_TRUE(Driver().RunUntil([&] { return ServerCoin() == 25; }, 5));
}

INSTANTIATE_TEST_SUITE_P(Table, QuitSaveTest,
                         ::testing::Values(QuitRenewal{"Renewed", true},
                                           QuitRenewal{"RenewalFails", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnsentChangesTest, AFailingAutoSaveBacksOffAndReturnsToItsIntervalAfterASuccess) {
  ASSERT_TRUE(Login()->isSuccess);
  Driver().RunFor(1);
  server.Switches().ForceStatus(kSave, 500);
  User().SetCoin(5);
  // Unscaled time at which each save arrives.
  std::vector<double> arrivals;
  const auto next = [&](double limit) {
    const std::size_t want = arrivals.size() + 1;
    const bool arrived = Driver().RunUntil(
        [&] {
          AwaitAnswers();  // a save sent in the last frame has reached the server
          return Count(kSave) == want;
        },
        limit, 0.05);
    if (arrived) arrivals.push_back(engine::Time::UnscaledTime());
    return arrived;
  };
  ASSERT_TRUE(next(61));
  const double expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
  for (double base : expected) {
    ASSERT_TRUE(next(base + 1)) << "no retry within " << base + 1 << " s";
    const double waited = arrivals.back() - arrivals[arrivals.size() - 2];
    EXPECT_GE(waited, 0.9 * base - 0.05) << base;
    EXPECT_LE(waited, base + 0.3) << base;
  }
  server.Switches().Clear(kSave);
  ASSERT_TRUE(next(61));
  ASSERT_TRUE(Driver().RunUntil([&] { return !User().HasUnsentValues(); }, 5));
  EXPECT_EQ(ServerCoin(), 5);

  User().SetCoin(6);  // back to the normal interval
  ASSERT_TRUE(next(61));
  EXPECT_NEAR(arrivals.back() - arrivals[arrivals.size() - 2], 60, 1.5);

  for (int failures = 1; failures <= 12; ++failures) {
    EXPECT_LE(Orvia::SDK::AccountAutoSave::BackoffSeconds(failures, 0.999),
              Orvia::SDK::AccountAutoSave::kMaxBackoffSeconds);
    EXPECT_GE(Orvia::SDK::AccountAutoSave::BackoffSeconds(failures, 0),
              std::min(60.0, std::ldexp(1.0, failures - 1)));
  }
}

// Launches that reach no server at all: the client is pointed at a closed port.
class OfflineLaunchTest : public UnsentChangesTest {
 protected:
  void SetUp() override {
    UnsentChangesTest::SetUp();
    test_support::PublisherServer gone;
    ASSERT_TRUE(gone.Start());
    closedUrl_ = gone.Url();
    gone.Stop();
  }
  void Reachable(bool reachable) {
    client_test::PointAt(reachable ? server.Url() : closedUrl_, server.Url() + "/probe");
  }
  // One launch without a server: the login fails, the player plays, the auto-save fails.
  void OfflineLaunch(const std::function<void()>& play) {
    KillAndRestart();
    Reachable(false);
    ASSERT_FALSE(Login()->isSuccess);
    play();
    Idle(70);
  }
  void OnlineLaunch() {
    KillAndRestart();
    Reachable(true);
    ASSERT_TRUE(Login()->isSuccess);
  }
  std::string closedUrl_;
};

TEST_F(OfflineLaunchTest, SavesThatNeverLeftAndAServerCreditMergeToTheRightCoins) {
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 90; });
  ASSERT_TRUE(Login()->isSuccess);
  Idle(0.5);
  AwaitAnswers();
  OfflineLaunch([&] { User().SetCoin(User().Coin() + 32); });  // a run: 122
  OfflineLaunch([&] {
    User().SetGameData(R"({"skinInfos":[{"id":"blue","watchedAds":0,"isPurchased":true}]})");
    User().SetCoin(User().Coin() - 83);  // a skin bought: 39
  });
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin += 38; });

  OnlineLaunch();
  EXPECT_EQ(User().Coin(), 77);  // the server's 128 less the 51 spent since its 90
  ASSERT_TRUE(AllSent());
  EXPECT_EQ(ServerCoin(), 77);
}

TEST_F(OfflineLaunchTest, EightOfflineLaunchesDoNotCostASaveTakenWithItsAnswerLost) {
  ASSERT_TRUE(Login()->isSuccess);
  User().SetCoin(10);
  server.Switches().ForceStatus(kSave, 500, 1);
  Idle(60.5);
  AwaitAnswers();
  ASSERT_EQ(Count(kSave), 1u);
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 10; });
  for (int run = 0; run < 8; ++run) OfflineLaunch([&] { User().SetCoin(User().Coin() + 10); });

  OnlineLaunch();
  EXPECT_EQ(User().Coin(), 90);
  ASSERT_TRUE(AllSent());
  EXPECT_EQ(ServerCoin(), 90);
}

struct LateSave {
  const char* name;
  int creditAfter;  // coins the server credits after it applied the older save
  bool restart;     // found at the next start's login, else by a refresh
  bool sentAgain;   // the older values were sent again and acknowledged before the newer
};

class LateSaveTest : public UnsentChangesTest, public ::testing::WithParamInterface<LateSave> {};

// A save whose answer was lost is applied by the server after a newer one was acknowledged,
// setting it back to the older values.
TEST_P(LateSaveTest, TheNextLoginSendsTheNewerValuesAgainAndKeepsALaterCredit) {
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.coin = 10; });
  ASSERT_TRUE(Login()->isSuccess);
  Idle(0.5);
  AwaitAnswers();
  server.Switches().ForceStatus(kSave, 500, 1);
  User().SetCoin(50);
  Idle(60.5);
  AwaitAnswers();
  Driver().Step();
  if (GetParam().sentAgain) {
    ASSERT_TRUE(AllSent(120));  // the retry sends 50 again
  }
  User().SetCoin(90);  // 90 is sent and acknowledged
  ASSERT_TRUE(AllSent(120));
  ASSERT_EQ(ServerCoin(), 90);
  const int credit = GetParam().creditAfter;
  server.Api().UpdateAccount(DeviceId(),
                             [&](test_support::PublisherAccount& a) { a.coin = 50 + credit; });

  if (GetParam().restart) {
    KillAndRestart();
    ASSERT_TRUE(Login()->isSuccess);
  } else {
    ASSERT_TRUE(Await(OrviaLoginSupport::LoadUser())->isSuccess);
  }
  EXPECT_EQ(User().Coin(), 90 + credit);
  EXPECT_EQ(GetLog().CountContaining("applied an older save late"), 1);
  ASSERT_TRUE(AllSent());
  EXPECT_EQ(ServerCoin(), 90 + credit);
}

INSTANTIATE_TEST_SUITE_P(Table, LateSaveTest,
                         ::testing::Values(LateSave{"AtARefresh", 0, false, false},
                                           LateSave{"WithACreditAtTheNextStart", 38, true, false},
                                           LateSave{"AfterTheSameValuesWereSentAgain", 0, true,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The record's routines belong to it: destroyed while its auto-save waits or while its save
// is on its way, nothing of it runs again (the sanitizer build checks).
TEST_F(UnsentChangesTest, TheRecordGoesWhileItsAutoSaveWaitsOrItsSaveIsOnItsWay) {
  ASSERT_TRUE(Login()->isSuccess);
  Idle(0.5);
  AwaitAnswers();
  User().SetCoin(5);
  Idle(10);
  OrviaLoginSupport::Reset();
  Idle(70);
  EXPECT_EQ(Count(kSave), 0u);

  ASSERT_TRUE(Login()->isSuccess);  // the next record sends the 5 it found unsent
  ASSERT_TRUE(AllSent());
  server.Switches().SetDelay(kSave, std::chrono::milliseconds(300), 1);
  User().SetCoin(7);
  Driver().Runtime().SetFocus(false);  // the save goes at once
  Driver().Step();
  ASSERT_EQ(engine::HttpClient::Instance().InFlight(), 1);
  OrviaLoginSupport::Reset();
  AwaitAnswers();
  Idle(70);
  EXPECT_EQ(ServerCoin(), 7);
  EXPECT_EQ(Count(kSave), 2u);
}

}  // namespace
