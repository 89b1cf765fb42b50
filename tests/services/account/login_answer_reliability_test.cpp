// What a login makes of a misbehaving answer: each member of the user object is read on its
// own, so one bad member never costs the game record, and every number of the game
// configuration goes through the range-checked conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/platform_info.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_sdk_user.h"
#include "services/account/orvia_user.h"
#include "services/net/base64.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::OrviaLoginSupport;
using test_support::ScriptedAnswer;

// Compared character for character with the record and, in base64, with the server's account, so a
// change in spacing or member order counts as different game data.
constexpr const char* kOwnedSkins =
    R"({"equippedSkin":2,"lastScore":40,"skinInfos":[{"id":"Gold","watchedAds":0,"isPurchased":true}]})";

class LoginAnswerTest : public client_test::ClientTest {
 protected:
  std::string DeviceId() { return engine::PlatformInfo::DeviceUniqueIdentifier(); }
  // A login answer as the server sends it, with `edit` applied to its user object.
  void ScriptLogin(const std::function<void(Json&)>& edit) {
    // The token runs out 3600 seconds after serverNow, so it is still valid when the login reads
    // it. Tests that check the server's account afterwards also fill it through UpdateAccount.
    Json user = {{"id", "u1"},
                 {"accessToken", server.Api().IssueToken(DeviceId(), serverNow + 3600)},
                 {"deviceId", DeviceId()},
                 {"coin", 12},
                 {"money", 3},
                 {"gameData", Orvia::SDK::Base64Encode(kOwnedSkins)},
                 {"adsCountdown", Json::object()}};
    edit(user);
    server.Switches().ScriptAnswers("POST /api/v1/user/login",
                                    {ScriptedAnswer::Envelope(true, user, "LOGIN_SUCCESS", "ok")});
  }
};

TEST_F(LoginAnswerTest, ABadCooldownKeepsTheGameRecordAndTheOtherCooldowns) {
  // Account and answer start with the same coins and skins, so skins missing from the account at
  // the end would have been lost through a save.
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& account) {
    account.coin = 12;
    account.gameData = Orvia::SDK::Base64Encode(kOwnedSkins);
  });
  ScriptLogin([](Json& user) {
    user["adsCountdown"] = {{"doubleRewardCD_app", "soon"}, {"shopGemRewardCD_app", 30}};
  });

  ASSERT_TRUE(Login()->isSuccess);
  auto* user = OrviaLoginSupport::User();
  EXPECT_EQ(user->GameData(), kOwnedSkins);
  EXPECT_EQ(user->Coin(), 12);
  EXPECT_EQ(user->adCooldownHelper.GetCooldown("shopGemRewardCD_app"), 30);
  // -1 stands for no cooldown held; the text "soon" must not turn into 0 or cost the 30 beside it.
  EXPECT_EQ(user->adCooldownHelper.GetCooldown("doubleRewardCD_app"), -1);
  EXPECT_EQ(GetLog().CountContaining("adsCountdown: member \"doubleRewardCD_app\" is a text"), 1);

  // Whatever the record sends back keeps the owned skins on the server.
  Driver().RunFor(2);
  EXPECT_EQ(server.Api().Account(DeviceId())->gameData, Orvia::SDK::Base64Encode(kOwnedSkins));
}

TEST_F(LoginAnswerTest, EachBadMemberIsLoggedAndKeepsItsValueWhileTheOthersAreRead) {
  ScriptLogin([](Json& user) {
    user["money"] = "many";
    user["exp"] = 2.5;
    user["adMob"] = "none";
    // 1e20 has no fraction but exceeds even a 64-bit integer (about 9.2e18), so it is refused for
    // its range, while the 2.5 above is refused for its fraction.
    user["win"] = 1e20;
    user["lose"] = 4;
  });

  ASSERT_TRUE(Login()->isSuccess);
  auto* user = OrviaLoginSupport::User();
  EXPECT_EQ(user->Coin(), 12);
  EXPECT_EQ(user->Money(), 0);
  EXPECT_EQ(user->Exp(), 0);
  EXPECT_EQ(user->Win(), 0);
  EXPECT_EQ(user->Lose(), 4);
  EXPECT_EQ(user->GameData(), kOwnedSkins);
  EXPECT_FALSE(user->adMob.has_value());
  for (const char* line : {"member \"money\" is a text", "member \"exp\" is not a whole number",
                           "member \"adMob\" is not an object", "member \"win\" is out of range"}) {
    EXPECT_EQ(GetLog().CountContaining(line), 1) << line;
  }
}

