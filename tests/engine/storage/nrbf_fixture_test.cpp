// The streams .NET's BinaryFormatter wrote: each must parse, carry the values its notes
// describe, and come out of the writer byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/storage/nrbf_collections.h"
#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"
#include "nrbf_test_util.h"

namespace {

using engine::NrbfArray;
using engine::NrbfArrayKind;
using engine::NrbfDictionary;
using engine::NrbfList;
using engine::NrbfObject;
using engine::NrbfPrimitive;
using engine::NrbfPrimitiveType;
using engine::NrbfType;
using engine::NrbfValue;
using engine::ReadNrbf;
using engine::WriteNrbf;
using storage_test::kTestLibrary;
using storage_test::kTestNamespace;
using storage_test::NrbfFixture;
using storage_test::NrbfFixtureDir;

// For fixtures whose root is a class instance. Those with an array at the root go through ReadNrbf
// and AsArray instead.
std::shared_ptr<NrbfObject> Root(const std::string& id) {
  return ReadNrbf(NrbfFixture(id)).AsObject();
}

// Adds no separator, so the dot between namespace and class has to come from the constant.
std::string TestClass(const char* name) {
  return std::string(kTestNamespace) + name;
}

// Members are written in the order they are added, so X must come before Y for the bytes to match
// the fixtures. Each call makes a new instance, which the writer stores as a separate object.
std::shared_ptr<NrbfObject> MakePoint(std::int32_t x, std::int32_t y) {
  auto point = NrbfObject::Make(TestClass("Point"), std::string(kTestLibrary));
  point->Add("X", NrbfValue::Int32(x)).Add("Y", NrbfValue::Int32(y));
  return point;
}

// The declared element type for lists and maps of points; class name and library must be the same
// as in MakePoint.
NrbfType PointType() {
  return NrbfType::Class(TestClass("Point"), std::string(kTestLibrary));
}

TEST(NrbfFixtures, EveryStreamParsesAndIsWrittenBackByteForByte) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(NrbfFixtureDir())) {
    // Other files in the folder, such as notes, are skipped.
    if (entry.path().extension() != ".bin") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++count;
    const std::string bytes = storage_test::ReadFile(entry.path());
    NrbfValue root;
    // A stream that does not parse ends the test here, as there is no graph to write; the trace
    // names the file.
    ASSERT_NO_THROW(root = ReadNrbf(bytes));
    EXPECT_EQ(WriteNrbf(root), bytes);
  }
  // Keeps the test from passing on an empty or wrong folder. Adding or removing a .bin fixture
  // means changing this number.
  EXPECT_EQ(count, 27);
}

