/*
 * Turns an MS-NRBF byte stream into linked NrbfValue nodes in two phases. Run reads the header,
 * then picks a method by the leading byte of each record; ReadClass and ReadArray fill their slots
 * through ReadItem, which calls them again for nested records. A reference is noted as a fixup,
 * since its target may come later in the stream. After the end record, Resolve checks the fixups,
 * refuses cycles and then writes the links. The methods share one cursor and one value budget, so
 * calls must follow the order of the fields in the stream.
 */
#include "engine/storage/nrbf_reader.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/storage/nrbf_records.h"
#include "engine/storage/nrbf_utf8.h"

namespace engine {
namespace {

namespace rec = nrbf_record;

// What a reference must resolve to, from the slot's declared type.
enum class Want : std::uint8_t { Any, String, Array };

// Serves one stream: the cursor, the tables and the budget are not reset between runs.
class Reader {
 public:
  Reader(std::string_view in, const NrbfReadLimits& limits) : in_(in), limits_(limits) {}

  NrbfValue Run() {
    if (Byte() != rec::kSerializedStreamHeader) Fail("not an MS-NRBF stream (no header)");
    const std::int32_t rootId = Int32();
    // Read to move the cursor past the field; the value is not used.
    Int32();  // header id
    const std::int32_t major = Int32();
    const std::int32_t minor = Int32();
    if (major != 1 || minor != 0) Fail("unsupported format version");
    for (;;) {
      const std::uint8_t code = Byte();
      if (code == rec::kMessageEnd) break;
      switch (code) {
        case rec::kBinaryLibrary:
          ReadLibrary();
          break;
        case rec::kClassWithId:
        case rec::kSystemClassWithMembers:
        case rec::kClassWithMembers:
        case rec::kSystemClassWithMembersAndTypes:
        case rec::kClassWithMembersAndTypes:
          // The returned node can be dropped here because ReadClass has also stored it in nodes_,
          // where Resolve finds it by id. Depth restarts at 0 for each top-level record.
          ReadClass(code, 0, false);
          break;
        case rec::kBinaryObjectString:
          ReadString();
          break;
        case rec::kBinaryArray:
        case rec::kArraySinglePrimitive:
        case rec::kArraySingleObject:
        case rec::kArraySingleString:
          ReadArray(code, 0);
          break;
        default:
          Fail("unexpected record type " + std::to_string(code) + " at top level", 1);
      }
    }
    if (pos_ != in_.size()) Fail("bytes after MessageEnd");
    return Resolve(rootId);
  }

 private:
  // What ReadItem found in a slot. With a reference or a null, value stays default-constructed,
  // which stands for null. A reference of 0 means "none", which works because Id refuses 0.
  struct Item {
    NrbfValue value;
    std::int32_t reference = 0;  // a MemberReference to resolve later
    std::int32_t nulls = 0;      // a null or a run of nulls
  };

  // A reference met while the owner's values are still in a growing vector. It keeps an index
  // because a pointer would dangle once the vector reallocates.
  struct Pending {
    std::size_t index;
    std::int32_t target;
    Want want;
  };

  // A reference whose owner is complete. The slot points into an object or array that nodes_ keeps
  // alive, so values must not be added to or removed from that node before Resolve has run.
  struct Fixup {
    NrbfValue* slot;
    std::int32_t owner;
    std::int32_t target;
    Want want;
  };

  // The back argument is the number of bytes already consumed from the faulty field, so that the
  // reported offset is where the field starts: 4 after an Int32, 1 after a byte.
  [[noreturn]] void Fail(const std::string& what, std::size_t back = 0) const {
    throw NrbfError("MS-NRBF: " + what + " at offset " + std::to_string(pos_ - back));
  }

  std::size_t Remaining() const { return in_.size() - pos_; }

  // Compares with what is left rather than testing pos_ + n, a sum that could wrap for a huge n.
  void Need(std::size_t n) const {
    if (Remaining() < n) Fail("stream truncated");
  }

  std::uint8_t Byte() {
    Need(1);
    return static_cast<std::uint8_t>(in_[pos_++]);
  }

