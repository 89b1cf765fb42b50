// Damaged and hostile streams: each gives NrbfError, never a crash, another exception or a
// huge allocation (the sanitizer build would catch those).
#include <gtest/gtest.h>

#include "engine/storage/nrbf_collections.h"
#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"
#include "nrbf_test_util.h"

namespace {

using engine::NrbfError;
using engine::NrbfReadLimits;
using engine::NrbfValue;
using engine::ReadNrbf;
using storage_test::Bytes;
using storage_test::NrbfFixture;

// Header and the library record every hand-made class below cites (id 2).
Bytes Start(std::int32_t rootId = 1) {
  return Bytes().Header(rootId).U8(12).I32(2).Str("L");
}

// ClassWithMembersAndTypes id 1, class "C", one member "m" of binary type `type` (with
// `extra` after the type byte), library 2; the member value follows.
Bytes OneMember(int type, std::string_view extra = {}) {
  // A type byte of 0 means primitive, and `extra` then names which one: OneMember(0, "\x01")
  // declares a Boolean, so the next byte added is its value. The closing 2 is the library id from
  // Start().
  return Start().U8(5).I32(1).Str("C").I32(1).Str("m").U8(type).Raw(extra).I32(2);
}

// Binary type 2 is Object, so the member can hold any kind of record: a reference (9), a null
// (10), a boxed primitive (8) or an object in place.
Bytes ObjectMember() {
  return OneMember(2);
}

// `levels` value-type objects nested in place below the root, each one member deep.
std::string Nested(int levels) {
  // Record 1 is an object that borrows the class of an earlier one, here the root's (1). Negative
  // ids mark value types, so Nested(3) writes ids -2, -3 and -4, each inside the member of the one
  // before, and the 10 puts a null in the innermost member.
  Bytes b = ObjectMember();
  for (int i = 0; i < levels; ++i) b.U8(1).I32(-2 - i).I32(1);
  return b.U8(10).End();
}

// Covers each cut point, from the empty prefix up to one byte short of the end.
TEST(NrbfDamaged, EveryTruncationIsRefused) {
  const std::string streams[] = {
      NrbfFixture("dotnet-object-nested-shared"),
      NrbfFixture("dotnet-sorteddict-int-point"),
      NrbfFixture("dotnet-object-with-arrays"),
      NrbfFixture("dotnet-tuple7-primitives"),
      NrbfFixture("dotnet-char-max"),
      NrbfFixture("dotnet-object-array-300-nulls"),
      Nested(3),
  };
  for (const std::string& stream : streams) {
    // The whole stream has to read first; otherwise a failing prefix would prove nothing about the
    // cut.
    ASSERT_NO_THROW(ReadNrbf(stream));
    for (std::size_t size = 0; size < stream.size(); ++size) {
      EXPECT_THROW(ReadNrbf(std::string_view(stream).substr(0, size)), NrbfError)
          << "prefix of " << size << " of " << stream.size() << " bytes";
    }
  }
}

// `what` is only the label printed when a case fails.
struct Damaged {
  const char* what;
  std::string bytes;
};

TEST(NrbfDamaged, MalformedStreamsGiveTheDefinedError) {
  // A complete string record with id 1, the default root id. It serves as a valid root, so that a
  // case fails for the fault it names and not for lack of a root.
  const std::string string1 = Bytes().U8(6).I32(1).Str("a");
  // Some numbers behind the cases. The length bytes ff ff ff ff 07 hold seven bits each, lowest
  // first, giving 2147483647. A 65536 by 65536 array has 2^32 elements, which is 0 in 32-bit
  // arithmetic, so the product needs a wider type or a check. Record 13 is a run of nulls with a
  // one-byte count and 14 the same with four bytes: a run of 3 in an array of 2 overshoots. Cycles
  // are refused at any length, whether through a reference or through an object in place.
  const Damaged cases[] = {
      {"empty", ""},
      {"header only", Bytes().Header()},
      {"no header", Bytes().U8(5).I32(1).End()},
      {"version 2.0", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).Raw(string1).End()},
      {"no MessageEnd", Bytes().Header().Raw(string1)},
      {"bytes after MessageEnd", Bytes().Header().Raw(string1).End().U8(0)},
      {"method call record", Bytes().Header().U8(21).I32(0).End()},
      {"unknown record type", Bytes().Header().U8(0x30).End()},
      {"reference at top level", Bytes().Header().U8(9).I32(1).End()},
      {"null at top level", Bytes().Header().U8(10).End()},
      {"second header", Bytes().Header().Raw(string1).Header().End()},
      {"string length beyond the stream",
       Bytes().Header().U8(6).I32(1).Raw("\xff\xff\xff\xff\x07").Raw("abc").End()},
      {"string length of six bytes",
       Bytes().Header().U8(6).I32(1).Raw("\x80\x80\x80\x80\x80\x01").End()},
      {"string not UTF-8", Bytes().Header().U8(6).I32(1).Str("\xc0\xaf").End()},
      {"surrogate in UTF-8", Bytes().Header().U8(6).I32(1).Str("\xed\xa0\x80").End()},
      {"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7fffffff).U8(8).End()},
      {"primitive array longer than the stream",
       Bytes().Header().U8(15).I32(1).I32(100000).U8(8).I32(1).End()},
      {"huge array of nulls",
       Bytes().Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End()},
      {"huge rectangular array",
       Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2).U8(14).I32(1).End()},
      {"negative array length", Bytes().Header().U8(16).I32(1).I32(-1).End()},
      {"huge member count", Start().U8(5).I32(1).Str("C").I32(0x7fffffff).Str("m").End()},
      {"negative member count", Start().U8(5).I32(1).Str("C").I32(-1).I32(2).End()},
      {"null run past the array", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End()},
      {"empty null run", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(0).U8(13).U8(2).End()},
      {"null run in a member", ObjectMember().U8(13).U8(2).End()},
      {"unknown metadata id", Bytes().Header().U8(1).I32(1).I32(7).End()},
      {"unknown library", Bytes().Header().U8(5).I32(1).Str("C").I32(0).I32(9).End()},
      {"library declared twice", Start().U8(12).I32(2).Str("M").Raw(string1).End()},
      {"object id used twice", Bytes().Header().Raw(string1).U8(6).I32(1).Str("b").End()},
      {"object id 0", Bytes().Header(0).U8(6).I32(0).Str("a").End()},
      {"root missing", Bytes().Header(3).Raw(string1).End()},
      {"reference to a missing object", ObjectMember().U8(9).I32(5).End()},
      {"object refers to itself", ObjectMember().U8(9).I32(1).End()},
      {"two objects refer to each other",
       ObjectMember().U8(9).I32(3).U8(1).I32(3).I32(1).U8(9).I32(1).End()},
      {"cycle through an object in place", ObjectMember().U8(1).I32(-2).I32(1).U8(9).I32(1).End()},
      {"Boolean of 2", OneMember(0, "\x01").U8(2).End()},
      {"primitive type 4", OneMember(0, "\x04").I32(0).End()},
      {"primitive type 18 in a value", ObjectMember().U8(8).U8(18).Str("x").End()},
      {"binary type 8", OneMember(8).U8(10).End()},
      {"Char not UTF-8", OneMember(0, "\x03").U8(0xff).End()},
      {"Char outside one UTF-16 unit", OneMember(0, "\x03").Raw("\xf0\x9f\x98\x80").End()},
      {"Decimal that is no number", OneMember(0, "\x05").Str("1e5").End()},
      {"string member holding a number", OneMember(1).U8(8).U8(8).I32(1).End()},
      {"string member holding an object", OneMember(1).U8(1).I32(-2).I32(1).U8(10).End()},
      {"string member referring to an array", OneMember(1).U8(9).I32(3).U8(16).I32(3).I32(0).End()},
      {"array kind 6", Bytes().Header().U8(7).I32(1).U8(6).I32(1).I32(0).U8(2).End()},
      {"array rank 0", Bytes().Header().U8(7).I32(1).U8(2).I32(0).U8(2).End()},
      {"single array of rank 2",
       Bytes().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).End()},
      {"nested past the depth limit", Nested(200)},
  };
  for (const Damaged& c : cases) {
    // EXPECT, not ASSERT, so one run reports each case that fails. Another exception type fails
    // the check too.
    EXPECT_THROW(ReadNrbf(c.bytes), NrbfError) << c.what;
  }
}

