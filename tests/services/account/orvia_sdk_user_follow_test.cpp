// The game-side user's kept game data follows the account: a refresh that changes the
// account's game data rebuilds the record the game holds, in place and over the game's own
// unwritten changes, and a write of the game's data never goes over a copy older than the
// account's.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/device/platform_info.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_sdk_user.h"
#include "services/account/orvia_user.h"
#include "services/net/base64.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaSDKUser;
using Skins = std::set<std::string>;

Json Record(int equipped, std::initializer_list<std::pair<const char*, bool>> skins) {
  Json list = Json::array();
  for (const auto& [id, owned] : skins)
    list.push_back({{"id", id}, {"watchedAds", 0}, {"isPurchased", owned}});
  return {{"equippedSkin", equipped}, {"lastScore", 0}, {"skinInfos", list}};
}

Skins Owned(const std::string& text) {
  Skins owned;
  const Json data = Json::parse(text);
  for (const auto& skin : data["skinInfos"]) {
    if (skin["isPurchased"] == true) owned.insert(skin["id"].get<std::string>());
  }
  return owned;
}

class GameUserFollowTest : public client_test::ClientTest {
 protected:
  void SetServerGameData(const Json& data) {
    server.Api().UpdateAccount(engine::PlatformInfo::DeviceUniqueIdentifier(),
                               [&](test_support::PublisherAccount& account) {
                                 account.gameData = Orvia::SDK::Base64Encode(data.dump());
                               });
  }
  void SetUp() override {
    ClientTest::SetUp();
    SetServerGameData(Record(0, {{"red", true}, {"blue", false}}));
    ASSERT_TRUE(Login()->isSuccess);
    // The first login's full save goes first, so that it cannot undo the test's server changes.
    ASSERT_TRUE(Driver().RunUntil([this] { return Count("PUT /api/v1/user") == 1; }, 10));
    Driver().RunFor(1);
    reLoadHandle = user.onReLoadGameData().Add([this] { ++reloads; });
  }
  OrviaSDKUser user;
  int reLoadHandle = 0;
  int reloads = 0;
};

TEST_F(GameUserFollowTest, ARefreshThatChangesTheGameDataRebuildsTheKeptRecordOverTheGamesChanges) {
  const auto record = user.GameData();
  ASSERT_EQ(record->SkinInfos().size(), 2u);
  record->SkinDict()["blue"] = record->SkinInfos()[1];  // the game indexes its records
  record->lastScore = 57;                               // and changes one, not written yet

  // Bought on another device: the server's record owns blue and wears it.
  SetServerGameData(Record(1, {{"red", true}, {"blue", true}}));
  ASSERT_TRUE(Await(OrviaLoginSupport::LoadUser())->isSuccess);
  EXPECT_EQ(user.GameData(), record);  // the same record, which every holder sees
  EXPECT_EQ(Owned(record->ToJsonText()), (Skins{"red", "blue"}));
  EXPECT_EQ(record->equippedSkin, 1);
  EXPECT_EQ(record->lastScore, 57);
  ASSERT_EQ(record->SkinDict().size(), 1u);
  EXPECT_EQ(record->SkinDict().at("blue"), record->SkinInfos()[1]);
  EXPECT_EQ(reloads, 1);

  // A refresh that brings nothing new leaves the record alone.
  ASSERT_TRUE(Await(OrviaLoginSupport::LoadUser())->isSuccess);
  EXPECT_EQ(reloads, 1);
}

TEST_F(GameUserFollowTest, AWriteOverAnOlderCopyIsLaidOverTheAccountsNewerGameData) {
  const auto record = user.GameData();
  // The account's game data changes with no reload (another writer of the account).
  OrviaLoginSupport::User()->SetGameData(
      Record(0, {{"red", true}, {"blue", true}, {"gold", true}}).dump());

  // The game buys green on the record it read before, and sends it.
  record->SkinInfos().push_back(std::make_shared<Skin>("green", 0, true));
  ASSERT_EQ(Await(user.SaveDataAsync(record->ToJsonText())), RequestResult::Success);
  const Skins all{"red", "blue", "gold", "green"};
  EXPECT_EQ(Owned(OrviaLoginSupport::User()->GameData()), all);
  EXPECT_EQ(Owned(record->ToJsonText()), all);
  EXPECT_EQ(reloads, 1);
}

}  // namespace
