/*
 * Builds NrbfType descriptions and derives names, widths and equality from them. The factories set
 * a kind and the fields which that kind uses; the other methods switch on the kind and read just
 * those fields. ArrayOf derives an array type from an element type, falling back on a class name
 * where no dedicated array kind exists.
 */
#include "engine/storage/nrbf_type.h"

#include "engine/storage/nrbf_error.h"

namespace engine {
namespace {

// Gives Library a string that outlives the call, so that it can return a reference even when no
// library is set.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

std::string NrbfLibraryName(std::string_view name, std::string_view version,
                            std::string_view culture, std::string_view publicKeyToken) {
  std::string text(name);
  text += ", Version=";
  text += version;
  text += ", Culture=";
  text += culture;
  text += ", PublicKeyToken=";
  text += publicKeyToken;
  return text;
}

// Code 4 is a gap inside the range and is refused like 0 and 17. Check a raw byte here before
// casting it to NrbfPrimitiveType.
bool IsNrbfPrimitiveType(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

std::string_view NrbfPrimitiveName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
      return "Boolean";
    case NrbfPrimitiveType::Byte:
      return "Byte";
    case NrbfPrimitiveType::Char:
      return "Char";
    case NrbfPrimitiveType::Decimal:
      return "Decimal";
    case NrbfPrimitiveType::Double:
      return "Double";
    case NrbfPrimitiveType::Int16:
      return "Int16";
    case NrbfPrimitiveType::Int32:
      return "Int32";
    case NrbfPrimitiveType::Int64:
      return "Int64";
    case NrbfPrimitiveType::SByte:
      return "SByte";
    case NrbfPrimitiveType::Single:
      return "Single";
    case NrbfPrimitiveType::TimeSpan:
      return "TimeSpan";
    case NrbfPrimitiveType::DateTime:
      return "DateTime";
    case NrbfPrimitiveType::UInt16:
      return "UInt16";
    case NrbfPrimitiveType::UInt32:
      return "UInt32";
    case NrbfPrimitiveType::UInt64:
      return "UInt64";
  }
  return "?";
}

// A result of 0 means that the type has no fixed width, not that it takes no bytes, so callers
// must not divide by it unguarded.
int NrbfPrimitiveWidth(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
      return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
      return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
      return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
      return 8;
    case NrbfPrimitiveType::Char:
    case NrbfPrimitiveType::Decimal:
      return 0;
  }
  return 0;
}

NrbfType NrbfType::Primitive(NrbfPrimitiveType type) {
  NrbfType t;
  t.kind_ = NrbfBinaryType::Primitive;
  t.primitive_ = type;
  return t;
}

NrbfType NrbfType::String() {
  NrbfType t;
  t.kind_ = NrbfBinaryType::String;
  return t;
}

NrbfType NrbfType::Object() {
  // A default-constructed NrbfType is Object, and the reader relies on this for members and
  // elements that come without type data.
  return NrbfType();
}

NrbfType NrbfType::SystemClass(std::string className) {
  NrbfType t;
  t.kind_ = NrbfBinaryType::SystemClass;
  t.className_ = std::move(className);
  return t;
}

NrbfType NrbfType::Class(std::string className, std::string library) {
  return Class(std::move(className), std::make_shared<const std::string>(std::move(library)));
}

// Shares the library text instead of copying it, so many types can point to one string. A null
// pointer reads as an empty name in Library.
NrbfType NrbfType::Class(std::string className, std::shared_ptr<const std::string> library) {
  NrbfType t;
  t.kind_ = NrbfBinaryType::Class;
  t.className_ = std::move(className);
  t.library_ = std::move(library);
  return t;
}

NrbfType NrbfType::ObjectArray() {
  NrbfType t;
  t.kind_ = NrbfBinaryType::ObjectArray;
  return t;
}

NrbfType NrbfType::StringArray() {
  NrbfType t;
  t.kind_ = NrbfBinaryType::StringArray;
  return t;
}

