// The account record's sync with the stand-in server: the coalesced auto-save, its retry,
// changes during a save, saves on focus loss, pause and quit, and money through the server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/time.h"
#include "engine/device/platform_info.h"
#include "services/account/orvia_login_support.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaUser;

// Method and path together name a request in the server's log, and the same text selects which
// requests a forced status or a delay applies to.
constexpr const char* kSave = "PUT /api/v1/user";
constexpr const char* kMoney = "PUT /api/v1/user/money";

// The body a save must have, character for character. Level, best score and game data are fixed at
// their empty values, so it fits tests that change coin and exp alone.
std::string SaveBody(int coin, int exp = 0) {
  return "{\n  \"coin\": " + std::to_string(coin) + ",\n  \"exp\": " + std::to_string(exp) +
         ",\n  \"levelMapCurrent\": 0,\n  \"highRecord\": 0,\n  \"gameData\": \"\"\n}";
}

// With no save logged yet this gives an empty text, which fails a comparison cleanly; back() on an
// empty list would be undefined behaviour.
std::string LastBody(test_support::PublisherServer& server) {
  const auto saves = server.Requests().For(kSave);
  return saves.empty() ? std::string() : saves.back().body;
}

class UserSyncTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ASSERT_TRUE(Login()->isSuccess);
    // Fetched after the login, which is what makes the record.
    user = OrviaLoginSupport::User();
  }
  std::string LastSaveBody() { return LastBody(server); }
  // Game time passing in frames of 0.1 s.
  void Idle(double seconds) { Driver().RunFor(seconds, 0.1); }
  std::string DeviceId() { return engine::PlatformInfo::DeviceUniqueIdentifier(); }
  // Not owned here. A second login refreshes the same record in place, so the pointer can still be
  // used after it.
  OrviaUser* user = nullptr;
};

// The sixty seconds run from the first change and later changes do not restart them. At 20 + 20 +
// 19.5 = 59.5 s nothing has gone out, and one more second sends it. Had the change at 40 s
// restarted the wait, the save would come at 100 s.
TEST_F(UserSyncTest, ChangesWithinSixtySecondsOfGameTimeGoOutInOneSaveWithTheLastValues) {
  user->SetCoin(1);
  Idle(20);
  user->SetCoin(2);
  user->SetExp(4);
  Idle(20);
  user->SetCoin(3);
  Idle(19.5);
  EXPECT_EQ(Count(kSave), 0u);

  Idle(1);
  ASSERT_TRUE(Driver().RunUntil([&] { return !user->HasUnsentValues(); }, 5));
  EXPECT_EQ(Count(kSave), 1u);
  EXPECT_EQ(LastSaveBody(), SaveBody(3, 4));
  EXPECT_EQ(server.Api().Account(DeviceId())->coin, 3);

  // Two more intervals pass without a request: with nothing left unsent the auto-save ends.
  Idle(120);
  EXPECT_EQ(Count(kSave), 1u);
  EXPECT_FALSE(user->isRunAutoSave);
}

TEST_F(UserSyncTest, ARefreshWhileChangesWaitForTheAutoSaveKeepsThemAndTheSaveSendsThem) {
  user->SetCoin(25);  // claimed coins, waiting for the auto-save
  Idle(10);
  ASSERT_TRUE(Login()->isSuccess);  // a re-login answers the server's older values
  EXPECT_EQ(user->Coin(), 25);
  // 10 + 51 = 61 s since the change, so the login in between has not restarted the wait either.
  Idle(51);
  ASSERT_TRUE(Driver().RunUntil([&] { return !user->HasUnsentValues(); }, 5));
  EXPECT_EQ(LastSaveBody(), SaveBody(25));
  EXPECT_EQ(server.Api().Account(DeviceId())->coin, 25);
}

// The wait is counted in scaled time. 120 s of frames at scale 0 add nothing to it, and a full
// interval is still needed once the scale is back at 1.
TEST_F(UserSyncTest, NoSaveGoesOutWhileTheTimeScaleIsZero) {
  engine::Time::SetTimeScale(0);
  user->SetCoin(5);
  Idle(120);
  EXPECT_EQ(Count(kSave), 0u);

  engine::Time::SetTimeScale(1);
  Idle(61);
  ASSERT_TRUE(Driver().RunUntil([&] { return Count(kSave) == 1; }, 5));
  EXPECT_EQ(LastSaveBody(), SaveBody(5));
}

