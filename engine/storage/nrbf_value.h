#pragma once
// The object graph an MS-NRBF stream holds. A value is null, a primitive, a string, an
// object (class record) or an array. Strings, objects and arrays are shared nodes: copying a
// value keeps the same instance, and the writer writes one instance once and refers to it
// after that, as .NET does for one object referenced twice. The reader gives back the same
// sharing. Values of a wrong kind or type throw NrbfError when read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/storage/nrbf_primitive.h"
#include "engine/storage/nrbf_type.h"

namespace engine {

class NrbfObject;
class NrbfArray;

class NrbfValue {
 public:
  enum class Kind { Null, Primitive, String, Object, Array };

  NrbfValue() = default;  // null
  NrbfValue(NrbfPrimitive primitive);
  NrbfValue(std::shared_ptr<NrbfObject> object);  // null when empty
  NrbfValue(std::shared_ptr<NrbfArray> array);    // null when empty

  static NrbfValue Null() { return NrbfValue(); }
  // A new string instance; copy the value to refer to the same instance again.
  static NrbfValue String(std::string text);
  static NrbfValue Boolean(bool value) { return NrbfPrimitive::Boolean(value); }
  static NrbfValue Int32(std::int32_t value) { return NrbfPrimitive::Int32(value); }
  static NrbfValue Int64(std::int64_t value) { return NrbfPrimitive::Int64(value); }
  static NrbfValue Single(float value) { return NrbfPrimitive::Single(value); }
  static NrbfValue Double(double value) { return NrbfPrimitive::Double(value); }