NrbfType NrbfType::PrimitiveArray(NrbfPrimitiveType elementType) {
  NrbfType t;
  t.kind_ = NrbfBinaryType::PrimitiveArray;
  t.primitive_ = elementType;
  return t;
}

// With rank 1, a primitive, String or Object element has a kind of its own, so Int32 gives
// PrimitiveArray. Anything else becomes a class named after the array: Int32 with rank 2 is
// SystemClass "System.Int32[,]", and StringArray with rank 1 is "System.String[][]".
NrbfType NrbfType::ArrayOf(const NrbfType& element, int rank) {
  if (rank < 1) throw NrbfError("MS-NRBF: an array needs at least one dimension");
  if (rank == 1) {
    switch (element.Kind()) {
      case NrbfBinaryType::Primitive:
        return PrimitiveArray(element.PrimitiveType());
      case NrbfBinaryType::String:
        return StringArray();
      case NrbfBinaryType::Object:
        return ObjectArray();
      default:
        break;
    }
  }
  // One comma fewer than the rank. The check above keeps rank - 1 from going negative, which would
  // turn into a huge length.
  std::string name = element.TypeName() + "[" + std::string(rank - 1, ',') + "]";
  // An array of a library class stays in that class's library; other elements give a system class.
  if (element.Kind() == NrbfBinaryType::Class) return Class(std::move(name), element.library_);
  return SystemClass(std::move(name));
}

const std::string& NrbfType::Library() const {
  return library_ ? *library_ : EmptyText();
}

std::string NrbfType::TypeName() const {
  switch (kind_) {
    case NrbfBinaryType::Primitive:
      return "System." + std::string(NrbfPrimitiveName(primitive_));
    case NrbfBinaryType::String:
      return "System.String";
    case NrbfBinaryType::Object:
      return "System.Object";
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class:
      return className_;
    case NrbfBinaryType::ObjectArray:
      return "System.Object[]";
    case NrbfBinaryType::StringArray:
      return "System.String[]";
    case NrbfBinaryType::PrimitiveArray:
      return "System." + std::string(NrbfPrimitiveName(primitive_)) + "[]";
  }
  return className_;
}

// Kinds other than Class are qualified with the core library, whatever library_ holds.
std::string NrbfType::QualifiedName() const {
  const std::string library =
      kind_ == NrbfBinaryType::Class ? Library() : std::string(kNrbfCoreLibrary);
  return TypeName() + ", " + library;
}

// Unlike TypeName, this shows the kind and leaves out the "System." prefix for primitives: an
// Int32 array is "PrimitiveArray Int32" here and "System.Int32[]" there.
std::string NrbfType::Describe() const {
  switch (kind_) {
    case NrbfBinaryType::Primitive:
      return std::string(NrbfPrimitiveName(primitive_));
    case NrbfBinaryType::String:
      return "String";
    case NrbfBinaryType::Object:
      return "Object";
    case NrbfBinaryType::SystemClass:
      return "SystemClass " + className_;
    case NrbfBinaryType::Class:
      return "Class " + className_;
    case NrbfBinaryType::ObjectArray:
      return "ObjectArray";
    case NrbfBinaryType::StringArray:
      return "StringArray";
    case NrbfBinaryType::PrimitiveArray:
      return "PrimitiveArray " + std::string(NrbfPrimitiveName(primitive_));
  }
  return "?";
}

// Compares the fields that the kind uses. Libraries are compared by text, so separate strings with
// the same content match, and an unset library equals an empty one.
bool NrbfType::operator==(const NrbfType& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      return primitive_ == other.primitive_;
    case NrbfBinaryType::SystemClass:
      return className_ == other.className_;
    case NrbfBinaryType::Class:
      return className_ == other.className_ && Library() == other.Library();
    default:
      return true;
  }
}

}  // namespace engine
