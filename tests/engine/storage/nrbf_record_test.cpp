// The game's own records: a date stamp and the player save with its lists and maps of skins.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/storage/nrbf_collections.h"
#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"
#include "nrbf_test_util.h"

namespace {

using engine::NrbfDictionary;
using engine::NrbfError;
using engine::NrbfLibraryName;
using engine::NrbfList;
using engine::NrbfObject;
using engine::NrbfPrimitive;
using engine::NrbfPrimitiveType;
using engine::NrbfType;
using engine::NrbfValue;
using engine::ReadNrbf;
using engine::WriteNrbf;
using storage_test::Bytes;

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& haystack, const std::string& needle) {
  std::size_t count = 0;
  for (auto at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

TEST(NrbfRecords, DateDataIsOneClassWithAnInt64AndRoundTrips) {
  const std::string library = NrbfLibraryName("Digger");
  EXPECT_EQ(library, "Digger, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  // The extremes and -1 show that the stamp keeps all 64 bits and its sign.
  for (std::int64_t stamp :
       {std::int64_t{0}, std::int64_t{1700000000}, std::int64_t{-1},
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(stamp);
    auto date = NrbfObject::Make("DateData", library);
    date->Add("timeStamp", NrbfValue::Int64(stamp));
    const std::string bytes = WriteNrbf(date);
    // The whole stream spelled out by hand. After the header comes the library (record 12, id 2),
    // then the class (record 5, id 1) with one member. The member's type is 0 for primitive and 9
    // for Int64, followed by the library id and the eight bytes of the value.
    const std::string expected = Bytes()
                                     .Header()
                                     .U8(12)
                                     .I32(2)
                                     .Str(library)
                                     .U8(5)
                                     .I32(1)
                                     .Str("DateData")
                                     .I32(1)
                                     .Str("timeStamp")
                                     .U8(0)
                                     .U8(9)
                                     .I32(2)
                                     .I64(stamp)
                                     .End();
    EXPECT_EQ(bytes, expected);
    auto read = ReadNrbf(bytes).AsObject();
    // Throws NrbfError on another class name, which would fail the test.
    read->ExpectClass("DateData");
    EXPECT_EQ(read->Library(), library);
    EXPECT_EQ(read->GetInt64("timeStamp"), stamp);
  }
}

struct SkinRow {
  const char* id;
  std::int32_t watchedAds;
  bool isPurchased;
};

// Builds the save as the game shapes it: player, game data, and one set of skins held by both a
// list and a map.
class PlayerDataTest : public ::testing::Test {
 protected:
  const std::string library = NrbfLibraryName("OrviaSDK");
  // Must stay below `library`: members are initialised in order of declaration, and this one reads
  // it.
  const NrbfType skinType = NrbfType::Class("Skin", library);

  std::shared_ptr<NrbfObject> MakePlayer(const std::vector<SkinRow>& skins) {
    std::vector<NrbfValue> items;
    std::vector<NrbfDictionary::Entry> entries;
    for (const SkinRow& row : skins) {
      // The map is keyed by the skin's own id text, as the game fills it.
      const NrbfValue id = NrbfValue::String(row.id);
      auto skin = NrbfObject::Make("Skin", library);
      skin->Add("id", id)
          .Add("watchedAds", NrbfValue::Int32(row.watchedAds))
          .Add("isPurchased", NrbfValue::Boolean(row.isPurchased));
      // List and map receive the same pointer, so each skin is one object with two owners, not two
      // copies.
      items.emplace_back(skin);
      entries.emplace_back(id, skin);
    }
    auto gameData = NrbfObject::Make("GameData", library);
    gameData->Add("equippedSkin", NrbfValue::Int32(1))
        .Add("lastScore", NrbfValue::Int32(120))
        .Add("skinInfos", NrbfList::Make(skinType, std::move(items)))
        .Add("skinDict", NrbfDictionary::Make(NrbfType::String(), skinType, std::move(entries)));
    auto player = NrbfObject::Make("PlayerData", library);
    player->Add("coin", NrbfValue::Int32(50))
        .Add("highscore", NrbfValue::Int32(300))
        .Add("gameData", gameData);
    return player;
  }
};

TEST_F(PlayerDataTest, ListAndMapOfTheSameSkinsReadBackAsShared) {
  const std::vector<SkinRow> rows = {{"Default", 0, true}, {"gold", 2, false}, {"neon", 5, false}};
  const std::string bytes = WriteNrbf(MakePlayer(rows));

  auto player = ReadNrbf(bytes).AsObject();
  player->ExpectClass("PlayerData");
  EXPECT_EQ(player->GetInt32("coin"), 50);
  EXPECT_EQ(player->GetInt32("highscore"), 300);
  auto gameData = player->GetObject("gameData");
  // Stops here on null, before the pointer is used.
  ASSERT_TRUE(gameData);
  EXPECT_EQ(gameData->GetInt32("equippedSkin"), 1);
  EXPECT_EQ(gameData->GetInt32("lastScore"), 120);
  auto list = gameData->GetObject("skinInfos");
  auto map = gameData->GetObject("skinDict");
  EXPECT_EQ(list->ClassName(),
            "System.Collections.Generic.List`1[[Skin, OrviaSDK, Version=0.0.0.0, "
            "Culture=neutral, PublicKeyToken=null]]");
  // Three entries fit the smallest table of 3 buckets, as the bucket test below lists.
  EXPECT_EQ(map->GetInt32("HashSize"), 3);
  const auto items = NrbfList::Items(*list);
  const auto entries = NrbfDictionary::Entries(*map);
  // Both sizes are asserted because the loop indexes the two vectors by row. It also relies on
  // order: items and entries come back as they were added.
  ASSERT_EQ(items.size(), rows.size());
  ASSERT_EQ(entries.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    const auto& skin = items[i].AsObject();
    skin->ExpectClass("Skin");
    EXPECT_EQ(skin->GetString("id"), rows[i].id);
    EXPECT_EQ(skin->GetInt32("watchedAds"), rows[i].watchedAds);
    EXPECT_EQ(skin->GetBoolean("isPurchased"), rows[i].isPurchased);
    EXPECT_EQ(entries[i].second.AsObject(), skin);  // one object, not a copy
    EXPECT_TRUE(entries[i].first.SameInstance(skin->Get("id")));
  }
  // Capacity 4 for three Adds: the unused slot is null.
  EXPECT_TRUE(list->GetArray("_items")->At(3).IsNull());
  // The first skin carries the class metadata, the others refer to it.
  EXPECT_EQ(Occurrences(bytes, std::string("\x04Skin\x03\0\0\0", 9)), 1u);
  // Writing what was read gives the same bytes: the sharing survived.
  EXPECT_EQ(WriteNrbf(player), bytes);
}

TEST_F(PlayerDataTest, SaveWithoutGameDataHoldsANullOfTheDeclaredClass) {
  auto player = NrbfObject::Make("PlayerData", library);
  // A null value says nothing about its class, so the type has to be passed along with it.
  player->Add("coin", NrbfValue::Int32(0))
      .Add("highscore", NrbfValue::Int32(0))
      .Add("gameData", NrbfType::Class("GameData", library), NrbfValue::Null());
  auto read = ReadNrbf(WriteNrbf(player)).AsObject();
  // A null member reads as a null pointer, not as an error; callers have to check before use.
  EXPECT_EQ(read->GetObject("gameData"), nullptr);
  EXPECT_EQ(read->Member(2).type, NrbfType::Class("GameData", library));
}

TEST_F(PlayerDataTest, DictionaryBucketsGrowAsDotNetGrowsThem) {
  // A full table moves to the first prime in .NET's list that is at least twice its size: 3, 7,
  // 17, 37, 89, 197. So 7 entries still fit in 7 buckets, while an eighth needs 14 or more and
  // gets 17. No entries means no buckets.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 3},   {3, 3},   {4, 7},   {7, 7},
                                       {8, 17}, {18, 37}, {38, 89}, {90, 197}};
  for (const auto& [count, buckets] : cases) {
    EXPECT_EQ(NrbfDictionary::BucketCount(count), buckets) << count;
  }
}

TEST(NrbfRecords, TypedReadsRefuseOtherKinds) {
  auto object = NrbfObject::Make("R", NrbfLibraryName("Digger"));
  // One member of each kind that the reads below ask for wrongly.
  object->Add("flag", NrbfValue::Boolean(true))
      .Add("count", NrbfValue::Int32(3))
      .Add("text", NrbfType::String(), NrbfValue::Null())
      .Add("name", NrbfValue::String("n"));
  // Nothing is converted: an Int32 is refused as Int64 and as Single. GetString refuses a null
  // string, unlike GetObject, which gives a null pointer for a null. The reads are wrapped in
  // functions so that each throws inside its own EXPECT_THROW.
  const std::function<void()> reads[] = {
      [&] { object->GetInt32("flag"); },   [&] { object->GetInt64("count"); },
      [&] { object->GetSingle("count"); }, [&] { object->GetString("text"); },
      [&] { object->GetObject("name"); },  [&] { object->GetArray("count"); },
      [&] { object->Get("missing"); },     [&] { object->ExpectClass("Other"); },
      [&] { NrbfList::Items(*object); },   [&] { NrbfDictionary::Entries(*object); },
      [&] { NrbfValue().AsObject(); },
  };
  for (std::size_t i = 0; i < std::size(reads); ++i) {
    EXPECT_THROW(reads[i](), NrbfError) << "case " << i;
  }
}

TEST(NrbfRecords, WriterRefusesGraphsItCannotWrite) {
  const std::string library = NrbfLibraryName("Digger");
  const auto make = [&](const char* name) { return NrbfObject::Make(name, library); };
  // Starts with two roots that are no object: a null and a bare number. In the rest the fault lies
  // deeper, and building the graph must succeed, since only WriteNrbf is expected to throw.
  const std::function<NrbfValue()> graphs[] = {
      [] { return NrbfValue(); },
      [] { return NrbfValue::Int32(1); },
      [&] {
        auto o = make("A");
        // The declared type says Int32 but the value is a string. Add accepts the pair; the writer
        // has to compare them.
        o->Add("n", NrbfType::Primitive(NrbfPrimitiveType::Int32), NrbfValue::String("1"));
        return NrbfValue(o);
      },
      [&] {
        auto o = make("A");
        o->Add("s", NrbfType::String(), make("B"));
        return NrbfValue(o);
      },
      [&] {  // one class name, two member layouts
        // Later objects of a class refer to the members described with the first one. "Item" with
        // member "a" therefore cannot stand for an "Item" with member "b".
        auto first = make("Item");
        first->Add("a", NrbfValue::Int32(1));
        auto second = make("Item");
        second->Add("b", NrbfValue::Int32(1));
        auto o = make("Pair");
        o->Add("x", first).Add("y", second);
        return NrbfValue(o);
      },
      [&] {
        auto o = make("A");
        // The byte c3 opens a two-byte UTF-8 sequence, but 28 is "(" and cannot continue it.
        o->Add("s", NrbfValue::String(std::string("\xc3\x28", 2)));
        return NrbfValue(o);
      },
      [&] { return NrbfValue(make("\xff")); },
      [&] {
        auto o = make("A");
        // Half of a surrogate pair, which has no UTF-8 form on its own.
        o->Add("c", NrbfPrimitive::Char(u'\xD800'));
        return NrbfValue(o);
      },
      [&] {
        auto o = make("A");
        // Fails although the value is null: the declared type is written too, and its library name
        // is empty.
        o->Add("b", NrbfType::Class("B", ""), NrbfValue::Null());
        return NrbfValue(o);
      },
      [&] {  // value types nested past any real record
        auto inner = make("V");
        inner->Add("n", NrbfType::Object(), NrbfValue::Null());
        // Builds from the inside out, 100 levels deep. Each object is marked as a value type
        // before it is wrapped, so it is nested in place; the outermost one, the root, stays
        // unmarked.
        for (int i = 0; i < 100; ++i) {
          inner->SetValueType(true);
          auto outer = make("V");
          outer->Add("n", NrbfType::Object(), inner);
          inner = outer;
        }
        return NrbfValue(inner);
      },
  };
  for (std::size_t i = 0; i < std::size(graphs); ++i) {
    // Built outside EXPECT_THROW, so an error while making the graph cannot pass for the writer's
    // refusal.
    const NrbfValue graph = graphs[i]();
    EXPECT_THROW(WriteNrbf(graph), NrbfError) << "case " << i;
  }
}

}  // namespace
