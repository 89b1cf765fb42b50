#pragma once
// .NET's generic List<T> and Dictionary<K,V> as BinaryFormatter writes them, built from and
// read back into plain values.
//
// List<T>: a system class with members _items (T[], capacity long, unused slots null or 0),
// _size and _version (Int32).
// Dictionary<K,V>: a system class with Version (Int32, modifications made), Comparer (a
// GenericEqualityComparer<K> object without members), HashSize (Int32, bucket count) and,
// once buckets exist, KeyValuePairs: a KeyValuePair<K,V>[] whose value-type elements carry
// `key` and `value`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/nrbf_error.h"
#include "engine/storage/nrbf_value.h"

namespace engine {

class NrbfList {
 public:
  // "System.Collections.Generic.List`1[[T, T's library]]".
  static std::string ClassName(const NrbfType& elementType);
  // A List<elementType> holding `items`. Capacity and version default to those of a list
  // filled by Add from empty (capacity 0, then 4, doubling; one version step per Add).
  static std::shared_ptr<NrbfObject> Make(const NrbfType& elementType, std::vector<NrbfValue> items,
                                          std::optional<std::int32_t> capacity = std::nullopt,
                                          std::optional<std::int32_t> version = std::nullopt);
  static bool IsList(const NrbfObject& object);
  // The first _size elements of _items. Throws NrbfError when `list` is not a well-formed list.
  static std::vector<NrbfValue> Items(const NrbfObject& list);
};

class NrbfDictionary {
 public:
  using Entry = std::pair<NrbfValue, NrbfValue>;

  // "System.Collections.Generic.Dictionary`2[[K, …],[V, …]]".
  static std::string ClassName(const NrbfType& keyType, const NrbfType& valueType);
  // A new GenericEqualityComparer<K>, the comparer .NET picks for string and integer keys.
  static std::shared_ptr<NrbfObject> MakeComparer(const NrbfType& keyType);
  // A Dictionary<keyType, valueType> holding `entries` in order. Version defaults to the
  // entry count and HashSize to the bucket count after that many Adds from empty (0 for no
  // entries: a dictionary never added to, written without KeyValuePairs). Pass `comparer`
  // to share one comparer between dictionaries, as .NET's default comparer is shared.
  static std::shared_ptr<NrbfObject> Make(const NrbfType& keyType, const NrbfType& valueType,
                                          std::vector<Entry> entries,
                                          std::optional<std::int32_t> version = std::nullopt,
                                          std::optional<std::int32_t> hashSize = std::nullopt,
                                          std::shared_ptr<NrbfObject> comparer = nullptr);
  static bool IsDictionary(const NrbfObject& object);
  // The entries in stored order. Throws NrbfError when `dictionary` is not well formed.
  static std::vector<Entry> Entries(const NrbfObject& dictionary);
  // Buckets of a .NET dictionary after `count` Adds from empty: 3, 7, 17, 37, …
  static std::int32_t BucketCount(std::int32_t count);
};

}  // namespace engine