TEST_F(UserSyncTest, AFailedSaveIsSentAgainWithTheSameValues) {
  // Just the first save is answered with 500; the retry meets a normal server.
  server.Switches().ForceStatus(kSave, 500, 1);
  user->SetCoin(6);
  Idle(60.5);
  ASSERT_EQ(Count(kSave), 1u);
  // A failed save must leave the values marked and the auto-save running, or nothing would send
  // them again.
  EXPECT_TRUE(user->HasUnsentValues());
  EXPECT_TRUE(user->isRunAutoSave);

  Idle(2);  // a second later, backing off
  ASSERT_EQ(Count(kSave), 2u);
  const auto saves = server.Requests().For(kSave);
  EXPECT_EQ(saves[0].body, saves[1].body);
  EXPECT_EQ(saves[1].status, 200);
  EXPECT_FALSE(user->HasUnsentValues());

  Idle(120);
  EXPECT_EQ(Count(kSave), 2u);
}

// The answer to the save of 7 may acknowledge 7 and no more. If it cleared the mark for whatever
// the record holds by then, the 8 would never reach the server.
TEST_F(UserSyncTest, AChangeMadeWhileASaveIsOutIsSentByTheNextAutoSave) {
  // Holds the first answer back long enough for the coin to change while the request is out.
  server.Switches().SetDelay(kSave, std::chrono::milliseconds(300), 1);
  user->SetCoin(7);
  Idle(60);
  ASSERT_TRUE(Driver().RunUntil([&] { return Count(kSave) == 1; }, 5));
  user->SetCoin(8);  // the request with 7 is still out

  ASSERT_TRUE(Driver().RunUntil([&] { return server.Requests().For(kSave)[0].status == 200; }, 30));
  EXPECT_EQ(server.Requests().For(kSave)[0].body, SaveBody(7));
  // Leaves room for a whole interval after the answer.
  Idle(62);
  ASSERT_EQ(Count(kSave), 2u);
  EXPECT_EQ(LastSaveBody(), SaveBody(8));
}

TEST_F(UserSyncTest, APendingChangeIsSentAtOnceWhenTheAppLosesFocusOrPauses) {
  user->SetCoin(9);
  Driver().Runtime().SetFocus(false);
  // The 5 s limit is far below the sixty of the auto-save, so the save can only come from the loss
  // of focus. The same holds for the pause below.
  ASSERT_TRUE(Driver().RunUntil([&] { return Count(kSave) == 1; }, 5));
  EXPECT_EQ(LastSaveBody(), SaveBody(9));

  Idle(1);
  user->SetCoin(10);
  Driver().Runtime().SetPause(true);
  ASSERT_TRUE(Driver().RunUntil([&] { return Count(kSave) == 2; }, 5));
  EXPECT_EQ(LastSaveBody(), SaveBody(10));

  // The wait that each change had started must not send the values a second time.
  Idle(120);
  EXPECT_EQ(Count(kSave), 2u);
}

TEST_F(UserSyncTest, APendingChangeIsSentBeforeTheAppQuits) {
  user->SetCoin(12);
  Idle(1);
  EXPECT_EQ(Count(kSave), 0u);

  // The checks follow without any further waiting, so the save has to be sent and answered by the
  // time the restart returns.
  Driver().RestartRuntime();

  EXPECT_EQ(Count(kSave), 1u);
  EXPECT_EQ(LastSaveBody(), SaveBody(12));
  EXPECT_EQ(server.Api().Account(DeviceId())->coin, 12);
}

// Money takes no part in the auto-save. Each change is a request of its own carrying the signed
// difference, and the server's account holds the balance.
TEST_F(UserSyncTest, MoneyRules) {
  EXPECT_FALSE(Await(user->UseMoneyAsync(1)).isSuccess);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, "Không đủ money"), 1);
  EXPECT_FALSE(Await(user->AddMoneyAsync(-1)).isSuccess);
  EXPECT_FALSE(Await(user->UseMoneyAsync(-1)).isSuccess);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, "money không thể truyền số âm"), 2);
  // Spending more than the balance and negative amounts are turned down before anything is sent.
  EXPECT_EQ(Count(kMoney), 0u);

  // Zero is a valid amount in both directions and does go to the server.
  EXPECT_TRUE(Await(user->AddMoneyAsync(0)).isSuccess);
  EXPECT_TRUE(Await(user->UseMoneyAsync(0)).isSuccess);
  ASSERT_EQ(Count(kMoney), 2u);
  EXPECT_EQ(server.Requests().For(kMoney)[0].body, "{\n  \"money\": 0\n}");
  EXPECT_EQ(server.Requests().For(kMoney)[1].body, "{\n  \"money\": 0\n}");

  int announced = -1;
  user->onChangeMoney.Add([&](int money) { announced = money; });
  EXPECT_TRUE(Await(user->AddMoneyAsync(5)).isSuccess);
  EXPECT_TRUE(Await(user->UseMoneyAsync(2)).isSuccess);
  EXPECT_EQ(user->Money(), 3);
  EXPECT_EQ(announced, 3);
  EXPECT_EQ(Orvia::SDK::DataSave::GetInt("Money", -1), 3);
  EXPECT_EQ(server.Api().Account(DeviceId())->money, 3);
  // Index 3 because the two zero requests and the 5 went before it. The body holds the change of
  // -2, not the balance of 3.
  EXPECT_EQ(server.Requests().For(kMoney)[3].body, "{\n  \"money\": -2\n}");
}