TEST(NrbfFixtures, UserClassesKeepValuesAndSharedInstances) {
  auto point = Root("dotnet-point");
  EXPECT_EQ(point->ClassName(), TestClass("Point"));
  EXPECT_EQ(point->Library(), kTestLibrary);
  EXPECT_EQ(point->GetInt32("X"), 1);
  EXPECT_EQ(point->GetInt32("Y"), 2);

  auto sealed = Root("dotnet-sealed-int-string-values");
  EXPECT_EQ(sealed->GetInt32("Member1"), 42);
  EXPECT_TRUE(sealed->IsNull("Member2"));
  EXPECT_EQ(sealed->GetString("Member3"), "84");

  auto nested = Root("dotnet-object-nested-shared");
  EXPECT_EQ(nested->GetInt32("Member1"), 10);
  EXPECT_EQ(nested->GetString("Member2"), "hello");
  // SameInstance asks whether both members hold one string, not whether the text is equal: two
  // separate "hello" strings would fail.
  EXPECT_TRUE(nested->Get("Member2").SameInstance(nested->Get("_member3")));
  EXPECT_EQ(nested->GetObject("Member4"), nested->GetObject("Member4shared"));
  // Member5 is a different object, yet of the same class, so the next line expects an equal
  // layout.
  EXPECT_NE(nested->GetObject("Member4"), nested->GetObject("Member5"));
  EXPECT_EQ(nested->GetObject("Member5")->Layout(), nested->GetObject("Member4")->Layout());
  EXPECT_TRUE(nested->Get("str1").SameInstance(nested->Get("str4")));
  // The largest unsigned values: read as signed numbers, these three would come back as -1.
  EXPECT_EQ(nested->Get("u16").AsPrimitive().AsUInt16(), 0xFFFF);
  EXPECT_EQ(nested->Get("u32").AsPrimitive().AsUInt32(), 0xFFFFFFFFu);
  EXPECT_EQ(nested->Get("u64").AsPrimitive().AsUInt64(), std::numeric_limits<std::uint64_t>::max());

  // Tree<int>: 1 -> Left 2 -> Left 3, other children null.
  auto tree = Root("dotnet-tree-int-nulls");
  std::vector<std::int32_t> chain;
  // Follows the left children until one is null. The odd names are what the C# compiler gives the
  // fields behind auto-properties.
  for (auto node = tree; node; node = node->GetObject("<Left>k__BackingField")) {
    chain.push_back(node->GetInt32("<Value>k__BackingField"));
    EXPECT_TRUE(node->IsNull("<Right>k__BackingField"));
  }
  EXPECT_EQ(chain, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(NrbfFixtures, PrimitiveEncodings) {
  // A lone number at the root is stored as an object of its .NET type, with the value in a member
  // called m_value.
  EXPECT_EQ(Root("dotnet-int64-max")->GetInt64("m_value"),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Root("dotnet-int32-min")->GetInt32("m_value"),
            std::numeric_limits<std::int32_t>::min());
  // A Char is stored as UTF-8, so this single UTF-16 unit takes three bytes in the stream.
  EXPECT_EQ(Root("dotnet-char-max")->Get("m_value").AsPrimitive().AsChar(), u'\xFFFF');

  auto tuple = Root("dotnet-tuple7-primitives");
  EXPECT_EQ(tuple->GetInt32("m_Item1"), 1);
  EXPECT_EQ(tuple->GetString("m_Item2"), "2");
  EXPECT_EQ(tuple->Get("m_Item3").AsPrimitive().AsUInt32(), 3u);
  EXPECT_EQ(tuple->GetInt64("m_Item4"), 4);
  // Exact comparison is sound here: the stream holds the eight bytes of the double, not a decimal
  // text.
  EXPECT_EQ(tuple->GetDouble("m_Item5"), 5.6);
  EXPECT_EQ(tuple->GetSingle("m_Item6"), 7.8f);
  // Decimal is the exception: it travels as text and is handed out as text.
  EXPECT_EQ(tuple->Get("m_Item7").AsPrimitive().AsDecimal(), "9");

  // DateTime: the kind in the top two bits (Local 2, Utc 1, Unspecified 0).
  auto dates = ReadNrbf(NrbfFixture("dotnet-datetime-kinds")).AsArray();
  ASSERT_EQ(dates->Size(), 3u);
  std::vector<std::uint64_t> kinds;
  // Shifting by 62 drops the tick count and leaves the kind as a number from 0 to 3.
  for (const auto& d : dates->Elements()) kinds.push_back(d.AsPrimitive().AsDateTime() >> 62);
  EXPECT_EQ(kinds, (std::vector<std::uint64_t>{2, 1, 0}));
}

TEST(NrbfFixtures, ArraysOfEveryRecordKind) {
  auto strings = ReadNrbf(NrbfFixture("dotnet-string-array")).AsArray();
  EXPECT_EQ(strings->ElementType().Kind(), engine::NrbfBinaryType::String);
  EXPECT_EQ(strings->At(0).AsString(), "hello");
  EXPECT_EQ(strings->At(1).AsString(), "world");

  // The two sizes lie on either side of 255, the longest run of nulls with a one-byte count, so
  // both run records are read.
  for (const auto& [id, size] : {std::pair{"dotnet-object-array-200-nulls", 200u},
                                 std::pair{"dotnet-object-array-300-nulls", 300u}}) {
    auto nulls = ReadNrbf(NrbfFixture(id)).AsArray();
    EXPECT_EQ(nulls->Size(), size);
    EXPECT_TRUE(std::all_of(nulls->Elements().begin(), nulls->Elements().end(),
                            [](const NrbfValue& v) { return v.IsNull(); }));
  }

  auto offset = ReadNrbf(NrbfFixture("dotnet-array-lower-bound")).AsArray();
  EXPECT_EQ(offset->Kind(), NrbfArrayKind::SingleOffset);
  // Length 5 from lower bound 1 means .NET indexes 1 to 5. At() counts from 0 whatever the bound,
  // so At(4) is the last element.
  EXPECT_EQ(offset->Lengths(), std::vector<std::int32_t>{5});
  EXPECT_EQ(offset->LowerBounds(), std::vector<std::int32_t>{1});
  EXPECT_EQ(offset->At(4).AsPrimitive().AsUInt32(), 0u);

  auto arrays = Root("dotnet-object-with-arrays");
  EXPECT_EQ(arrays->GetArray("IntArray")->Size(), 0u);
  EXPECT_EQ(arrays->GetArray("ByteArray")->At(19).AsPrimitive().AsByte(), 19);
  auto jagged = arrays->GetArray("JaggedArray");
  EXPECT_EQ(jagged->Kind(), NrbfArrayKind::Jagged);
  EXPECT_EQ(jagged->At(1).AsArray()->At(3).AsInt32(), 7);
  auto grid = arrays->GetArray("MultiDimensionalArray");
  EXPECT_EQ(grid->Kind(), NrbfArrayKind::Rectangular);
  // Elements of a rectangular array lie flat, row by row. With 3 rows of 2, row 2 and column 1 are
  // at 2 * 2 + 1 = 5, the last slot.
  EXPECT_EQ(grid->Lengths(), (std::vector<std::int32_t>{3, 2}));
  EXPECT_EQ(grid->At(5).AsInt32(), 6);
  EXPECT_EQ(arrays->Member(2).type.Kind(), engine::NrbfBinaryType::Class);  // Tree<int>[]

  // Boxed ints in object slots, a single trailing null, nullable ints.
  auto arrayList = Root("dotnet-arraylist-ints")->GetArray("_items");
  EXPECT_EQ(arrayList->At(2).AsInt32(), 9);
  auto collection = Root("dotnet-stringcollection")->GetObject("data")->GetArray("_items");
  // An ASSERT, because the lines below index into the array.
  ASSERT_EQ(collection->Size(), 4u);
  EXPECT_EQ(collection->At(2).AsString(), "Abd");
  EXPECT_TRUE(collection->At(3).IsNull());
  auto nullable = Root("dotnet-sortedset-nullable-int")->GetArray("Items");
  ASSERT_EQ(nullable->Size(), 4u);
  EXPECT_TRUE(nullable->At(0).IsNull());
  EXPECT_EQ(nullable->At(3).AsInt32(), 6);
}

TEST(NrbfFixtures, ListsAndDictionariesReadAsItemsAndEntries) {
  auto points = NrbfList::Items(*Root("dotnet-list-point-2"));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].AsObject()->GetInt32("X"), 4);
  EXPECT_EQ(points[1].AsObject()->GetInt32("Y"), 3);
  // An empty list is still a valid list and gives no items, not an error.
  EXPECT_TRUE(NrbfList::Items(*Root("dotnet-list-point-empty")).empty());

  auto ints = Root("dotnet-list-int-5");
  // The backing array is larger than the list: growing by doubling from 4, five items need 8
  // slots. Items() must stop at the list's own size and leave out the three spare ones.
  EXPECT_EQ(ints->GetArray("_items")->Size(), 8u);
  std::vector<std::int32_t> values;
  for (const auto& v : NrbfList::Items(*ints)) values.push_back(v.AsInt32());
  EXPECT_EQ(values, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

  auto strings = NrbfDictionary::Entries(*Root("dotnet-dict-string-string"));
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[0].first.AsString(), "a");
  EXPECT_EQ(strings[1].second.AsString(), "2");
  auto empty = Root("dotnet-dict-int-point-empty");
  // An empty dictionary has no KeyValuePairs member at all. Find reports that with a null pointer,
  // where Get would throw, and Entries must take it as no entries.
  EXPECT_EQ(empty->Find("KeyValuePairs"), nullptr);
  EXPECT_TRUE(NrbfDictionary::Entries(*empty).empty());
  // A dictionary is not a list: the class is checked, so a wrong call fails instead of giving an
  // empty result.
  EXPECT_THROW(NrbfList::Items(*empty), engine::NrbfError);
}