// Config numbers that no int holds exactly: each gives the caller's default and one line.
TEST_F(LoginAnswerTest, ConfigNumbersThatDoNotFitGiveTheDefaultAndALogLine) {
  ScriptLogin([](Json& user) {
    // For "big" the value alone proves nothing: 4294967296 is 2^32, and cut to 32 bits it would
    // become 0, the same as the default. The log counts in the loop tell a refusal from a silent
    // cut.
    user["gameConfig"] = Json::parse(
        R"({"huge": 1e20, "tiny": -1e20, "half": 2.5, "text": "7", "flag": true, "none": null,
            "big": 4294967296, "whole": 7.0, "rate": 5})");
  });
  ASSERT_TRUE(Login()->isSuccess);
  auto* account = OrviaLoginSupport::User();
  Orvia::SDK::OrviaSDKUser user;

  for (const char* key : {"huge", "tiny", "half", "text", "flag", "none", "big"}) {
    SCOPED_TRACE(key);
    GetLog().Clear();
    EXPECT_EQ(user.GetConfig<int>(key), 0);
    EXPECT_EQ(GetLog().CountContaining(std::string("Game config \"") + key + "\""), 1);
    EXPECT_EQ(account->GetConfig<int>(key), 0);
    EXPECT_EQ(GetLog().CountContaining(std::string("GetConfig(\"") + key + "\")"), 1);
  }
  GetLog().Clear();
  EXPECT_EQ(user.GetConfig<int>("rate"), 5);
  // 7.0 passes as an int because its fraction is zero. The next two reads show that values refused
  // as int are accepted for a type that holds them: 2.5 as double, 2^32 as long long.
  EXPECT_EQ(user.GetConfig<int>("whole"), 7);
  EXPECT_EQ(user.GetConfig<double>("half"), 2.5);
  EXPECT_EQ(user.GetConfig<long long>("big"), 4294967296LL);
  // An absent key gives the default silently, unlike "none", which is present with null and is
  // logged; the empty log below depends on this.
  EXPECT_EQ(account->GetConfig<int>("missing"), 0);
  EXPECT_EQ(GetLog().Lines().size(), 0u) << GetLog().Dump();
}

// Its length of 94 bytes is one more than a multiple of three, so its base64 ends in "==". A text
// whose length divides by three has no padding, and the NoPadding case would then test nothing.
constexpr const char* kOtherSkins =
    R"({"equippedSkin":0,"lastScore":5,"skinInfos":[{"id":"Neon","watchedAds":1,"isPurchased":true}]})";

struct GameDataCase {
  const char* name;
  Json gameData;         // the answer's "gameData"
  const char* expected;  // the record's game data afterwards
  const char* line;      // the error line, if any
};

class GameDataAnswerTest : public LoginAnswerTest,
                           public ::testing::WithParamInterface<GameDataCase> {};

// A "gameData" that cannot be read keeps the game data on both sides; base64 that decodes
// is read even with a trailing line break or without its padding.
TEST_P(GameDataAnswerTest, TheGameDataIsNeverReplacedByNothing) {
  // The first login takes the server's own answer and puts the owned skins into the record; only
  // then can the second, scripted one show whether it replaces them.
  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& account) {
    account.coin = 12;
    account.gameData = Orvia::SDK::Base64Encode(kOwnedSkins);
  });
  ASSERT_TRUE(Login()->isSuccess);
  auto* user = OrviaLoginSupport::User();
  ASSERT_EQ(user->GameData(), kOwnedSkins);
  Driver().RunFor(2);

  ScriptLogin([](Json& answer) { answer["gameData"] = GetParam().gameData; });
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(user->GameData(), GetParam().expected);
  // A null line skips the log check; it does not assert that nothing was logged.
  if (GetParam().line) {
    EXPECT_EQ(GetLog().CountContaining(GetParam().line), 1);
  }

  user->SetCoin(user->Coin() + 5);  // the next save carries the game data back
  ASSERT_TRUE(Driver().RunUntil([&] { return !user->HasUnsentValues(); }, 70));
  Driver().RunFor(1);
  const auto account = server.Api().Account(DeviceId());
  ASSERT_TRUE(account && account->gameData);
  EXPECT_EQ(*account->gameData, Orvia::SDK::Base64Encode(GetParam().expected));
  // 17 is the scripted 12 plus the 5 added above, so the account shows this save and not an
  // earlier one.
  EXPECT_EQ(account->coin, 17);
}