  Kind GetKind() const { return static_cast<Kind>(data_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsPrimitive() const { return GetKind() == Kind::Primitive; }
  bool IsString() const { return GetKind() == Kind::String; }
  bool IsObject() const { return GetKind() == Kind::Object; }
  bool IsArray() const { return GetKind() == Kind::Array; }

  const NrbfPrimitive& AsPrimitive() const;
  bool AsBoolean() const { return AsPrimitive().AsBoolean(); }
  std::int32_t AsInt32() const { return AsPrimitive().AsInt32(); }
  std::int64_t AsInt64() const { return AsPrimitive().AsInt64(); }
  float AsSingle() const { return AsPrimitive().AsSingle(); }
  double AsDouble() const { return AsPrimitive().AsDouble(); }
  const std::string& AsString() const;
  // Never empty: a null value throws.
  const std::shared_ptr<NrbfObject>& AsObject() const;
  const std::shared_ptr<NrbfArray>& AsArray() const;

  // The shared node of a string, object or array (its identity); nullptr otherwise.
  const void* Instance() const;
  bool SameInstance(const NrbfValue& other) const {
    return Instance() != nullptr && Instance() == other.Instance();
  }
  // Short text for error messages: "null", "Int32", "string", "object Skin", "array".
  std::string Describe() const;

 private:
  std::variant<std::monostate, NrbfPrimitive, std::shared_ptr<const std::string>,
               std::shared_ptr<NrbfObject>, std::shared_ptr<NrbfArray>>
      data_;
};

struct NrbfMemberInfo {
  std::string name;
  NrbfType type;
};

// A class's name, library and members as its metadata record declares them. Objects read
// from one class record share one layout.
struct NrbfClassLayout {
  std::string className;
  // Display name of the defining library; empty for a class of the core library, which is
  // written as a system class.
  std::shared_ptr<const std::string> library;
  std::vector<NrbfMemberInfo> members;

  const std::string& Library() const;
  bool operator==(const NrbfClassLayout& other) const;
};

// An instance of a class: its layout and one value per member, in declaration order.
class NrbfObject {
 public:
  NrbfObject(std::string className, std::string library = {});
  NrbfObject(std::shared_ptr<const NrbfClassLayout> layout, std::vector<NrbfValue> values);
  static std::shared_ptr<NrbfObject> Make(std::string className, std::string library = {}) {
    return std::make_shared<NrbfObject>(std::move(className), std::move(library));
  }

  const std::string& ClassName() const { return layout_->className; }
  const std::string& Library() const { return layout_->Library(); }
  bool IsSystemClass() const { return Library().empty(); }
  // A value type (a struct such as KeyValuePair) is written in place where it is used, with
  // a negative id, instead of by reference. The reader marks objects it found in place.
  bool IsValueType() const { return valueType_; }
  void SetValueType(bool valueType) { valueType_ = valueType; }
  // Throws NrbfError unless the class name is `className`.
  void ExpectClass(std::string_view className) const;

  // Appends a member. The second form takes the declared type from the value (a primitive's
  // type, String, the object's class, the array's type); a null value needs the first form.
  NrbfObject& Add(std::string name, NrbfType type, NrbfValue value);
  NrbfObject& Add(std::string name, NrbfValue value);

  std::size_t MemberCount() const { return values_.size(); }
  const NrbfMemberInfo& Member(std::size_t index) const { return layout_->members.at(index); }
  const NrbfValue& Value(std::size_t index) const { return values_.at(index); }
  NrbfValue& Value(std::size_t index) { return values_.at(index); }
  const std::shared_ptr<const NrbfClassLayout>& Layout() const { return layout_; }

  // Members by name; Get throws NrbfError when the member is absent, the typed getters also
  // when its value has another kind or type.
  const NrbfValue* Find(std::string_view name) const;
  const NrbfValue& Get(std::string_view name) const;
  bool IsNull(std::string_view name) const { return Get(name).IsNull(); }
  bool GetBoolean(std::string_view name) const { return Get(name).AsBoolean(); }
  std::int32_t GetInt32(std::string_view name) const { return Get(name).AsInt32(); }
  std::int64_t GetInt64(std::string_view name) const { return Get(name).AsInt64(); }
  float GetSingle(std::string_view name) const { return Get(name).AsSingle(); }
  double GetDouble(std::string_view name) const { return Get(name).AsDouble(); }
  const std::string& GetString(std::string_view name) const;  // a null string throws
  // nullptr when the member is null.
  std::shared_ptr<NrbfObject> GetObject(std::string_view name) const;
  std::shared_ptr<NrbfArray> GetArray(std::string_view name) const;

 private:
  std::shared_ptr<const NrbfClassLayout> layout_;
  std::vector<NrbfValue> values_;
  bool valueType_ = false;
};

enum class NrbfArrayKind : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// An array: element type, shape and elements (all dimensions flattened, last index fastest).
// The element count is fixed at construction; elements can be replaced in place.
class NrbfArray {
 public:
  // One dimension from index 0; Jagged for an array of arrays.
  NrbfArray(NrbfType elementType, std::vector<NrbfValue> elements,
            NrbfArrayKind kind = NrbfArrayKind::Single);
  // Any shape: one length per dimension, and one lower bound per dimension for the Offset
  // kinds. Throws NrbfError when the shape and the element count disagree.
  NrbfArray(NrbfType elementType, NrbfArrayKind kind, std::vector<std::int32_t> lengths,
            std::vector<std::int32_t> lowerBounds, std::vector<NrbfValue> elements);
  static std::shared_ptr<NrbfArray> Make(NrbfType elementType, std::vector<NrbfValue> elements) {
    return std::make_shared<NrbfArray>(std::move(elementType), std::move(elements));
  }

  const NrbfType& ElementType() const { return elementType_; }
  NrbfArrayKind Kind() const { return kind_; }
  int Rank() const { return static_cast<int>(lengths_.size()); }
  const std::vector<std::int32_t>& Lengths() const { return lengths_; }
  const std::vector<std::int32_t>& LowerBounds() const { return lowerBounds_; }
  // How a member holding this array is declared.
  NrbfType Type() const { return NrbfType::ArrayOf(elementType_, Rank()); }

  std::size_t Size() const { return elements_.size(); }
  const NrbfValue& At(std::size_t index) const { return elements_.at(index); }
  NrbfValue& At(std::size_t index) { return elements_.at(index); }
  const std::vector<NrbfValue>& Elements() const { return elements_; }

 private:
  NrbfType elementType_;
  NrbfArrayKind kind_;
  std::vector<std::int32_t> lengths_;
  std::vector<std::int32_t> lowerBounds_;
  std::vector<NrbfValue> elements_;
};

}  // namespace engine