// Three answers in turn: a number, a refusal, and a success whose data is no number. Only the
// first may change the money.
TEST_F(UserSyncTest, GetMoneyReadsTheServersMoneyUnlessItRefuses) {
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.money = 12; });
  int events = 0;
  user->onChangeMoney.Add([&](int) { ++events; });

  EXPECT_TRUE(Await(user->GetMoneyAsync())->isSuccess);
  EXPECT_EQ(user->Money(), 12);
  EXPECT_EQ(events, 1);

  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& a) { a.money = 20; });
  server.Switches().SetIsSuccessFalse("GET /api/v1/user/money", 1);
  EXPECT_FALSE(Await(user->GetMoneyAsync())->isSuccess);
  EXPECT_EQ(user->Money(), 12);
  EXPECT_EQ(events, 1);

  server.Switches().ScriptAnswers("GET /api/v1/user/money", {test_support::ScriptedAnswer::Envelope(
                                                                true, "lots", "GET_SUCCESS", "")});
  const auto unreadable = Await(user->GetMoneyAsync());
  // The envelope says success, but a value that cannot be read turns the result into a failure
  // that names the member, and the 12 stays.
  EXPECT_FALSE(unreadable->isSuccess);
  EXPECT_EQ(unreadable->message, "member \"data\" is a text, not a number");
  EXPECT_EQ(user->Money(), 12);
}

// Tests that start before the first login.
class FirstLoginSyncTest : public client_test::ClientTest {
 protected:
  void Idle(double seconds) { Driver().RunFor(seconds, 0.1); }
};

// The account and the delay have to be in place before the first login, since that login's own
// save is the request under test.
TEST_F(FirstLoginSyncTest, TwoOverlappingSavesOfTheSameValuesSendOneRequest) {
  const std::string deviceId = engine::PlatformInfo::DeviceUniqueIdentifier();
  server.Api().UpdateAccount(deviceId, [](test_support::PublisherAccount& a) { a.coin = 11; });
  server.Switches().SetDelay(kSave, std::chrono::milliseconds(300), 1);

  ASSERT_TRUE(Login()->isSuccess);  // the new record sends coin 11 back ...
  OrviaUser* user = OrviaLoginSupport::User();
  ASSERT_TRUE(Driver().RunUntil([&] { return Count(kSave) == 1; }, 5));
  // Equal to what the request on its way already carries, so it is no new change, and the loss of
  // focus finds nothing more to send.
  user->SetCoin(11);                   // ... and while that is out, the same value is set
  Driver().Runtime().SetFocus(false);  // and saved at once

  // Long enough for two auto-save intervals, so a late duplicate would show.
  Idle(130);
  EXPECT_EQ(Count(kSave), 1u);
  EXPECT_EQ(LastBody(server), SaveBody(11));
  EXPECT_FALSE(user->HasUnsentValues());
}

TEST_F(FirstLoginSyncTest, MoneyOfARecordBuiltFromLocalDataIsRightAtOnce) {
  // One failure only: the first login leaves a local record without a token, and the login that
  // the 401 brings about later can succeed.
  server.Switches().ForceStatus("/api/v1/user/login", 500, 1);
  ASSERT_FALSE(Login()->isSuccess);
  OrviaUser* user = OrviaLoginSupport::User();
  ASSERT_TRUE(user->isLocalData);

  // Sent without a token: the 401 answer brings a login, and the request goes again.
  EXPECT_TRUE(Await(user->AddMoneyAsync(5)).isSuccess);
  EXPECT_EQ(user->Money(), 5);
  EXPECT_TRUE(Await(user->UseMoneyAsync(1)).isSuccess);
  EXPECT_EQ(user->Money(), 4);
  // The add counts twice, once refused with 401 and once sent again, and the use once. The refused
  // one must not be added to the balance: 0 + 5 - 1 = 4.
  EXPECT_EQ(Count(kMoney), 3u);
}

}  // namespace