std::string Unpadded(std::string text) {
  while (!text.empty() && text.back() == '=') text.pop_back();
  return text;
}

// The first three cases must be refused and expect the old skins; the last two decode and expect
// the new ones. An object is refused even though it holds a skin list, since the member must be a
// text.
INSTANTIATE_TEST_SUITE_P(
    Table, GameDataAnswerTest,
    ::testing::Values(
        GameDataCase{"ANumber", 42, kOwnedSkins, "member \"gameData\" is not a text"},
        GameDataCase{"AnObject", Json{{"skinInfos", Json::array()}}, kOwnedSkins,
                     "member \"gameData\" is not a text"},
        GameDataCase{"NotBase64", "not base64!", kOwnedSkins, "member \"gameData\" is not base64"},
        GameDataCase{"ATrailingLineBreak", Orvia::SDK::Base64Encode(kOtherSkins) + "\n",
                     kOtherSkins, nullptr},
        GameDataCase{"NoPadding", Unpadded(Orvia::SDK::Base64Encode(kOtherSkins)), kOtherSkins,
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginAnswerTest, AbsentValuesKeepTheRecordsAndANewAccountStartsAtZero) {
  const auto withoutValues = [](Json& answer) {
    for (const char* name : {"coin", "exp", "levelMapCurrent", "gameData"}) answer.erase(name);
  };
  ScriptLogin(withoutValues);
  ASSERT_TRUE(Login()->isSuccess);
  auto* user = OrviaLoginSupport::User();
  EXPECT_EQ(user->Coin(), 0);
  EXPECT_EQ(user->GameData(), "");

  server.Api().UpdateAccount(DeviceId(), [](test_support::PublisherAccount& account) {
    account.coin = 30;
    account.exp = 5;
    account.levelMapCurrent = 2;
    account.gameData = Orvia::SDK::Base64Encode(kOwnedSkins);
  });
  // The refresh, not a login, brings 30, 5, 2 and the skins into the same record, giving the next
  // login values it could lose.
  ASSERT_TRUE(Await(OrviaLoginSupport::LoadUser())->isSuccess);
  ASSERT_EQ(user->Coin(), 30);
  Driver().RunFor(2);

  // Drops the lines of the first login, which lacked the same members, so the counts below are for
  // the second one.
  GetLog().Clear();
  ScriptLogin(withoutValues);
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(user->Coin(), 30);
  EXPECT_EQ(user->Exp(), 5);
  EXPECT_EQ(user->LevelMapCurrent(), 2);
  EXPECT_EQ(user->GameData(), kOwnedSkins);
  for (const char* name : {"coin", "exp", "levelMapCurrent", "gameData"}) {
    EXPECT_EQ(GetLog().CountContaining(std::string("member \"") + name + "\" is missing"), 1)
        << name;
  }

  user->SetCoin(user->Coin() + 1);  // the next save keeps the server's values
  ASSERT_TRUE(Driver().RunUntil([&] { return !user->HasUnsentValues(); }, 70));
  Driver().RunFor(1);
  const auto account = server.Api().Account(DeviceId());
  // 30 + 1: had the missing members been read as 0, this save would have written 1 coin and zeros
  // over the server's values.
  EXPECT_EQ(account->coin, 31);
  EXPECT_EQ(account->exp, 5);
  EXPECT_EQ(account->levelMapCurrent, 2);
  EXPECT_EQ(account->gameData, Orvia::SDK::Base64Encode(kOwnedSkins));
}

}  // namespace