TEST(NrbfFixtures, BuiltGraphsMatchTheFixtureBytes) {
  // The opposite direction to the round trip above: the graph is built by hand, so the writer
  // cannot lean on anything the reader kept.
  EXPECT_EQ(WriteNrbf(MakePoint(1, 2)), NrbfFixture("dotnet-point"));

  // Built from an array: capacity 2, version 0.
  EXPECT_EQ(WriteNrbf(NrbfList::Make(PointType(), {MakePoint(1, 2), MakePoint(4, 3)}, 2, 0)),
            NrbfFixture("dotnet-list-point-2"));
  EXPECT_EQ(WriteNrbf(NrbfList::Make(PointType(), {})), NrbfFixture("dotnet-list-point-empty"));
  const NrbfType int32 = NrbfType::Primitive(NrbfPrimitiveType::Int32);
  std::vector<NrbfValue> five;
  for (int i = 1; i <= 5; ++i) five.push_back(NrbfValue::Int32(i));
  // No capacity is given, so Make has to arrive at the 8 slots that five single Adds leave behind.
  EXPECT_EQ(WriteNrbf(NrbfList::Make(int32, five)), NrbfFixture("dotnet-list-int-5"));

  const NrbfType string = NrbfType::String();
  EXPECT_EQ(WriteNrbf(NrbfDictionary::Make(string, string,
                                           {{NrbfValue::String("a"), NrbfValue::String("1")},
                                            {NrbfValue::String("b"), NrbfValue::String("2")}})),
            NrbfFixture("dotnet-dict-string-string"));
  EXPECT_EQ(
      WriteNrbf(NrbfDictionary::Make(int32, string,
                                     {{NrbfValue::Int32(1), NrbfValue::String("test")},
                                      {NrbfValue::Int32(2), NrbfValue::String("another test")}})),
      NrbfFixture("dotnet-dict-int-string"));
  EXPECT_EQ(WriteNrbf(NrbfDictionary::Make(int32, PointType(), {})),
            NrbfFixture("dotnet-dict-int-point-empty"));
  // An empty dictionary made with room for 4 has 7 buckets. Its entry count would give 0, so the 7
  // has to be passed in.
  EXPECT_EQ(WriteNrbf(NrbfDictionary::Make(int32, int32, {}, 0, 7)),
            NrbfFixture("dotnet-dict-int-int-cap4"));
}

