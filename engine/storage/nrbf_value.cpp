#include "engine/storage/nrbf_value.h"

#include "engine/storage/nrbf_error.h"

namespace engine {
namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

std::shared_ptr<const std::string> SharedLibrary(std::string library) {
  if (library.empty()) return nullptr;
  return std::make_shared<const std::string>(std::move(library));
}

}  // namespace

NrbfValue::NrbfValue(NrbfPrimitive primitive) : data_(std::move(primitive)) {}

NrbfValue::NrbfValue(std::shared_ptr<NrbfObject> object) {
  if (object) data_ = std::move(object);
}

NrbfValue::NrbfValue(std::shared_ptr<NrbfArray> array) {
  if (array) data_ = std::move(array);
}

NrbfValue NrbfValue::String(std::string text) {
  NrbfValue value;
  value.data_ = std::make_shared<const std::string>(std::move(text));
  return value;
}

const NrbfPrimitive& NrbfValue::AsPrimitive() const {
  if (auto* p = std::get_if<NrbfPrimitive>(&data_)) return *p;
  throw NrbfError("MS-NRBF: expected a primitive, found " + Describe());
}

const std::string& NrbfValue::AsString() const {
  if (auto* s = std::get_if<std::shared_ptr<const std::string>>(&data_)) return **s;
  throw NrbfError("MS-NRBF: expected a string, found " + Describe());
}

const std::shared_ptr<NrbfObject>& NrbfValue::AsObject() const {
  if (auto* o = std::get_if<std::shared_ptr<NrbfObject>>(&data_)) return *o;
  throw NrbfError("MS-NRBF: expected an object, found " + Describe());
}

const std::shared_ptr<NrbfArray>& NrbfValue::AsArray() const {
  if (auto* a = std::get_if<std::shared_ptr<NrbfArray>>(&data_)) return *a;
  throw NrbfError("MS-NRBF: expected an array, found " + Describe());
}

const void* NrbfValue::Instance() const {
  switch (GetKind()) {
    case Kind::String:
      return std::get<std::shared_ptr<const std::string>>(data_).get();
    case Kind::Object:
      return std::get<std::shared_ptr<NrbfObject>>(data_).get();
    case Kind::Array:
      return std::get<std::shared_ptr<NrbfArray>>(data_).get();
    default:
      return nullptr;
  }
}

std::string NrbfValue::Describe() const {
  switch (GetKind()) {
    case Kind::Null:
      return "null";
    case Kind::Primitive:
      return std::string(NrbfPrimitiveName(AsPrimitive().Type()));
    case Kind::String:
      return "string";
    case Kind::Object:
      return "object " + AsObject()->ClassName();
    case Kind::Array:
      return "array";
  }
  return "?";
}

const std::string& NrbfClassLayout::Library() const {
  return library ? *library : EmptyText();
}

bool NrbfClassLayout::operator==(const NrbfClassLayout& other) const {
  if (className != other.className || Library() != other.Library()) return false;
  if (members.size() != other.members.size()) return false;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].name != other.members[i].name || !(members[i].type == other.members[i].type)) {
      return false;
    }
  }
  return true;
}

NrbfObject::NrbfObject(std::string className, std::string library)
    : layout_(std::make_shared<NrbfClassLayout>(
          NrbfClassLayout{std::move(className), SharedLibrary(std::move(library)), {}})) {}

NrbfObject::NrbfObject(std::shared_ptr<const NrbfClassLayout> layout, std::vector<NrbfValue> values)
    : layout_(std::move(layout)), values_(std::move(values)) {
  if (!layout_ || layout_->members.size() != values_.size()) {
    throw NrbfError("MS-NRBF: an object needs one value per member of its layout");
  }
}

void NrbfObject::ExpectClass(std::string_view className) const {
  if (ClassName() != className) {
    throw NrbfError("MS-NRBF: expected class " + std::string(className) + ", found " + ClassName());
  }
}

NrbfObject& NrbfObject::Add(std::string name, NrbfType type, NrbfValue value) {
  // Objects read from one class record share their layout; the first change takes a copy.
  if (layout_.use_count() != 1) layout_ = std::make_shared<NrbfClassLayout>(*layout_);
  std::const_pointer_cast<NrbfClassLayout>(layout_)->members.push_back(
      {std::move(name), std::move(type)});
  values_.push_back(std::move(value));
  return *this;
}