  // Assembles little-endian bytes: 01 02 gives 1 + 2 * 256 = 513. The cast to uint8_t stops a
  // negative char from being sign-extended over the higher bytes. Width may be at most 8.
  std::uint64_t Bits(int width) {
    Need(static_cast<std::size_t>(width));
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) {
      v |= std::uint64_t{static_cast<std::uint8_t>(in_[pos_ + i])} << (8 * i);
    }
    pos_ += static_cast<std::size_t>(width);
    return v;
  }

  std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }

  std::int32_t Length() {
    const std::int32_t n = Int32();
    if (n < 0) Fail("negative length", 4);
    return n;
  }

  // Negative ids are accepted, and ReadClass gives them a meaning of their own.
  std::int32_t Id() {
    const std::int32_t id = Int32();
    if (id == 0) Fail("object id 0", 4);
    return id;
  }

  // The length prefix holds 7 bits per byte, lowest first, and a set top bit means that more
  // follow. AC 02 gives 44 + 2 * 128 = 300.
  std::string Text() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t b = Byte();
      // The fifth byte supplies bits 28 and up, so at most 0x07 keeps the length within 31 bits.
      // The test also refuses a continuation bit, which ends the loop after five bytes.
      if (i == 4 && b > 0x07) Fail("string length out of range", 1);
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    Need(length);
    std::string_view text = in_.substr(pos_, length);
    if (!nrbf_utf8::IsValid(text)) Fail("string is not valid UTF-8");
    pos_ += length;
    return std::string(text);
  }

  NrbfPrimitiveType PrimitiveType() {
    const std::uint8_t code = Byte();
    if (!IsNrbfPrimitiveType(code)) Fail("unknown primitive type " + std::to_string(code), 1);
    return static_cast<NrbfPrimitiveType>(code);
  }

  // Reads a bare value with no record code before it. Char and Decimal vary in length and need
  // their own cases; the other types are read by their fixed width.
  NrbfPrimitive Primitive(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Char: {
        char32_t codePoint = 0;
        if (!nrbf_utf8::Decode(in_, pos_, codePoint)) Fail("Char is not valid UTF-8");
        if (codePoint > 0xFFFF) Fail("Char outside one UTF-16 unit");
        return NrbfPrimitive::Char(static_cast<char16_t>(codePoint));
      }
      case NrbfPrimitiveType::Decimal: {
        const std::size_t start = pos_;
        std::string text = Text();
        try {
          return NrbfPrimitive::Decimal(std::move(text));
        } catch (const NrbfError&) {
          // The factory knows nothing of the stream, so its error is replaced by one with an
          // offset, and the cursor goes back to make that offset the start of the Decimal.
          pos_ = start;
          Fail("malformed Decimal");
        }
      }
      default: {
        const std::uint64_t bits = Bits(NrbfPrimitiveWidth(type));
        if (type == NrbfPrimitiveType::Boolean && bits > 1) Fail("Boolean other than 0 or 1", 1);
        return NrbfPrimitive::FromBits(type, bits);
      }
    }
  }

  NrbfBinaryType BinaryType() {
    const std::uint8_t code = Byte();
    if (code > 7) Fail("unknown binary type " + std::to_string(code), 1);
    return static_cast<NrbfBinaryType>(code);
  }

  // Reads the data that follows a type kind. String, Object, ObjectArray and StringArray have none
  // and consume no bytes.
  NrbfType TypeExtra(NrbfBinaryType kind) {
    switch (kind) {
      case NrbfBinaryType::Primitive:
        return NrbfType::Primitive(PrimitiveType());
      case NrbfBinaryType::String:
        return NrbfType::String();
      case NrbfBinaryType::Object:
        return NrbfType::Object();
      case NrbfBinaryType::SystemClass:
        return NrbfType::SystemClass(Text());
      case NrbfBinaryType::Class: {
        // The name is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated, and in the stream the name comes before the library id.
        std::string name = Text();
        return NrbfType::Class(std::move(name), Library(Int32()));
      }
      case NrbfBinaryType::ObjectArray:
        return NrbfType::ObjectArray();
      case NrbfBinaryType::StringArray:
        return NrbfType::StringArray();
      case NrbfBinaryType::PrimitiveArray:
        return NrbfType::PrimitiveArray(PrimitiveType());
    }
    Fail("unknown binary type");
  }

  // Must be called right after the id was read, since the error offset steps back 4 bytes. A
  // library has to be declared before the first record that uses it.
  const std::shared_ptr<const std::string>& Library(std::int32_t id) const {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Fail("unknown library id " + std::to_string(id), 4);
    return it->second;
  }

  // Library ids have their own table, so a library and an object may carry the same number.
  void ReadLibrary() {
    const std::int32_t id = Id();
    std::string name = Text();
    if (!libraries_.emplace(id, std::make_shared<const std::string>(std::move(name))).second) {
      Fail("library id " + std::to_string(id) + " declared twice");
    }
    CountValues(1);
  }

  // Every node counts against the value budget, so a stream of tiny records stays bounded.
  void Claim(std::int32_t id) {
    // An id is claimed when its record starts, but nodes_ gets it when the record ends. Checking
    // nodes_ instead would miss a nested record that reuses the id of the one around it.
    if (!claimed_.insert(id).second) Fail("object id " + std::to_string(id) + " used twice", 4);
    CountValues(1);
  }

  // Because values_ never exceeds maxValues, the subtraction cannot wrap. With a limit of 10 and 8
  // used, 2 more pass and 3 are refused. Call it before allocating for the n values.
  void CountValues(std::uint64_t n) {
    if (n > limits_.maxValues - values_) Fail("more values than the reader allows");
    values_ += static_cast<std::size_t>(n);
  }

  // Nested records recurse on the call stack, so this limit bounds its use. With maxDepth 64,
  // depth 64 is still read and 65 is refused.
  void CheckDepth(int depth) const {
    if (depth > limits_.maxDepth) Fail("records nested too deep");
  }

  static Want WantFor(const NrbfType& type) {
    switch (type.Kind()) {
      case NrbfBinaryType::String:
        return Want::String;
      case NrbfBinaryType::ObjectArray:
      case NrbfBinaryType::StringArray:
      case NrbfBinaryType::PrimitiveArray:
        return Want::Array;
      default:
        return Want::Any;
    }
  }

  // The record in a member or element slot whose declared type is not a primitive.
  Item ReadItem(std::int32_t owner, Want want, bool inArray, int depth) {
    // Loops because library declarations may stand before the value; they fill no slot.
    for (;;) {
      const std::size_t start = pos_;
      const std::uint8_t code = Byte();
      Item item;
      switch (code) {
        case rec::kBinaryLibrary:
          ReadLibrary();
          continue;
        case rec::kObjectNull:
          item.nulls = 1;
          // Nulls and references return before the type check at the end. Null suits any slot, and
          // a reference is checked in Resolve, when its target is known.
          return item;
        case rec::kObjectNullMultiple256:
        case rec::kObjectNullMultiple:
          if (!inArray) Fail("run of nulls outside an array", 1);
          item.nulls = code == rec::kObjectNullMultiple256 ? Byte() : Int32();
          // Also catches a negative Int32 count. A count of 0 would look like an ordinary item to
          // ReadArray and add one null element.
          if (item.nulls <= 0) Fail("empty run of nulls");
          return item;
        case rec::kMemberReference:
          item.reference = Id();
          return item;
        case rec::kBinaryObjectString:
          item.value = ReadString();
          break;
        case rec::kMemberPrimitiveTyped:
          item.value = Primitive(PrimitiveType());
          break;
        case rec::kClassWithId:
        case rec::kSystemClassWithMembers:
        case rec::kClassWithMembers:
        case rec::kSystemClassWithMembersAndTypes:
        case rec::kClassWithMembersAndTypes: {
          auto [id, value] = ReadClass(code, depth + 1, true);
          // Notes the nesting as an edge for CheckAcyclic, because a cycle can run partly through
          // nested records and partly through references. Nested strings are not noted, as they
          // have no outgoing edges.
          inPlace_.emplace_back(owner, id);
          item.value = std::move(value);
          break;
        }
        case rec::kBinaryArray:
        case rec::kArraySinglePrimitive:
        case rec::kArraySingleObject:
        case rec::kArraySingleString: {
          auto [id, value] = ReadArray(code, depth + 1);
          inPlace_.emplace_back(owner, id);
          item.value = std::move(value);
          break;
        }
        default:
          Fail("unexpected record type " + std::to_string(code) + " in a value", 1);
      }
      const bool fits = want == Want::Any || (want == Want::String && item.value.IsString()) ||
                        (want == Want::Array && item.value.IsArray());
      if (!fits) {
        // Rewinds so that the error points at the record's first byte rather than past its end.
        pos_ = start;
        Fail(item.value.Describe() + " where the declared type does not allow it");
      }
      return item;
    }
  }

  // Reads one object: its id, then its own layout or the id of an earlier one, then a value per
  // member in layout order.
  std::pair<std::int32_t, NrbfValue> ReadClass(std::uint8_t code, int depth, bool inPlace) {
    CheckDepth(depth);
    const std::int32_t id = Id();
    Claim(id);
    std::shared_ptr<const NrbfClassLayout> layout;
    if (code == rec::kClassWithId) {
      const std::int32_t metadataId = Int32();
      auto it = metadata_.find(metadataId);
      if (it == metadata_.end()) Fail("unknown metadata id " + std::to_string(metadataId), 4);
      layout = it->second;
    } else {
      layout = ReadLayout(code);
      // Registered before the members are read, so that an object nested in this one can already
      // reuse the layout through kClassWithId.
      metadata_.emplace(id, layout);
    }
    const auto& members = layout->members;
    // A reused layout may have many members while its record takes few bytes, so they are charged
    // before the reserve. With 3 members, a reuse costs 1 + 3 = 4, and a record with its own
    // layout 1 + 3 + 3 = 7.
    CountValues(members.size());
    std::vector<NrbfValue> values;
    values.reserve(members.size());
    std::vector<Pending> pending;
    for (std::size_t i = 0; i < members.size(); ++i) {
      const NrbfType& type = members[i].type;
      if (type.Kind() == NrbfBinaryType::Primitive) {
        values.emplace_back(Primitive(type.PrimitiveType()));
        continue;
      }
      Item item = ReadItem(id, WantFor(type), false, depth);
      if (item.reference != 0) pending.push_back({i, item.reference, WantFor(type)});
      values.push_back(std::move(item.value));
    }
    auto object = std::make_shared<NrbfObject>(std::move(layout), std::move(values));
    // An object counts as a value type when it was nested in its owner's slot or has a negative
    // id.
    object->SetValueType(inPlace || id < 0);
    // Slot addresses are taken now that the values have moved into their final place.
    for (const Pending& p : pending) {
      fixups_.push_back({&object->Value(p.index), id, p.target, p.want});
    }
    NrbfValue value(std::move(object));
    nodes_.emplace(id, value);
    return {id, std::move(value)};
  }

  std::shared_ptr<const NrbfClassLayout> ReadLayout(std::uint8_t code) {
    auto layout = std::make_shared<NrbfClassLayout>();
    layout->className = Text();
    const std::int32_t count = Length();
    // Each member takes at least a byte; a larger count cannot be real.
    if (static_cast<std::size_t>(count) > Remaining()) Fail("member count beyond the stream", 4);
    CountValues(static_cast<std::uint64_t>(count));
    layout->members.reserve(static_cast<std::size_t>(count));
    // In the stream all names come first, so the types are filled in afterwards. Without type data
    // a member keeps the default type, Object, and its value is read as a full record.
    for (std::int32_t i = 0; i < count; ++i) layout->members.push_back({Text(), NrbfType()});
    const bool typed =
        code == rec::kSystemClassWithMembersAndTypes || code == rec::kClassWithMembersAndTypes;
    if (typed) {
      std::vector<NrbfBinaryType> kinds;
      kinds.reserve(static_cast<std::size_t>(count));
      // All kinds come before all extra data, hence two loops. For an Int32 and a String member
      // the stream holds Primitive, String, and then the Int32 code.
      for (std::int32_t i = 0; i < count; ++i) kinds.push_back(BinaryType());
      for (std::int32_t i = 0; i < count; ++i) layout->members[i].type = TypeExtra(kinds[i]);
    }
    if (code == rec::kClassWithMembers || code == rec::kClassWithMembersAndTypes) {
      layout->library = Library(Int32());
    }
    return layout;
  }

  std::pair<std::int32_t, NrbfValue> ReadArray(std::uint8_t code, int depth) {
    CheckDepth(depth);
    const std::int32_t id = Id();
    Claim(id);
    NrbfArrayKind kind = NrbfArrayKind::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    NrbfType element;
    switch (code) {
      case rec::kArraySinglePrimitive:
        lengths.push_back(Length());
        element = NrbfType::Primitive(PrimitiveType());
        break;
      // The element type stays at its default, which is Object.
      case rec::kArraySingleObject:
        lengths.push_back(Length());
        break;
      case rec::kArraySingleString:
        lengths.push_back(Length());
        element = NrbfType::String();
        break;
      default: {
        const std::uint8_t kindCode = Byte();
        if (kindCode > 5) Fail("unknown array kind " + std::to_string(kindCode), 1);
        kind = static_cast<NrbfArrayKind>(kindCode);
        const std::int32_t rank = Int32();
        const bool rectangular =
            kind == NrbfArrayKind::Rectangular || kind == NrbfArrayKind::RectangularOffset;
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) Fail("bad array rank", 4);
        for (std::int32_t i = 0; i < rank; ++i) lengths.push_back(Length());
        // Codes 3 to 5 are the offset kinds, which add a lower bound for each dimension.
        if (kindCode >= 3) {
          for (std::int32_t i = 0; i < rank; ++i) lowerBounds.push_back(Int32());
        }
        element = TypeExtra(BinaryType());
        break;
      }
    }
    // The element count is the product of the lengths, so 3 by 4 gives 12. Testing after each
    // factor keeps the product below 2^31, so the next multiplication by a 31-bit length cannot
    // overflow 64 bits.
    std::uint64_t count = 1;
    for (std::int32_t n : lengths) {
      count *= static_cast<std::uint64_t>(n);
      if (count > limits_.maxValues || count > static_cast<std::uint64_t>(INT32_MAX)) {
        Fail("array larger than the reader allows");
      }
    }
    CountValues(count);
    const bool primitive = element.Kind() == NrbfBinaryType::Primitive;
    if (primitive) {
      // Char and Decimal report width 0 but take at least one byte each. For Int32 with 10 bytes
      // left, 10 / 4 allows 2 elements and refuses 3.
      const auto width =
          static_cast<std::uint64_t>(std::max(1, NrbfPrimitiveWidth(element.PrimitiveType())));
      if (count > Remaining() / width) Fail("array longer than the stream");
    }
    std::vector<NrbfValue> elements;
    // A run of nulls can make count far larger than the bytes left, so the initial reservation is
    // capped by the input and the vector grows when needed.
    elements.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), Remaining()));
    std::vector<Pending> pending;
    const Want want = WantFor(element);
    while (elements.size() < count) {
      if (primitive) {
        elements.emplace_back(Primitive(element.PrimitiveType()));
        continue;
      }
      Item item = ReadItem(id, want, true, depth);
      if (item.nulls > 0) {
        // Compared as unsigned against the free slots, so elements never outgrows count and the
        // loop ends at exactly that size.
        if (static_cast<std::uint64_t>(item.nulls) > count - elements.size()) {
          Fail("run of nulls past the end of the array");
        }
        elements.resize(elements.size() + static_cast<std::size_t>(item.nulls));
        continue;
      }
      if (item.reference != 0) pending.push_back({elements.size(), item.reference, want});
      elements.push_back(std::move(item.value));
    }
    auto array = std::make_shared<NrbfArray>(std::move(element), kind, std::move(lengths),
                                             std::move(lowerBounds), std::move(elements));
    for (const Pending& p : pending) fixups_.push_back({&array->At(p.index), id, p.target, p.want});
    NrbfValue value(std::move(array));
    nodes_.emplace(id, value);
    return {id, std::move(value)};
  }

  NrbfValue ReadString() {
    const std::int32_t id = Id();
    Claim(id);
    NrbfValue value = NrbfValue::String(Text());
    nodes_.emplace(id, value);
    return value;
  }

  // Checks every target before anything is linked, so the at() lookups in CheckAcyclic and in the
  // linking loop find their ids.
  NrbfValue Resolve(std::int32_t rootId) {
    auto root = nodes_.find(rootId);
    if (root == nodes_.end()) Fail("root object " + std::to_string(rootId) + " missing");
    for (const Fixup& f : fixups_) {
      auto target = nodes_.find(f.target);
      if (target == nodes_.end()) Fail("reference to missing object " + std::to_string(f.target));
      const bool fits = f.want == Want::Any ||
                        (f.want == Want::String && target->second.IsString()) ||
                        (f.want == Want::Array && target->second.IsArray());
      if (!fits)
        Fail("reference to " + target->second.Describe() + " from a slot that cannot hold it");
    }
    CheckAcyclic();
    // Copies the value into the slot; objects and arrays are shared by pointer, so two references
    // to one id lead to the same node.
    for (const Fixup& f : fixups_) *f.slot = nodes_.at(f.target);
    return root->second;
  }

  // Links are made only after this check, so a refused stream leaves no cycle of shared
  // pointers behind.
  void CheckAcyclic() const {
    // Maps the ids, which can be sparse or negative, to 0..n-1 so that plain vectors can hold the
    // graph.
    std::unordered_map<std::int32_t, std::uint32_t> index;
    index.reserve(nodes_.size());
    for (const auto& [id, node] : nodes_)
      index.emplace(id, static_cast<std::uint32_t>(index.size()));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    edges.reserve(fixups_.size() + inPlace_.size());
    for (const Fixup& f : fixups_) edges.emplace_back(index.at(f.owner), index.at(f.target));
    for (const auto& [owner, child] : inPlace_)
      edges.emplace_back(index.at(owner), index.at(child));
    const std::size_t n = index.size();
    // Groups the edges by owner: those of node i lie in targets from start[i] up to start[i + 1].
    // For 3 nodes with edges 0-1, 0-2 and 2-1, the counts 0, 2, 0, 1 sum up to start 0, 2, 2, 3,
    // and targets is 1, 2, 1.
    std::vector<std::uint32_t> start(n + 1, 0);
    for (const auto& e : edges) ++start[e.first + 1];
    for (std::size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    std::vector<std::uint32_t> targets(edges.size());
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (const auto& e : edges) targets[fill[e.first]++] = e.second;

    enum : std::uint8_t { kNew, kOnPath, kDone };
    std::vector<std::uint8_t> state(n, kNew);
    // Depth-first search with its own stack, because chains of references are not bound by
    // maxDepth and could exhaust the call stack.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;  // node, next edge
    for (std::uint32_t s = 0; s < n; ++s) {
      if (state[s] != kNew) continue;
      state[s] = kOnPath;
      stack.emplace_back(s, start[s]);
      while (!stack.empty()) {
        // These are references into the stack's last entry. The emplace_back below may invalidate
        // them, so next is advanced before it and neither is used after it.
        auto& [node, next] = stack.back();
        if (next == start[node + 1]) {
          state[node] = kDone;
          stack.pop_back();
          continue;
        }
        const std::uint32_t to = targets[next++];
        // The target is an ancestor on the current path, or the node itself. A target marked kDone
        // is simply a shared node and is skipped.
        if (state[to] == kOnPath) Fail("reference cycle");
        if (state[to] == kNew) {
          state[to] = kOnPath;
          stack.emplace_back(to, start[to]);
        }
      }
    }
  }

  std::string_view in_;
  // Never passes in_.size(), which keeps the subtraction in Remaining from wrapping.
  std::size_t pos_ = 0;
  NrbfReadLimits limits_;
  std::size_t values_ = 0;
  std::unordered_map<std::int32_t, std::shared_ptr<const std::string>> libraries_;
  // Keyed by the id of the object whose record carried the layout.
  std::unordered_map<std::int32_t, std::shared_ptr<const NrbfClassLayout>> metadata_;
  std::unordered_set<std::int32_t> claimed_;
  std::unordered_map<std::int32_t, NrbfValue> nodes_;
  std::vector<Fixup> fixups_;
  std::vector<std::pair<std::int32_t, std::int32_t>> inPlace_;
};

}  // namespace

// The result outlives the Reader: text is copied out of the input and nodes are held by shared
// pointers. Nodes that the root does not reach are released with the Reader's tables.
NrbfValue ReadNrbf(std::string_view bytes, const NrbfReadLimits& limits) {
  return Reader(bytes, limits).Run();
}

}  // namespace engine
