#include "engine/storage/nrbf_writer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/storage/nrbf_records.h"
#include "engine/storage/nrbf_utf8.h"

namespace engine {
namespace {

namespace rec = nrbf_record;

// Value types nest in place; a deeper chain is a mistake in the graph (or a cycle).
constexpr int kMaxInPlaceDepth = 64;

[[noreturn]] void Fail(const std::string& what) {
  throw NrbfError("MS-NRBF write: " + what);
}

class Writer {
 public:
  std::string Run(const NrbfValue& root) {
    const std::int32_t rootId = NewId();
    Byte(rec::kSerializedStreamHeader);
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    switch (root.GetKind()) {
      case NrbfValue::Kind::String:
        ids_[root.Instance()] = rootId;
        Byte(rec::kBinaryObjectString);
        Int32(rootId);
        Text(root.AsString());
        break;
      case NrbfValue::Kind::Object:
      case NrbfValue::Kind::Array:
        ids_[root.Instance()] = rootId;
        WriteNode(root, rootId);
        break;
      default:
        Fail("the root must be an object, an array or a string, not " + root.Describe());
    }
    // Objects reached through references follow at top level, in first-referenced order.
    while (!queue_.empty()) {
      auto [value, id] = std::move(queue_.front());
      queue_.pop_front();
      WriteNode(value, id);
    }
    Byte(rec::kMessageEnd);
    return std::move(out_);
  }

 private:
  void Byte(std::uint8_t b) { out_ += static_cast<char>(b); }

  void Bits(std::uint64_t bits, int width) {
    for (int i = 0; i < width; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  void Int32(std::int32_t v) { Bits(static_cast<std::uint32_t>(v), 4); }

  // Length-prefixed UTF-8: a 7-bit varint byte count, then the bytes.
  void Text(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) Fail("string too long");
    if (!nrbf_utf8::IsValid(text)) Fail("string is not valid UTF-8");
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t b = length & 0x7F;
      length >>= 7;
      if (length != 0) b |= 0x80;
      Byte(b);
    } while (length != 0);
    out_ += text;
  }

  std::int32_t NewId() {
    if (nextId_ == INT32_MAX) Fail("too many objects");
    return nextId_++;
  }

  void Primitive(const NrbfPrimitive& p) {
    switch (p.Type()) {
      case NrbfPrimitiveType::Char: {
        const auto unit = static_cast<char32_t>(p.AsChar());
        if (unit >= 0xD800 && unit <= 0xDFFF) Fail("a Char cannot hold a surrogate");
        std::string utf8;
        nrbf_utf8::Append(utf8, unit);
        out_ += utf8;
        break;
      }
      case NrbfPrimitiveType::Decimal:
        Text(p.AsDecimal());
        break;
      default:
        Bits(p.Bits(), NrbfPrimitiveWidth(p.Type()));
        break;
    }
  }

  void EnsureLibrary(const std::string& library) {
    if (library.empty() || libraries_.contains(library)) return;
    const std::int32_t id = NewId();
    libraries_.emplace(library, id);
    Byte(rec::kBinaryLibrary);
    Int32(id);
    Text(library);
  }

  std::int32_t LibraryId(const std::string& library) const { return libraries_.at(library); }

  void EnsureTypeLibrary(const NrbfType& type) {
    if (type.Kind() != NrbfBinaryType::Class) return;
    if (type.Library().empty()) Fail("class type " + type.ClassName() + " names no library");
    EnsureLibrary(type.Library());
  }

  void TypeExtra(const NrbfType& type) {
    switch (type.Kind()) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        Byte(static_cast<std::uint8_t>(type.PrimitiveType()));
        break;
      case NrbfBinaryType::SystemClass:
        Text(type.ClassName());
        break;
      case NrbfBinaryType::Class:
        Text(type.ClassName());
        Int32(LibraryId(type.Library()));
        break;
      default:
        break;
    }
  }

  void WriteNode(const NrbfValue& node, std::int32_t id) {
    if (node.IsObject()) {
      WriteObject(*node.AsObject(), id, 0);
    } else {
      WriteArray(*node.AsArray(), id);
    }
  }

  void WriteObject(const NrbfObject& object, std::int32_t id, int depth) {
    const auto& layout = object.Layout();
    auto key = std::make_pair(layout->className, layout->Library());
    auto known = metadata_.find(key);
    if (known != metadata_.end()) {
      if (known->second.layout != layout && !(*known->second.layout == *layout)) {
        Fail("class " + layout->className + " has two member layouts");
      }
      Byte(rec::kClassWithId);
      Int32(id);
      Int32(known->second.id);
    } else {
      const bool system = layout->Library().empty();
      EnsureLibrary(layout->Library());
      for (const auto& member : layout->members) EnsureTypeLibrary(member.type);
      Byte(system ? rec::kSystemClassWithMembersAndTypes : rec::kClassWithMembersAndTypes);
      Int32(id);
      Text(layout->className);
      Int32(static_cast<std::int32_t>(layout->members.size()));
      for (const auto& member : layout->members) Text(member.name);
      for (const auto& member : layout->members)
        Byte(static_cast<std::uint8_t>(member.type.Kind()));
      for (const auto& member : layout->members) TypeExtra(member.type);
      if (!system) Int32(LibraryId(layout->Library()));
      metadata_.emplace(std::move(key), Metadata{id, layout});
    }
    for (std::size_t i = 0; i < object.MemberCount(); ++i) {
      WriteSlot(layout->members[i].type, object.Value(i), depth, layout->members[i].name);
    }
  }