NrbfObject& NrbfObject::Add(std::string name, NrbfValue value) {
  NrbfType type;
  switch (value.GetKind()) {
    case NrbfValue::Kind::Null:
      throw NrbfError("MS-NRBF: member " + name + " is null; give its declared type");
    case NrbfValue::Kind::Primitive:
      type = NrbfType::Primitive(value.AsPrimitive().Type());
      break;
    case NrbfValue::Kind::String:
      type = NrbfType::String();
      break;
    case NrbfValue::Kind::Object: {
      const auto& object = *value.AsObject();
      type = object.IsSystemClass() ? NrbfType::SystemClass(object.ClassName())
                                    : NrbfType::Class(object.ClassName(), object.layout_->library);
      break;
    }
    case NrbfValue::Kind::Array:
      type = value.AsArray()->Type();
      break;
  }
  return Add(std::move(name), std::move(type), std::move(value));
}

const NrbfValue* NrbfObject::Find(std::string_view name) const {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    if (layout_->members[i].name == name) return &values_[i];
  }
  return nullptr;
}

const NrbfValue& NrbfObject::Get(std::string_view name) const {
  if (const NrbfValue* value = Find(name)) return *value;
  throw NrbfError("MS-NRBF: class " + ClassName() + " has no member " + std::string(name));
}

const std::string& NrbfObject::GetString(std::string_view name) const {
  return Get(name).AsString();
}

std::shared_ptr<NrbfObject> NrbfObject::GetObject(std::string_view name) const {
  const NrbfValue& value = Get(name);
  if (value.IsNull()) return nullptr;
  return value.AsObject();
}

std::shared_ptr<NrbfArray> NrbfObject::GetArray(std::string_view name) const {
  const NrbfValue& value = Get(name);
  if (value.IsNull()) return nullptr;
  return value.AsArray();
}

NrbfArray::NrbfArray(NrbfType elementType, std::vector<NrbfValue> elements, NrbfArrayKind kind)
    : elementType_(std::move(elementType)), kind_(kind), elements_(std::move(elements)) {
  if (kind_ != NrbfArrayKind::Single && kind_ != NrbfArrayKind::Jagged) {
    throw NrbfError("MS-NRBF: this array constructor makes one-dimensional arrays from index 0");
  }
  if (elements_.size() > static_cast<std::size_t>(INT32_MAX)) {
    throw NrbfError("MS-NRBF: array too long");
  }
  lengths_.push_back(static_cast<std::int32_t>(elements_.size()));
}

NrbfArray::NrbfArray(NrbfType elementType, NrbfArrayKind kind, std::vector<std::int32_t> lengths,
                     std::vector<std::int32_t> lowerBounds, std::vector<NrbfValue> elements)
    : elementType_(std::move(elementType)),
      kind_(kind),
      lengths_(std::move(lengths)),
      lowerBounds_(std::move(lowerBounds)),
      elements_(std::move(elements)) {
  const auto code = static_cast<std::uint8_t>(kind_);
  if (code > 5) throw NrbfError("MS-NRBF: unknown array kind");
  const bool offset = code >= 3;
  const bool oneDimension =
      kind_ != NrbfArrayKind::Rectangular && kind_ != NrbfArrayKind::RectangularOffset;
  if (lengths_.empty() || (oneDimension && lengths_.size() != 1) || lengths_.size() > 32) {
    throw NrbfError("MS-NRBF: array rank does not fit its kind");
  }
  if (offset ? lowerBounds_.size() != lengths_.size() : !lowerBounds_.empty()) {
    throw NrbfError("MS-NRBF: array lower bounds do not fit its kind");
  }
  std::uint64_t count = 1;
  for (std::int32_t length : lengths_) {
    if (length < 0) throw NrbfError("MS-NRBF: negative array length");
    count *= static_cast<std::uint64_t>(length);
    if (count > static_cast<std::uint64_t>(INT32_MAX)) throw NrbfError("MS-NRBF: array too long");
  }
  if (count != elements_.size()) {
    throw NrbfError("MS-NRBF: array lengths do not match its element count");
  }
}

}  // namespace engine
