#pragma once
// Declared types of MS-NRBF members and array elements (BinaryTypeEnum with its extra
// information), and the names .NET gives them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The library that system classes (List, Dictionary, KeyValuePair, comparers) cite.
inline constexpr std::string_view kNrbfCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The display name a library record carries: "Name, Version=…, Culture=…, PublicKeyToken=…".
std::string NrbfLibraryName(std::string_view name, std::string_view version = "0.0.0.0",
                            std::string_view culture = "neutral",
                            std::string_view publicKeyToken = "null");

enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// True for the codes above (the stream's Null and String codes are not member types).
bool IsNrbfPrimitiveType(std::uint8_t code);
// "Int32", "Boolean", …: the .NET name without "System.".
std::string_view NrbfPrimitiveName(NrbfPrimitiveType type);
// Bytes of the fixed-width encoding; 0 for Char and Decimal, which are variable.
int NrbfPrimitiveWidth(NrbfPrimitiveType type);

class NrbfType {
 public:
  NrbfType() = default;  // Object
  static NrbfType Primitive(NrbfPrimitiveType type);
  static NrbfType String();
  static NrbfType Object();
  static NrbfType SystemClass(std::string className);
  // `library` is the full display name of the library that defines the class.
  static NrbfType Class(std::string className, std::string library);
  static NrbfType Class(std::string className, std::shared_ptr<const std::string> library);
  static NrbfType ObjectArray();
  static NrbfType StringArray();
  static NrbfType PrimitiveArray(NrbfPrimitiveType elementType);
  // How .NET declares an array of `element` with `rank` dimensions: T[] of a primitive, string
  // or object has its own kind; other arrays are classes named "T[]" ("T[,]" for rank 2) in
  // the element's library.
  static NrbfType ArrayOf(const NrbfType& element, int rank = 1);

  NrbfBinaryType Kind() const { return kind_; }
  // Primitive and PrimitiveArray only.
  NrbfPrimitiveType PrimitiveType() const { return primitive_; }
  // SystemClass and Class only; empty otherwise.
  const std::string& ClassName() const { return className_; }
  // Class only; empty otherwise.
  const std::string& Library() const;
  const std::shared_ptr<const std::string>& SharedLibrary() const { return library_; }

  // .NET's type name: "System.Int32", "System.String[]", or the class name.
  std::string TypeName() const;
  // The assembly-qualified name used inside generic names: "System.Int32, mscorlib, …".
  std::string QualifiedName() const;
  // Short text for error messages.
  std::string Describe() const;

  bool operator==(const NrbfType& other) const;

 private:
  NrbfBinaryType kind_ = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive_ = NrbfPrimitiveType::Boolean;
  std::string className_;
  // Shared: a stream names one library for many members.
  std::shared_ptr<const std::string> library_;
};

}  // namespace engine