  void WriteArray(const NrbfArray& array, std::int32_t id) {
    const NrbfType& element = array.ElementType();
    const bool single = array.Kind() == NrbfArrayKind::Single;
    const auto length = static_cast<std::int32_t>(array.Size());
    if (single && element.Kind() == NrbfBinaryType::Primitive) {
      Byte(rec::kArraySinglePrimitive);
      Int32(id);
      Int32(length);
      Byte(static_cast<std::uint8_t>(element.PrimitiveType()));
    } else if (single && element.Kind() == NrbfBinaryType::String) {
      Byte(rec::kArraySingleString);
      Int32(id);
      Int32(length);
    } else if (single && element.Kind() == NrbfBinaryType::Object) {
      Byte(rec::kArraySingleObject);
      Int32(id);
      Int32(length);
    } else {
      EnsureTypeLibrary(element);
      Byte(rec::kBinaryArray);
      Int32(id);
      Byte(static_cast<std::uint8_t>(array.Kind()));
      Int32(array.Rank());
      for (std::int32_t n : array.Lengths()) Int32(n);
      for (std::int32_t b : array.LowerBounds()) Int32(b);
      Byte(static_cast<std::uint8_t>(element.Kind()));
      TypeExtra(element);
    }
    std::int64_t nulls = 0;
    for (const NrbfValue& value : array.Elements()) {
      if (value.IsNull() && element.Kind() != NrbfBinaryType::Primitive) {
        ++nulls;
        continue;
      }
      FlushNulls(nulls);
      WriteSlot(element, value, 0, "array element");
    }
    FlushNulls(nulls);
  }

  void FlushNulls(std::int64_t& nulls) {
    if (nulls == 1) {
      Byte(rec::kObjectNull);
    } else if (nulls > 1 && nulls < 256) {
      Byte(rec::kObjectNullMultiple256);
      Byte(static_cast<std::uint8_t>(nulls));
    } else if (nulls >= 256) {
      Byte(rec::kObjectNullMultiple);
      Int32(static_cast<std::int32_t>(nulls));
    }
    nulls = 0;
  }

  // One member or element: raw bytes for a declared primitive, a record otherwise.
  void WriteSlot(const NrbfType& type, const NrbfValue& value, int depth, const std::string& name) {
    const auto kind = value.GetKind();
    const auto mismatch = [&] {
      Fail(name + ": declared " + type.Describe() + ", value " + value.Describe());
    };
    switch (type.Kind()) {
      case NrbfBinaryType::Primitive:
        if (kind != NrbfValue::Kind::Primitive ||
            value.AsPrimitive().Type() != type.PrimitiveType()) {
          mismatch();
        }
        Primitive(value.AsPrimitive());
        return;
      case NrbfBinaryType::String:
        if (kind != NrbfValue::Kind::Null && kind != NrbfValue::Kind::String) mismatch();
        break;
      case NrbfBinaryType::ObjectArray:
      case NrbfBinaryType::StringArray:
      case NrbfBinaryType::PrimitiveArray:
        if (kind != NrbfValue::Kind::Null && kind != NrbfValue::Kind::Array) mismatch();
        break;
      default:
        break;
    }
    WriteRecord(value, depth);
  }

  void WriteRecord(const NrbfValue& value, int depth) {
    switch (value.GetKind()) {
      case NrbfValue::Kind::Null:
        Byte(rec::kObjectNull);
        return;
      case NrbfValue::Kind::Primitive:
        // A primitive in a slot typed Object (or Nullable) goes with its type.
        Byte(rec::kMemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(value.AsPrimitive().Type()));
        Primitive(value.AsPrimitive());
        return;
      case NrbfValue::Kind::String: {
        auto [it, isNew] = ids_.try_emplace(value.Instance(), 0);
        if (!isNew) {
          Reference(it->second);
          return;
        }
        it->second = NewId();
        Byte(rec::kBinaryObjectString);
        Int32(it->second);
        Text(value.AsString());
        return;
      }
      case NrbfValue::Kind::Object:
        if (value.AsObject()->IsValueType()) {
          if (depth >= kMaxInPlaceDepth) Fail("value types nested too deep");
          WriteObject(*value.AsObject(), -NewId(), depth + 1);
          return;
        }
        break;
      case NrbfValue::Kind::Array:
        break;
    }
    auto [it, isNew] = ids_.try_emplace(value.Instance(), 0);
    if (isNew) {
      it->second = NewId();
      queue_.emplace_back(value, it->second);
    }
    Reference(it->second);
  }

  void Reference(std::int32_t id) {
    Byte(rec::kMemberReference);
    Int32(id);
  }

  struct Metadata {
    std::int32_t id;
    std::shared_ptr<const NrbfClassLayout> layout;
  };

  std::string out_;
  std::int32_t nextId_ = 1;
  std::unordered_map<const void*, std::int32_t> ids_;
  std::unordered_map<std::string, std::int32_t> libraries_;
  std::map<std::pair<std::string, std::string>, Metadata> metadata_;
  std::deque<std::pair<NrbfValue, std::int32_t>> queue_;
};

}  // namespace

std::string WriteNrbf(const NrbfValue& root) {
  return Writer().Run(root);
}

}  // namespace engine
