/*
 * Builds the object graphs that stand for .NET List and Dictionary instances and reads them back
 * into plain values. Type arguments are part of the class names, so the same name prefixes serve
 * for building and for recognising a collection. Make adds the members in a fixed order, while
 * Items and Entries check the class name and then fetch members by name. Capacity, version and
 * bucket count, when not given, are worked out from the number of items.
 */
#include "engine/storage/nrbf_collections.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[";

// An array type name ends in "[]" or "[,…]".
bool IsArrayType(const NrbfType& type) {
  switch (type.Kind()) {
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray:
    case NrbfBinaryType::PrimitiveArray:
      return true;
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class: {
      const std::string& name = type.ClassName();
      if (name.empty() || name.back() != ']') return false;
      // Walks back from just before the final bracket, passing only commas: "T[,]" meets ',' and
      // then '[' and is an array, while a generic name ending in "]]" meets another ']' and is
      // not.
      for (std::size_t i = name.size() - 1; i-- > 0;) {
        if (name[i] == '[') return true;
        if (name[i] != ',') return false;
      }
      return false;
    }
    default:
      return false;
  }
}

// The value an unused slot of a T[] holds.
NrbfValue DefaultOf(const NrbfType& type) {
  if (type.Kind() != NrbfBinaryType::Primitive) return NrbfValue();
  // Decimal keeps its value as text, which FromBits does not set, so its zero is built from "0".
  switch (type.PrimitiveType()) {
    case NrbfPrimitiveType::Char:
      return NrbfPrimitive::Char(0);
    case NrbfPrimitiveType::Decimal:
      return NrbfPrimitive::Decimal("0");
    default:
      return NrbfPrimitive::FromBits(type.PrimitiveType(), 0);
  }
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::string KeyValuePairName(const NrbfType& keyType, const NrbfType& valueType) {
  return "System.Collections.Generic.KeyValuePair`2[[" + keyType.QualifiedName() + "],[" +
         valueType.QualifiedName() + "]]";
}

bool IsPrime(std::int64_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  // Only odd divisors up to the square root are tried. The 64-bit type keeps divisor * divisor
  // from overflowing for candidates in the Int32 range.
  for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

// .NET's HashHelpers.GetPrime: the smallest listed prime of at least `min`, past the list the
// next prime that is not 1 more than a multiple of 101.
std::int32_t GetPrime(std::int64_t min) {
  static constexpr std::array<std::int32_t, 72> kPrimes = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,
      71,      89,      107,     131,     163,     197,     239,     293,     353,
      431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
      2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
      62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
      324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
      1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  // The table ascends, so the first hit is the smallest: a min of 6 gives 7, and 14 gives 17.
  for (std::int32_t prime : kPrimes) {
    if (prime >= min) return prime;
  }
  // Setting the low bit starts at the first odd number not below min, and steps of 2 then pass
  // over the even ones.
  for (std::int64_t candidate = min | 1; candidate < INT32_MAX; candidate += 2) {
    if (IsPrime(candidate) && (candidate - 1) % 101 != 0)
      return static_cast<std::int32_t>(candidate);
  }
  return static_cast<std::int32_t>(min);
}

}  // namespace

std::string NrbfList::ClassName(const NrbfType& elementType) {
  return std::string(kListPrefix) + elementType.QualifiedName() + "]]";
}

std::shared_ptr<NrbfObject> NrbfList::Make(const NrbfType& elementType,
                                           std::vector<NrbfValue> items,
                                           std::optional<std::int32_t> capacity,
                                           std::optional<std::int32_t> version) {
  // This limit also keeps the doubling below in range: the largest size allowed, 2^30 - 1, ends at
  // 2^30 slots, which still fits an Int32.
  if (items.size() > static_cast<std::size_t>(INT32_MAX / 2))
    throw NrbfError("MS-NRBF: list too long");
  // Taken before the padding below, because _size must count the real items and not the unused
  // slots.
  const auto size = static_cast<std::int32_t>(items.size());
  std::int32_t slots = 0;
  if (capacity) {
    slots = *capacity;
  } else if (size > 0) {
    // Five items give 4, then 8 slots, three of them unused.
    slots = 4;
    while (slots < size) slots *= 2;
  }
  // Rejects a given capacity that is too small. As size is at least 0, this also stops a negative
  // one before the casts to size_t.
  if (slots < size) throw NrbfError("MS-NRBF: list capacity below its size");
  const NrbfValue unused = DefaultOf(elementType);
  items.reserve(static_cast<std::size_t>(slots));
  while (items.size() < static_cast<std::size_t>(slots)) items.push_back(unused);
  const NrbfArrayKind kind =
      IsArrayType(elementType) ? NrbfArrayKind::Jagged : NrbfArrayKind::Single;
  auto array = std::make_shared<NrbfArray>(elementType, std::move(items), kind);
  // Read in a statement of its own: inside the Add call, the order of evaluating arguments is not
  // fixed and array could already be moved from.
  NrbfType arrayType = array->Type();
  auto list = NrbfObject::Make(ClassName(elementType));
  list->Add("_items", std::move(arrayType), std::move(array));
  list->Add("_size", NrbfValue::Int32(size));
  list->Add("_version", NrbfValue::Int32(version.value_or(size)));
  return list;
}

// The prefix runs up to the brackets that open the type argument, so a list of any element type
// matches.
bool NrbfList::IsList(const NrbfObject& object) {
  return object.IsSystemClass() && StartsWith(object.ClassName(), kListPrefix);
}

std::vector<NrbfValue> NrbfList::Items(const NrbfObject& list) {
  if (!IsList(list)) throw NrbfError("MS-NRBF: " + list.ClassName() + " is not a List");
  const auto items = list.GetArray("_items");
  const std::int32_t size = list.GetInt32("_size");
  // Checked before the range is formed, since an end beyond the array would be undefined. With
  // _size 5 and 8 slots, the last three are padding and are left out.
  if (!items || size < 0 || static_cast<std::size_t>(size) > items->Size()) {
    throw NrbfError("MS-NRBF: list size does not fit its items");
  }
  return {items->Elements().begin(), items->Elements().begin() + size};
}

std::string NrbfDictionary::ClassName(const NrbfType& keyType, const NrbfType& valueType) {
  return std::string(kDictionaryPrefix) + keyType.QualifiedName() + "],[" +
         valueType.QualifiedName() + "]]";
}

std::shared_ptr<NrbfObject> NrbfDictionary::MakeComparer(const NrbfType& keyType) {
  return NrbfObject::Make("System.Collections.Generic.GenericEqualityComparer`1[[" +
                          keyType.QualifiedName() + "]]");
}

std::shared_ptr<NrbfObject> NrbfDictionary::Make(const NrbfType& keyType, const NrbfType& valueType,
                                                 std::vector<Entry> entries,
                                                 std::optional<std::int32_t> version,
                                                 std::optional<std::int32_t> hashSize,
                                                 std::shared_ptr<NrbfObject> comparer) {
  if (entries.size() > static_cast<std::size_t>(INT32_MAX / 2)) {
    throw NrbfError("MS-NRBF: dictionary too large");
  }
  const auto count = static_cast<std::int32_t>(entries.size());
  // An empty dictionary gets 0 buckets unless the caller gives a hashSize; with one above 0 it
  // carries an empty KeyValuePairs array.
  const std::int32_t buckets = hashSize.value_or(count == 0 ? 0 : BucketCount(count));
  if (buckets < 0 || (buckets == 0 && count > 0)) {
    throw NrbfError("MS-NRBF: a dictionary with entries needs buckets");
  }
  if (!comparer) comparer = MakeComparer(keyType);
  auto dictionary = NrbfObject::Make(ClassName(keyType, valueType));
  dictionary->Add("Version", NrbfValue::Int32(version.value_or(count)));
  dictionary->Add("Comparer", std::move(comparer));
  dictionary->Add("HashSize", NrbfValue::Int32(buckets));
  if (buckets > 0) {
    const NrbfType pairType = NrbfType::SystemClass(KeyValuePairName(keyType, valueType));
    std::vector<NrbfValue> pairs;
    pairs.reserve(entries.size());
    // The vector was passed by value, so its keys and values can be moved into the pairs.
    for (auto& [key, value] : entries) {
      auto pair = NrbfObject::Make(pairType.ClassName());
      // KeyValuePair is a struct in .NET, so each pair is marked as a value type rather than a
      // reference.
      pair->SetValueType(true);
      pair->Add("key", keyType, std::move(key));
      pair->Add("value", valueType, std::move(value));
      pairs.emplace_back(std::move(pair));
    }
    auto array = std::make_shared<NrbfArray>(pairType, std::move(pairs));
    NrbfType arrayType = array->Type();
    dictionary->Add("KeyValuePairs", std::move(arrayType), std::move(array));
  }
  return dictionary;
}

bool NrbfDictionary::IsDictionary(const NrbfObject& object) {
  return object.IsSystemClass() && StartsWith(object.ClassName(), kDictionaryPrefix);
}

std::vector<NrbfDictionary::Entry> NrbfDictionary::Entries(const NrbfObject& dictionary) {
  if (!IsDictionary(dictionary)) {
    throw NrbfError("MS-NRBF: " + dictionary.ClassName() + " is not a Dictionary");
  }
  std::vector<Entry> entries;
  const NrbfValue* pairs = dictionary.Find("KeyValuePairs");
  // A dictionary without buckets is built without this member, so its absence means no entries and
  // is not an error.
  if (!pairs || pairs->IsNull()) return entries;
  const auto& array = *pairs->AsArray();
  entries.reserve(array.Size());
  for (const NrbfValue& element : array.Elements()) {
    const auto& pair = *element.AsObject();
    entries.emplace_back(pair.Get("key"), pair.Get("value"));
  }
  return entries;
}

// Replays the growth of the table from GetPrime(0), which is 3: doubling asks for at least 6 and
// gets 7, then 14 gives 17 and 34 gives 37. So 3 entries stay at 3 buckets, a fourth moves to 7,
// and 10 entries end at 17. The doubling is done in 64 bits because twice a large size would not
// fit an Int32.
std::int32_t NrbfDictionary::BucketCount(std::int32_t count) {
  if (count <= 0) return 0;
  // Adding to a full table of n entries grows it to the first prime of at least 2n.
  std::int32_t size = GetPrime(0);
  while (size < count) size = GetPrime(std::int64_t{2} * size);
  return size;
}

}  // namespace engine
