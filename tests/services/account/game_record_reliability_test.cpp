// The game-side user's record when the account's game data is damaged: a mistyped member
// costs only that member, and a text that is not JSON is copied aside and never replaced by
// the default record until the player changes something.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/time.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_sdk_user.h"
#include "services/account/orvia_user.h"
#include "services/net/orvia_config.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::DataSave;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaSDKUser;

class GameRecordTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    client_test::UseInProcessServer();
    ASSERT_TRUE(Login()->isSuccess);
    account = OrviaLoginSupport::User();
  }
  Orvia::SDK::OrviaUser* account = nullptr;
  OrviaSDKUser user;
};

TEST_F(GameRecordTest, AMistypedMemberKeepsTheOwnedSkinsAndTheNextSaveSendsThem) {
  account->SetGameData(
      R"({"equippedSkin": "2", "lastScore": 40, "skinInfos": [{"id": "Gold", "watchedAds": 0,)"
      R"( "isPurchased": true}, {"id": "Neon", "watchedAds": 1, "isPurchased": true}]})");
  const auto record = user.GameData();
  EXPECT_EQ(record->equippedSkin, 0);
  EXPECT_EQ(record->lastScore, 40);
  ASSERT_EQ(record->SkinInfos().size(), 2u);
  EXPECT_TRUE(record->SkinInfos()[1]->isPurchased);
  EXPECT_EQ(GetLog().CountContaining("GameData.equippedSkin is a text, not a number"), 1);

  record->equippedSkin = 1;  // the player equips a skin; the game saves its record
  user.SetGameData(record);
  const auto sent = Json::parse(account->GameData());
  ASSERT_EQ(sent["skinInfos"].size(), 2u);
  EXPECT_EQ(sent["skinInfos"][0]["id"], "Gold");
  EXPECT_EQ(sent["skinInfos"][1]["isPurchased"], true);
}

TEST_F(GameRecordTest, ATextThatIsNotJsonIsCopiedAsideAndNeverReplacedByTheDefault) {
  account->SetGameData("{\"skinInfos\": [{\"id\": \"Gold\", \"isPur");
  const std::string damaged = account->GameData();
  ASSERT_TRUE(Driver().RunUntil([&] { return !account->HasUnsentValues(); }, 120));

  const auto now =
      std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch())
          .count();
  const auto record = user.GameData();  // the default record is shown
  EXPECT_TRUE(record->SkinInfos().empty() || !record->SkinInfos()[0]->isPurchased);
  const Json copies = Json::parse(DataSave::GetString(OrviaSDKUser::kUnreadableGameData, "[]"));
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]["text"], damaged);
  EXPECT_EQ(copies[0]["time"], now);

  // Coins change, the auto-save runs: the server's record stays the damaged text.
  account->SetCoin(account->Coin() + 5);
  ASSERT_TRUE(Driver().RunUntil([&] { return !account->HasUnsentValues(); }, 120));
  EXPECT_EQ(account->GameData(), damaged);

  // A second reading (the next start) keeps one copy only.
  OrviaSDKUser later;
  later.GameData();
  EXPECT_EQ(Json::parse(DataSave::GetString(OrviaSDKUser::kUnreadableGameData, "[]")).size(), 1u);
}

}  // namespace
