// The account record's data: reading the server's user object, the offline record, the
// game configuration, the local setters and the text forms.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "services/account/key_records.h"
#include "services/account/orvia_result_request.h"
#include "services/account/orvia_user.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::DataSave;
using Orvia::SDK::OrviaResultRequest;
using Orvia::SDK::OrviaUser;

// Both tests of the server's answer and tests of the local store run on this fixture. Its record
// is built from a user object holding just an empty adsCountdown, so a value seen later comes from
// that test's own loads and setters.
class UserRecordTest : public client_test::ClientTest {
 protected:
  // A record from a server user object whose values are all zero, so it sends nothing.
  std::shared_ptr<OrviaUser> ServerRecord() {
    return std::make_shared<OrviaUser>(Json{{"adsCountdown", Json::object()}});
  }
};

// Two loads run on one record. The first fills it, the second brings just a new money and a
// gameData that cannot be decoded. What the second leaves out must survive from the first, each
// gap with its own log line.
TEST_F(UserRecordTest, ReadsTheUserObjectAndKeepsWhatTheAnswerLeavesOutOrCannotBeRead) {
  auto user = ServerRecord();
  int reloads = 0;
  user->onReLoadUser.Add([&] { ++reloads; });
  user->LoadUser(Json::parse(R"({
    "id": "u1", "gamePackageId": "com.orvia.digger", "gameId": 3, "deviceId": "d", "adsId": "a",
    "platform": 1, "gameConfig": {"rate": 5}, "locked": true, "coin": 10, "money": 4, "exp": 2,
    "levelMapCurrent": 1, "win": 6, "lose": 7, "highRecord": 99,
    "tapJoy": {"KEY": "tj"}, "fyber": {"appId": "fy", "extra": 1},
    "adMob": {"bannerId": "b", "minimumAdCountdown": 30},
    "adsCountdown": {"doubleRewardCD_com.orvia.digger": 12},
    "gameData": "eyJsYXN0U2NvcmUiOjN9"
  })"));

  EXPECT_EQ(user->Id(), "u1");
  EXPECT_EQ(user->gameId, 3);
  EXPECT_EQ(user->platform, Orvia::SDK::Platform::IOS);
  EXPECT_TRUE(user->locked);
  EXPECT_EQ(user->Coin(), 10);
  EXPECT_EQ(user->Money(), 4);
  EXPECT_EQ(user->Win(), 6);
  EXPECT_EQ(user->Lose(), 7);
  EXPECT_EQ(user->HighRecord(), 99);
  // The answer spells this member "KEY", while the load in TextForms spells it "key"; both fill
  // the same field. The extra member inside fyber is passed over without harm.
  EXPECT_EQ(user->tapJoy->key, "tj");
  EXPECT_EQ(user->fyber->appId, "fy");
  EXPECT_EQ(user->adMob->bannerId, "b");
  EXPECT_EQ(user->adMob->minimumAdCountdown, 30);
  EXPECT_EQ(user->adCooldownHelper.GetCooldown("doubleRewardCD_com.orvia.digger"), 12);
  // The server sends gameData as base64, and the record hands out the decoded text.
  EXPECT_EQ(user->GameData(), R"({"lastScore":3})");
  // A load also writes money to the local store. The default of -1 would show up if the key had
  // not been written.
  EXPECT_EQ(DataSave::GetInt("Money", -1), 4);
  EXPECT_EQ(reloads, 1);

  // Cleared so that the counts below cover the second load alone.
  GetLog().Clear();
  user->LoadUser(Json::parse(R"({"money": 1, "gameData": "not base64!"})"));
  EXPECT_EQ(user->Coin(), 10);
  EXPECT_EQ(user->Exp(), 2);
  EXPECT_EQ(user->LevelMapCurrent(), 1);
  EXPECT_EQ(user->tapJoy->key, "tj");
  // Neither answer had an ironSource, so the optional stays empty rather than holding a key record
  // of empty texts.
  EXPECT_FALSE(user->ironSource.has_value());
  EXPECT_EQ(user->GameData(), R"({"lastScore":3})");
  // A missing adsCountdown is logged as an error, yet the cooldown of 12 read earlier is still
  // there, as checked further down.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, "adsCountdown not found"), 1);
  for (const char* line : {"member \"coin\" is missing; \"coin\" keeps its previous value",
                           "member \"exp\" is missing", "member \"levelMapCurrent\" is missing",
                           "member \"gameData\" is not base64; \"gameData\" keeps its previous"}) {
    EXPECT_EQ(GetLog().CountContaining(line), 1) << line;
  }
  EXPECT_EQ(user->adCooldownHelper.GetCooldown("doubleRewardCD_com.orvia.digger"), 12);
  // The event is raised once per load, even when parts of the answer could not be used.
  EXPECT_EQ(reloads, 2);
}

