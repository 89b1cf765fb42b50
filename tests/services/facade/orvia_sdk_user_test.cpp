// The game-side user adapter: the kept game-data record, forwarding to the account, the save
// file "playerdata.data" in MS-NRBF and what an unreadable one does, and the answers without
// an account. The account comes from a login against the in-process server.
#include "services/account/orvia_sdk_user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/nrbf_type.h"
#include "engine/storage/nrbf_value.h"
#include "engine/storage/nrbf_writer.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/net/orvia_config.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaSDKUser;

// This text has spaces after its colons and commas, while the text written from a record is
// compact. An exact comparison therefore tells whether the account holds the default text or one
// made from a record.
constexpr const char* kDefaultText = R"({"equippedSkin": 0, "lastScore": 0, "skinInfos": []})";

// Replaces whatever the save file held; binary mode keeps the bytes exactly as given.
void WriteBytes(const std::string& bytes) {
  std::ofstream out(OrviaSDKUser::SaveFilePath(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that cannot be opened reads as an empty string, so a search in the result then finds
// nothing.
std::string ReadBytes() {
  std::ifstream in(OrviaSDKUser::SaveFilePath(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The adapter under test exists before any account does. Tests that call SignIn late, or not at
// all, use this to see what it answers without one.
class SdkUserTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    client_test::UseInProcessServer();
  }
  // Can be called more than once in a test; a repeated login fetches the game configuration again.
  Orvia::SDK::OrviaUser& SignIn() {
    EXPECT_TRUE(Await(OrviaLoginSupport::LoginAsync()).value().isSuccess);
    return *OrviaLoginSupport::User();
  }
  OrviaSDKUser user;
};

TEST_F(SdkUserTest, AnEmptyAccountTextGivesTheDefaultRecordWhichBecomesTheAccountsText) {
  auto& account = SignIn();
  // The first read does the work: it finds no text in the account, builds the record from the
  // default text and stores that text in the account.
  const auto first = user.GameData();
  EXPECT_EQ(first->equippedSkin, 0);
  EXPECT_TRUE(first->SkinInfos().empty());
  EXPECT_EQ(account.GameData(), kDefaultText);
  EXPECT_EQ(GetLog().Count(std::string("Load local data: ") + kDefaultText), 1);

  first->equippedSkin = 3;  // a change the game makes to the kept record
  // Comparing the shared pointers shows that the very same record comes back, so the game may
  // change it in place and read its change again.
  EXPECT_EQ(user.GameData(), first);
  EXPECT_EQ(user.GameData()->equippedSkin, 3);
  // Still one line after three reads, so the text was not parsed again.
  EXPECT_EQ(GetLog().CountContaining("Load local data: "), 1);
}

TEST_F(SdkUserTest, TheAccountsTextIsReadOnceAndAWriteStoresTheJsonForm) {
  auto& account = SignIn();
  // Put in place before the first read, because the record is built then and kept afterwards.
  account.SetGameData(R"({"equippedSkin": 2, "skinInfos": [{"id": "Gold", "isPurchased": true}]})");
  const auto data = user.GameData();
  EXPECT_EQ(data->equippedSkin, 2);
  ASSERT_EQ(data->SkinInfos().size(), 1u);
  EXPECT_EQ(data->SkinInfos()[0]->id, "Gold");
  EXPECT_EQ(GetLog().CountContaining("server data: "), 1);

  auto replaced = std::make_shared<GameData>();
  replaced->lastScore = 17;
  // A write does two things: it makes this object the kept record and stores its JSON in the
  // account at once.
  user.SetGameData(replaced);
  EXPECT_EQ(user.GameData(), replaced);
  EXPECT_EQ(account.GameData(), R"({"equippedSkin":0,"lastScore":17,"skinInfos":[]})");
}

TEST_F(SdkUserTest, AnUnreadableAccountTextShowsTheDefaultRecordAndIsKeptUntilAWrite) {
  auto& account = SignIn();
  account.SetGameData("{not json");
  const auto data = user.GameData();
  EXPECT_EQ(data->equippedSkin, 0);
  // The unreadable text stays where it is, so merely showing a default record does not destroy
  // what the account holds.
  EXPECT_EQ(account.GameData(), "{not json");
  EXPECT_EQ(GetLog().CountContaining("The account's game data cannot be read"), 1);

  // An explicit save is the write that replaces the unreadable text.
  EXPECT_EQ(Await(user.SaveDataAsync(data->ToJsonText())), RequestResult::Success);
  EXPECT_EQ(account.GameData(), data->ToJsonText());
}

TEST_F(SdkUserTest, ValuesAndEventsAreTheAccounts) {
  std::vector<int> coins;
  // Added while there is no account, yet it hears the changes made after the login. The login
  // itself raises no event, so the list ends as 25 and 30.
  user.onChangeCoin().Add([&](int coin) { coins.push_back(coin); });  // before the login
  auto& account = SignIn();
  user.SetCoin(25);
  user.SetHighRecord(120);
  EXPECT_EQ(account.Coin(), 25);
  EXPECT_EQ(user.Coin(), 25);  // independent of the high record
  EXPECT_EQ(user.HighRecord(), 120);
  user.SetLevelMapCurrent(4);
  EXPECT_EQ(account.LevelMapCurrent(), 4);
  // Set on the account rather than through the adapter, and the adapter's listener is still told.
  account.SetCoin(30);
  EXPECT_EQ(coins, (std::vector<int>{25, 30}));

  Orvia::SDK::OrviaConfig::Instance().gameConfig = R"({"rate": 5})";
  SignIn();  // the configuration comes with the next login
  EXPECT_EQ(user.GetConfig<int>("rate"), 5);
  // A key that the configuration lacks gives the zero value of the requested type.
  EXPECT_EQ(user.GetConfig<int>("missing"), 0);
}

TEST_F(SdkUserTest, TheSaveFileRoundTripsInTheServicesLibrarysClasses) {
  auto& account = SignIn();
  account.SetCoin(12);
  account.SetHighRecord(34);
  const auto data = user.GameData();
  data->lastScore = 9;
  // The same Skin object goes into both the list and the dictionary, so that the file has to keep
  // two references to one object rather than two copies.
  auto gold = std::make_shared<Skin>("Gold", 2, true);
  data->SkinInfos().push_back(gold);
  data->SkinDict()["Gold"] = gold;
  user.SaveLocalUser();
  EXPECT_TRUE(GetLog().Has("<color=orange>Player data saved to " + OrviaSDKUser::SaveFilePath() +
                           "</color>"));
  // Looked up in the raw bytes, because the classes in the file are tied to this full library name
  // and a loaded record would not show it.
  EXPECT_NE(ReadBytes().find("OrviaSDK, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
            std::string::npos);

  // A second adapter, so what it returns must come from the file and not from the record that the
  // first one keeps.
  OrviaSDKUser reader;
  EXPECT_EQ(&reader.LoadUser(), &reader);
  EXPECT_TRUE(GetLog().Has("Player data loaded from " + OrviaSDKUser::SaveFilePath()));
  const auto& loaded = reader.LoadedPlayerData();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->coin, 12);
  EXPECT_EQ(loaded->highscore, 34);
  ASSERT_TRUE(loaded->gameData);
  EXPECT_EQ(loaded->gameData->lastScore, 9);
  ASSERT_EQ(loaded->gameData->SkinInfos().size(), 1u);
  // Pointer equality: after loading, the dictionary and the list share one Skin again, so a change
  // through either is seen in both.
  EXPECT_EQ(loaded->gameData->SkinDict().at("Gold"), loaded->gameData->SkinInfos()[0]);
  EXPECT_EQ(reader.Coin(), 12);  // bound to the account

  // A later send rewrites the loaded file from the current values, never the older ones.
  account.SetCoin(50);
  EXPECT_EQ(Await(reader.SaveDataAsync(R"({"equippedSkin":1})")), RequestResult::Success);
  // A third adapter reads the file from the start and finds 50, not the 12 that was loaded before
  // the send.
  OrviaSDKUser again;
  again.LoadUser();
  EXPECT_EQ(again.LoadedPlayerData()->coin, 50);
}

TEST_F(SdkUserTest, ASaveBeforeAnyGameDataReadHoldsNoGameData) {
  SignIn();
  user.SaveLocalUser();
  OrviaSDKUser reader;
  reader.LoadUser();
  ASSERT_TRUE(reader.LoadedPlayerData().has_value());
  // The record is built by the first GameData call and saving does not trigger one, so the member
  // is written as null.
  EXPECT_FALSE(reader.LoadedPlayerData()->gameData);
}

// One way for the save file to be missing or unusable, with the warning that loading must log for
// it.
struct DamagedFile {
  const char* name;
  std::function<std::string()> bytes;  // null: no file at all
  const char* warning;
};

void PrintTo(const DamagedFile& f, std::ostream* out) {
  *out << f.name;
}

// A well-formed file from the right library, but its root is a Skin. It has to be refused for its
// class, since nothing is wrong with its syntax.
std::string OtherClass() {
  auto object = engine::NrbfObject::Make("Skin", engine::NrbfLibraryName(PlayerData::kLibraryName));
  object->Add("id", engine::NrbfValue::String("Gold"));
  object->Add("watchedAds", engine::NrbfValue::Int32(1));
  object->Add("isPurchased", engine::NrbfValue::Boolean(true));
  return engine::WriteNrbf(object);
}

// The class and member names are those of the save record and only the library differs, so a
// reader that compared names alone would accept it.
std::string OtherLibrary() {
  auto object = engine::NrbfObject::Make("PlayerData", engine::NrbfLibraryName("Assembly-CSharp"));
  object->Add("coin", engine::NrbfValue::Int32(1));
  object->Add("highscore", engine::NrbfValue::Int32(2));
  // A null carries no type of its own, so the declared class is passed beside it.
  object->Add("gameData", engine::NrbfType::Class("GameData", object->Library()),
              engine::NrbfValue::Null());
  return engine::WriteNrbf(object);
}

class DamagedSaveFileTest : public SdkUserTest,
                            public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSaveFileTest, IsLoggedAsAWarningAndTreatedAsMissing) {
  SignIn();
  // The login has logged lines of its own; clearing them leaves only what loading writes.
  GetLog().Clear();
  // An empty function means that no file is written, which is the "Missing" row.
  if (GetParam().bytes) WriteBytes(GetParam().bytes());
  OrviaSDKUser reader;
  reader.LoadUser();
  EXPECT_FALSE(reader.LoadedPlayerData().has_value());
  EXPECT_EQ(GetLog().CountContaining(GetParam().warning), 1) << GetLog().Dump();
  EXPECT_EQ(GetLog().CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(reader.Coin(), OrviaLoginSupport::User()->Coin());  // the account is bound anyway
  // With nothing loaded, a send writes no file.
  EXPECT_EQ(Await(reader.SaveDataAsync("{}")), RequestResult::Success);
  // A file that was there stays in place, and one that was missing is not created.
  EXPECT_EQ(std::filesystem::exists(OrviaSDKUser::SaveFilePath()),
            static_cast<bool>(GetParam().bytes));
}

// The rows run from no file, through bytes that are not a complete record, to complete records of
// the wrong class or library. The last one is a single byte over the size limit.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSaveFileTest,
    ::testing::Values(
        DamagedFile{"Missing", nullptr, "No save file found."},
        DamagedFile{"Empty", [] { return std::string(); }, "cannot be read"},
        DamagedFile{"Text", [] { return std::string("coin=12"); }, "cannot be read"},
        DamagedFile{"Truncated", [] { return OtherClass().substr(0, 40); }, "cannot be read"},
        DamagedFile{"AnotherClass", OtherClass, "cannot be read"},
        DamagedFile{"AnotherLibrary", OtherLibrary, "cannot be read"},
        DamagedFile{"TooLarge", [] { return std::string(OrviaSDKUser::kMaxFileBytes + 1, '\0'); },
                    "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkUserTest, WithoutAnAccountReadsAnswerZeroAndChangesAreLoggedNotKept) {
  EXPECT_EQ(user.Coin(), 0);
  EXPECT_EQ(user.Money(), 0);
  user.SetCoin(5);
  const auto data = user.GameData();  // the default record, not kept
  EXPECT_EQ(data->lastScore, 0);
  user.SaveLocalUser();
  EXPECT_EQ(Await(user.SaveDataAsync("{}")), RequestResult::Fail);
  EXPECT_EQ(user.GetConfig<int>("rate"), 0);
  // Seven calls were made without an account and five lines are expected, which fits the two plain
  // number reads staying silent.
  EXPECT_EQ(GetLog().CountContaining("OrviaSDKUser: no account yet"), 5);
  EXPECT_FALSE(std::filesystem::exists(OrviaSDKUser::SaveFilePath()));

  auto& account = SignIn();
  account.SetGameData(R"({"lastScore": 4})");
  // The default record handed out earlier was not kept; if it had been, this would still be 0.
  EXPECT_EQ(user.GameData()->lastScore, 4);  // the account's data once there is one
}

}  // namespace