TEST(NrbfFixtures, SharedStringsAndObjectsAreWrittenOnceThenReferenced) {
  const std::string library(kTestLibrary);
  const auto sealedType = NrbfType::Class(TestClass("SealedObjectWithIntStringFields"), library);
  // Gives a new object on each call, equal in content but never shared.
  const auto makeSealed = [&] {
    auto sealed = NrbfObject::Make(sealedType.ClassName(), library);
    sealed->Add("Member1", NrbfValue::Int32(0))
        .Add("Member2", NrbfType::String(), {})
        .Add("Member3", NrbfType::String(), {});
    return sealed;
  };
  // Sharing follows the instance: copies of this value stay one string, so Member2 is written in
  // full and _member3 as a reference to it. A second String("hello") would be written out again.
  const NrbfValue hello = NrbfValue::String("hello");
  const NrbfValue str1 = NrbfValue::String("hello < world");
  // One object behind both Member4 and Member4shared. Member5 gets its own from makeSealed() and
  // is written in full despite equal content.
  const auto shared = makeSealed();
  auto root = NrbfObject::Make(TestClass("ObjectWithIntStringUShortUIntULongAndCustomObjectFields"),
                               library);
  root->Add("Member1", NrbfValue::Int32(10))
      .Add("Member2", hello)
      .Add("_member3", hello)
      .Add("Member4", sealedType, shared)
      .Add("Member4shared", sealedType, shared)
      .Add("Member5", sealedType, makeSealed())
      .Add("Member6", NrbfValue::String("Hello World"))
      .Add("str1", str1)
      .Add("str2", NrbfValue::String("<"))
      .Add("str3", NrbfValue::String("< world"))
      .Add("str4", str1)
      .Add("u16", NrbfPrimitive::UInt16(0xFFFF))
      .Add("u32", NrbfPrimitive::UInt32(0xFFFFFFFF))
      .Add("u64", NrbfPrimitive::UInt64(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(WriteNrbf(root), NrbfFixture("dotnet-object-nested-shared"));
}

}  // namespace