TEST(NrbfDamaged, LimitsAreTheOnesAskedFor) {
  // The default depth limit counts levels below the root: 64 pass and 65 do not.
  EXPECT_NO_THROW(ReadNrbf(Nested(64)));
  EXPECT_THROW(ReadNrbf(Nested(65)), NrbfError);
  EXPECT_THROW(ReadNrbf(Nested(8), NrbfReadLimits{.maxDepth = 7}), NrbfError);

  // A run of nulls takes a few bytes however long it is, so the stream's size cannot bound the
  // memory it asks for. The value limit does: 300 slots fit under 1000 but not under 299.
  const std::string nulls = NrbfFixture("dotnet-object-array-300-nulls");
  EXPECT_EQ(ReadNrbf(nulls, NrbfReadLimits{.maxValues = 1000}).AsArray()->Size(), 300u);
  EXPECT_THROW(ReadNrbf(nulls, NrbfReadLimits{.maxValues = 299}), NrbfError);
}

TEST(NrbfDamaged, NestedValueTypesReadAsOneChainInPlace) {
  auto node = ReadNrbf(Nested(10)).AsObject();
  int depth = 0;
  // Ends at the innermost object, whose member is null and so gives a null pointer.
  while (auto next = node->GetObject("m")) {
    EXPECT_TRUE(next->IsValueType());
    EXPECT_EQ(next->Layout(), node->Layout());
    node = next;
    ++depth;
  }
  // The root is the starting point and is not counted, so Nested(10) gives 10 and not 11.
  EXPECT_EQ(depth, 10);
}

}  // namespace
