/*
 * Follows a PlayerData record through the binary object format: ToNrbf builds a graph of typed
 * members, WriteNrbf and ReadNrbf carry it through bytes, and FromNrbf makes a record of it again.
 * Sample supplies a filled record for the round trip and the layout, while Build makes a graph by
 * hand that a Spoil can change. Bad graphs fall into two groups: a wrong root throws NrbfError,
 * whereas a bad member below the root costs that member and leaves a log line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/nrbf_collections.h"
#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"
#include "services/account/player_data.h"
#include "tests/support/driver/log_capture.h"

using namespace engine;

namespace {

// The library name is part of a class's identity in the graph: a root named PlayerData from
// another library is refused further down.
const std::string kLibrary = "OrviaSDK, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Loads the way the save files do: the overload is found by argument-dependent lookup.
template <class T>
T Load(const NrbfValue& root) {
  // The null pointer carries nothing but the type T. Overloads cannot differ by return type alone,
  // so this argument selects the record to read.
  return FromNrbf(root, static_cast<const T*>(nullptr));
}

// The map shares two of its skins with the list, so a test can tell one shared record from two
// equal copies. "Spare" is in the map alone, and its key differs from its id in case, so neither
// can stand in for the other. The null list element must survive as well.
PlayerData Sample() {
  PlayerData data;
  data.coin = 1250;
  data.highscore = -3;
  data.gameData = std::make_shared<GameData>();
  auto& game = *data.gameData;
  game.equippedSkin = 1;
  game.lastScore = 88;
  game.SkinInfos().push_back(std::make_shared<Skin>("Classic", 0, true));
  game.SkinInfos().push_back(std::make_shared<Skin>("Gold", 4, false));
  game.SkinInfos().push_back(nullptr);
  game.SkinDict()["Classic"] = game.SkinInfos()[0];
  game.SkinDict()["Gold"] = game.SkinInfos()[1];
  game.SkinDict()["Spare"] = std::make_shared<Skin>("spare", 2, false);
  return data;
}

TEST(PlayerDataNrbfTest, RoundTripKeepsValuesAndSharedSkins) {
  PlayerData read = Load<PlayerData>(ReadNrbf(WriteNrbf(ToNrbf(Sample()))));
  EXPECT_EQ(read.coin, 1250);
  EXPECT_EQ(read.highscore, -3);
  ASSERT_TRUE(read.gameData);
  const auto& game = *read.gameData;
  EXPECT_EQ(game.equippedSkin, 1);
  EXPECT_EQ(game.lastScore, 88);
  ASSERT_EQ(game.SkinInfos().size(), 3u);
  EXPECT_EQ(game.SkinInfos()[0]->id, "Classic");
  EXPECT_TRUE(game.SkinInfos()[0]->isPurchased);
  EXPECT_EQ(game.SkinInfos()[1]->watchedAds, 4);
  EXPECT_EQ(game.SkinInfos()[2], nullptr);
  ASSERT_EQ(game.SkinDict().size(), 3u);
  // This compares shared pointers, so two separate skins with equal contents would fail.
  EXPECT_EQ(game.SkinDict().at("Gold"), game.SkinInfos()[1]) << "one record, as saved";
  EXPECT_EQ(game.SkinDict().at("Spare")->id, "spare");

  // A record without game data must come back with a null pointer and not with a GameData full of
  // defaults.
  PlayerData empty;
  PlayerData emptyRead = Load<PlayerData>(ReadNrbf(WriteNrbf(ToNrbf(empty))));
  EXPECT_EQ(emptyRead.coin, 0);
  EXPECT_FALSE(emptyRead.gameData);
}

TEST(PlayerDataNrbfTest, GraphIsLaidOutAsTheServicesLibraryRecords) {
  // The graph goes through bytes before it is examined, so the checks cover the layout that
  // writing really produces.
  NrbfValue root = ReadNrbf(WriteNrbf(ToNrbf(Sample())));
  const auto& player = *root.AsObject();
  EXPECT_EQ(player.ClassName(), "PlayerData");
  EXPECT_EQ(player.Library(), kLibrary);
  ASSERT_EQ(player.MemberCount(), 3u);
  EXPECT_EQ(player.Member(0).name, "coin");
  EXPECT_EQ(player.Member(1).name, "highscore");
  EXPECT_EQ(player.Member(2).name, "gameData");
  EXPECT_EQ(player.Member(2).type, NrbfType::Class("GameData", kLibrary));

  const auto game = player.GetObject("gameData");
  std::vector<std::string> names;
  for (size_t i = 0; i < game->MemberCount(); ++i) names.push_back(game->Member(i).name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"equippedSkin", "lastScore", "skinInfos", "skinDict"}));
  const NrbfType skin = NrbfType::Class("Skin", kLibrary);
  // The class name of a list is built from its element type, and that of a map from its key and
  // value types. A list of strings is therefore another class than a list of skins, which a case
  // below relies on.
  EXPECT_EQ(game->Member(2).type, NrbfType::SystemClass(NrbfList::ClassName(skin)));
  EXPECT_EQ(game->Member(3).type,
            NrbfType::SystemClass(NrbfDictionary::ClassName(NrbfType::String(), skin)));

  const auto items = NrbfList::Items(*game->GetObject("skinInfos"));
  const auto entries = NrbfDictionary::Entries(*game->GetObject("skinDict"));
  ASSERT_EQ(entries.size(), 3u);
  // The map's keys were inserted in alphabetical order, so "Classic" is entry 0 whether the map
  // keeps insertion order or sorts.
  EXPECT_TRUE(items[0].SameInstance(entries[0].second)) << "a shared skin is written once";
  EXPECT_EQ(items[0].AsObject()->Member(2).type, NrbfType::Primitive(NrbfPrimitiveType::Boolean));
}

// A valid graph built by hand, so each case can spoil one part of it.
struct Spoil {
  // The defaults describe the unspoilt graph, so a case sets just the field it wants to spoil. The
  // library applies to the player, the game and the skin alike.
  std::string player = "PlayerData";
  std::string library = kLibrary;
  bool extraMember = false;
  bool coinAsInt64 = false;
  std::string gameClass = "GameData";
  bool dropSkinDict = false;
  // Any value other than "Skin" gives a list of strings with the single element "A".
  std::string listElement = "Skin";
  bool duplicateKey = false;
  bool nullId = false;
};

// Works from the inside out, since a nested object must exist before its parent can hold it: skin,
// then game, then player. The same skin object goes into the list and the map. With the default
// Spoil the result is a player with 5 coins who owns the skin "A".
NrbfValue Build(const Spoil& s) {
  const NrbfType skinType = NrbfType::Class("Skin", s.library);
  auto skin = NrbfObject::Make("Skin", s.library);
  skin->Add("id", NrbfType::String(), s.nullId ? NrbfValue::Null() : NrbfValue::String("A"));
  skin->Add("watchedAds", NrbfValue::Int32(0));
  skin->Add("isPurchased", NrbfValue::Boolean(true));
  auto game = NrbfObject::Make(s.gameClass, s.library);
  game->Add("equippedSkin", NrbfValue::Int32(0));
  game->Add("lastScore", NrbfValue::Int32(0));
  const NrbfType listType = s.listElement == "Skin" ? skinType : NrbfType::String();
  game->Add("skinInfos",
            NrbfList::Make(listType,
                           {s.listElement == "Skin" ? NrbfValue(skin) : NrbfValue::String("A")}));
  std::vector<NrbfDictionary::Entry> entries = {{NrbfValue::String("A"), NrbfValue(skin)}};
  // The entries are a plain vector of pairs, so one key can stand in it twice, which a map
  // container would not allow.
  if (s.duplicateKey) entries.emplace_back(NrbfValue::String("A"), NrbfValue(skin));
  // Leaving out the Add makes the member absent altogether, which is a different case from a
  // member that is present and null.
  if (!s.dropSkinDict) {
    game->Add("skinDict", NrbfDictionary::Make(NrbfType::String(), skinType, entries));
  }
  auto player = NrbfObject::Make(s.player, s.library);
  if (s.coinAsInt64) {
    player->Add("coin", NrbfValue::Int64(5));
  } else {
    player->Add("coin", NrbfValue::Int32(5));
  }
  player->Add("highscore", NrbfValue::Int32(0));
  player->Add("gameData", NrbfValue(game));
  if (s.extraMember) player->Add("gem", NrbfValue::Int32(1));
  // Writing and reading back gives the tests a graph that came from bytes, as a loaded one does.
  return ReadNrbf(WriteNrbf(NrbfValue(player)));
}

TEST(PlayerDataNrbfTest, ARootOfAnotherClassOrLibraryIsRefused) {
  // If the base graph did not read, the throws below would prove nothing about the part that was
  // changed.
  ASSERT_EQ(Load<PlayerData>(Build({})).coin, 5) << "the unspoilt graph reads";
  Spoil otherName;
  otherName.player = "Orvia.SDK.PlayerData";
  EXPECT_THROW(Load<PlayerData>(Build(otherName)), NrbfError);
  Spoil otherLibrary;
  otherLibrary.library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  EXPECT_THROW(Load<PlayerData>(Build(otherLibrary)), NrbfError);
  // This root is a string and not an object. That its text equals the expected class name does not
  // help it.
  EXPECT_THROW(Load<PlayerData>(ReadNrbf(WriteNrbf(NrbfValue::String("PlayerData")))), NrbfError);
}

// Member by member: a bad member takes its default with a log line, the rest is kept.
TEST(PlayerDataNrbfTest, ABadMemberTakesItsDefaultAndTheRestIsKept) {
  struct Case {
    const char* what;
    std::function<void(Spoil&)> spoil;
    std::function<void(const PlayerData&)> check;
    const char* logged;  // part of the one error line; empty: none
  };
  // ASSERT macros return from the function they stand in, so this lambda has to return void, and a
  // failure here leaves the lambda and not the whole test.
  const auto ownsA = [](const PlayerData& d) {
    ASSERT_TRUE(d.gameData);
    ASSERT_EQ(d.gameData->SkinInfos().size(), 1u);
    EXPECT_TRUE(d.gameData->SkinInfos()[0]->isPurchased);
  };
  // What is lost depends on where the damage sits. A mistyped coin becomes 0 while the skins stay;
  // a foreign game class drops the whole gameData while coin stays 5; a list of another type is
  // emptied while the map still delivers the owned skin.
  const std::vector<Case> cases = {
      {"mistyped member", [](Spoil& s) { s.coinAsInt64 = true; },
       [&](const PlayerData& d) {
         EXPECT_EQ(d.coin, 0);
         ownsA(d);
       },
       "PlayerData.coin is Int64, not Int32"},
      {"foreign nested class", [](Spoil& s) { s.gameClass = "SaveData"; },
       [](const PlayerData& d) {
         EXPECT_EQ(d.coin, 5);
         EXPECT_FALSE(d.gameData);
       },
       "PlayerData.gameData is object SaveData, not GameData"},
      {"missing member", [](Spoil& s) { s.dropSkinDict = true; },
       [&](const PlayerData& d) {
         ownsA(d);
         EXPECT_TRUE(d.gameData->SkinDict().empty());
       },
       "GameData.skinDict is missing"},
      {"list of another type", [](Spoil& s) { s.listElement = "String"; },
       [](const PlayerData& d) {
         EXPECT_TRUE(d.gameData->SkinInfos().empty());
         EXPECT_TRUE(d.gameData->SkinDict().at("A")->isPurchased);
       },
       "GameData.skinInfos is object"},
      {"key given twice", [](Spoil& s) { s.duplicateKey = true; },
       [&](const PlayerData& d) {
         ownsA(d);
         EXPECT_EQ(d.gameData->SkinDict().size(), 1u);
       },
       "holds the key \"A\" twice"},
      {"null skin id", [](Spoil& s) { s.nullId = true; },
       [&](const PlayerData& d) {
         ownsA(d);
         EXPECT_EQ(d.gameData->SkinInfos()[0]->id, "");
       },
       "Skin.id is null, not a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::LogCapture log;
    // Made anew for each case, so the damage of one case does not carry over into the next.
    Spoil s;
    c.spoil(s);
    const PlayerData data = Load<PlayerData>(Build(s));
    c.check(data);
    EXPECT_EQ(log.CountContaining(c.logged), 1) << log.Dump();
  }
}

TEST(PlayerDataNrbfTest, MembersTheRecordDoesNotKnowAreWrittenBack) {
  Spoil s;
  s.extraMember = true;
  const PlayerData read = Load<PlayerData>(Build(s));
  EXPECT_EQ(read.coin, 5);
  ASSERT_EQ(read.unknownMembers.size(), 1u);
  // The second trip starts from the record that was read, so "gem" can come only from
  // unknownMembers and must return with its name and Int32 value.
  const PlayerData again = Load<PlayerData>(ReadNrbf(WriteNrbf(ToNrbf(read))));
  ASSERT_EQ(again.unknownMembers.size(), 1u);
  EXPECT_EQ(again.unknownMembers[0].name, "gem");
  EXPECT_EQ(again.unknownMembers[0].value.AsInt32(), 1);
}

}  // namespace