TEST_F(UserRecordTest, AMemberOfTheWrongTypeKeepsItsValueAndTheOthersAreRead) {
  auto user = ServerRecord();
  user->LoadUser(Json::parse(R"({"money": 8, "exp": 9, "adsCountdown": {}})"));
  int reloads = 0;
  user->onReLoadUser.Add([&] { ++reloads; });

  user->LoadUser(Json::parse(R"({"coin": 5, "money": "many", "exp": 3, "adsCountdown": {}})"));

  // The bad money sits between coin and exp. Both neighbours are read, so one unreadable member
  // does not end the load, and money stays at the 8 of the load before.
  EXPECT_EQ(user->Coin(), 5);
  EXPECT_EQ(user->Money(), 8);
  EXPECT_EQ(user->Exp(), 3);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(GetLog().CountContaining("LoadUser: member \"money\" is a text, not a number"), 1);
}

// A record built without a user object works from the local store. On an empty store it first
// writes its starting values, and a second record then picks up what the first one left.
TEST_F(UserRecordTest, AnOfflineRecordStartsTheLocalStoreAndReadsItBackLater) {
  auto fresh = std::make_shared<OrviaUser>();
  EXPECT_TRUE(fresh->isLocalData);
  EXPECT_TRUE(DataSave::IsFileExists());
  for (const char* key : {"HighRecord", "LevelMapCurrent", "Exp", "Coin", "Money"}) {
    // The numbers are read as text so that a key holding "0" can be told from a key never written,
    // which would give "missing".
    EXPECT_EQ(DataSave::GetString(key, "missing"), "0") << key;
  }
  // The same distinction for the game data: the key exists and holds an empty text.
  EXPECT_EQ(DataSave::GetString("GameData", "missing"), "");
  fresh->SetCoin(3);
  fresh->SetGameData("{}");
  // Written straight to the store, past the record, so the 6 read below can come from nowhere but
  // the store.
  DataSave::SetInt("Money", 6);

  DataSave::Unload();  // as a later start of the app
  auto later = std::make_shared<OrviaUser>();
  EXPECT_EQ(later->Coin(), 3);
  EXPECT_EQ(later->GameData(), "{}");
  EXPECT_EQ(later->Money(), 6);

  // Refreshed by a later login, it still reads its money from the store, which that wrote.
  later->LoadUser(Json::parse(R"({"money": 40, "adsCountdown": {}})"));
  // A successful load does not turn the record into a server one; the flag keeps telling how it
  // was built.
  EXPECT_TRUE(later->isLocalData);
  EXPECT_EQ(later->Money(), 40);
}

// The higher of the two scores wins: 120 here against 0 from the server stays 120, and 150 from
// the server then replaces it. Taking the answer as it is would wipe a best score not yet sent.
TEST_F(UserRecordTest, ALoginNeverLowersTheBestScoreKeptLocally) {
  auto user = ServerRecord();
  user->SetHighRecord(120);  // a best the server has not taken (the in-process one answers 0)
  user->LoadUser(Json::parse(R"({"highRecord": 0, "adsCountdown": {}})"));
  EXPECT_EQ(user->HighRecord(), 120);
  user->LoadUser(Json::parse(R"({"highRecord": 150, "adsCountdown": {}})"));
  EXPECT_EQ(user->HighRecord(), 150);
}

TEST_F(UserRecordTest, GameConfigurationLookups) {
  auto user = ServerRecord();
  // There are three ways to get 0. With no configuration loaded the lookup is logged, as here.
  // With one loaded, an absent name gives 0 silently, and a value of the wrong type gives 0 and a
  // log line.
  EXPECT_EQ(user->GetConfig<int>("rate"), 0);
  EXPECT_EQ(GetLog().CountContaining("GetConfig(\"rate\")"), 1);

  user->LoadUser(Json::parse(R"({"gameConfig": {"rate": 5, "name": "x"}, "adsCountdown": {}})"));
  GetLog().Clear();
  EXPECT_EQ(user->GetConfig<int>("rate"), 5);
  EXPECT_EQ(user->GetConfig<int>("delayLoading"), 0);
  EXPECT_EQ(GetLog().Lines().size(), 0u);
  EXPECT_EQ(user->GetConfig<int>("name"), 0);
  EXPECT_EQ(GetLog().CountContaining("GetConfig(\"name\")"), 1);
}

TEST_F(UserRecordTest, SettersWriteTheStoreAndRaiseTheirEvents) {
  auto user = ServerRecord();
  int coin = 0, level = 0;
  std::string data;
  user->onChangeCoin.Add([&](int v) { coin = v; });
  user->onChangeLevelMapCurrent.Add([&](int v) { level = v; });
  user->onChangeGameData.Add([&](std::string v) { data = v; });

  EXPECT_TRUE(Await(user->AddCoinAsync(4)).isSuccess);
  user->SetLevelMapCurrent(3);
  // The async form adds to the level while the plain setter assigns it: 3, then 3 + 2 = 5, which
  // is the value announced and stored.
  EXPECT_TRUE(Await(user->SetLevelMapCurrentAsync(2)).isSuccess);
  EXPECT_TRUE(Await(user->SaveDataAsync("{\"a\":1}")).isSuccess);

  EXPECT_EQ(coin, 4);
  EXPECT_EQ(level, 5);
  EXPECT_EQ(data, "{\"a\":1}");
  EXPECT_EQ(DataSave::GetInt("Coin", 0), 4);
  EXPECT_EQ(DataSave::GetInt("LevelMapCurrent", 0), 5);
  EXPECT_EQ(DataSave::GetString("GameData", ""), "{\"a\":1}");
  // The changes above are not on the server yet, so the auto-save is waiting to send them.
  EXPECT_TRUE(user->isRunAutoSave);

  // 4 + INT_MAX does not fit an int. The call fails with a message and the coin stays at 4 instead
  // of wrapping round to a negative amount.
  const auto overflow = Await(user->AddCoinAsync(INT_MAX));
  EXPECT_FALSE(overflow.isSuccess);
  EXPECT_EQ(overflow.message, "coin out of range");
  EXPECT_EQ(user->Coin(), 4);
}

TEST_F(UserRecordTest, TextForms) {
  auto user = ServerRecord();
  user->LoadUser(Json::parse(R"({
    "id": "u1", "gamePackageId": "p", "gameId": 2, "deviceId": "d", "adsId": "a", "platform": 0,
    "gameConfig": {"rate": 5}, "coin": 10, "exp": 3, "levelMapCurrent": 1,
    "tapJoy": {"key": "tj"}, "ironSource": {"banner": "b", "interstitial": "i", "reward": "r", "appId": "x"},
    "adsCountdown": {}, "gameData": "e30="
  })"));
  // The text is compared whole, so the order of the members, the capitalised False and the
  // two-space indent of gameConfig all count. Money, win, lose and the best score are not part of
  // it.
  EXPECT_EQ(user->ToString(),
            "User { id = u1, gamePackageId = p, gameId = 2, deviceId = d, adsId = a, "
            "platform = Android, gameConfig = {\n  \"rate\": 5\n}, locked = False, coin = 10, "
            "exp = 3, levelMapCurrent = 1, gameData = {}, tapJoy = key = tj, "
            "ironSource = banner = b, interstitial = i, reward = r, appId = x }");
  // Loading a user object writes to the store, and the next text has to show a record with nothing
  // behind it.
  DataSave::DeleteAll();  // a new account on a new install
  EXPECT_EQ(
      ServerRecord()->ToString(),
      "User { id = , gamePackageId = , gameId = 0, deviceId = , adsId = , platform = Android, "
      "gameConfig = , locked = False, coin = 0, exp = 0, levelMapCurrent = 0, gameData = , "
      "tapJoy = , ironSource =  }");
  EXPECT_EQ(Orvia::SDK::FyberKey{"f"}.ToString(), "key = f");

  // One text given to the failure fills both code and message. The -1 in coin and exp stands for a
  // result that carries no amounts, since 0 would be a valid one.
  EXPECT_EQ(
      OrviaResultRequest::CreateResultFail("boom").ToString(),
      "ResultRequest { isSuccess = False, code = boom, message = boom, coin = -1, exp = -1 }");
  EXPECT_EQ(OrviaResultRequest::CreateResultSuccess().ToString(),
            "ResultRequest { isSuccess = True, code = , message = , coin = -1, exp = -1 }");
  // Here data is a plain number, not an object. The result is still a success, coin keeps its -1,
  // and the absent code and message stay empty optionals.
  const auto parsed = OrviaResultRequest::Parse(Json::parse(R"({"isSuccess": true, "data": 3})"));
  EXPECT_TRUE(parsed.isSuccess);
  EXPECT_FALSE(parsed.code.has_value());
  EXPECT_FALSE(parsed.message.has_value());
  EXPECT_EQ(parsed.coin, -1);
  // A text in place of the boolean counts as a failure and does not throw.
  EXPECT_EQ(OrviaResultRequest::Parse(Json::parse(R"({"isSuccess": "yes"})")).isSuccess, false);
}

}  // namespace
