#pragma once
// One MS-NRBF primitive value with its type. Fixed-width values keep their little-endian
// payload; a Decimal keeps the text .NET writes for it. Each accessor checks the type and
// throws NrbfError on a mismatch (an Int32 is not read as an Int64).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/storage/nrbf_type.h"

namespace engine {

class NrbfPrimitive {
 public:
  static NrbfPrimitive Boolean(bool value);
  static NrbfPrimitive Byte(std::uint8_t value);
  // One UTF-16 code unit; surrogates cannot be written.
  static NrbfPrimitive Char(char16_t value);
  // Decimal text such as "9" or "-1.25" (digits, an optional sign and point).
  static NrbfPrimitive Decimal(std::string text);
  static NrbfPrimitive Double(double value);
  static NrbfPrimitive Int16(std::int16_t value);
  static NrbfPrimitive Int32(std::int32_t value);
  static NrbfPrimitive Int64(std::int64_t value);
  static NrbfPrimitive SByte(std::int8_t value);
  static NrbfPrimitive Single(float value);
  // Ticks of 100 ns.
  static NrbfPrimitive TimeSpan(std::int64_t ticks);
  // .NET's raw form: ticks in the low 62 bits, the DateTimeKind in the top two.
  static NrbfPrimitive DateTime(std::uint64_t raw);
  static NrbfPrimitive UInt16(std::uint16_t value);
  static NrbfPrimitive UInt32(std::uint32_t value);
  static NrbfPrimitive UInt64(std::uint64_t value);
  // A fixed-width type from its payload (the low Width bytes count). Not for Char or Decimal.
  static NrbfPrimitive FromBits(NrbfPrimitiveType type, std::uint64_t bits);

  NrbfPrimitiveType Type() const { return type_; }
  // Payload of a fixed-width type, or the code unit of a Char; 0 for a Decimal.
  std::uint64_t Bits() const { return bits_; }

  bool AsBoolean() const;
  std::uint8_t AsByte() const;
  char16_t AsChar() const;
  const std::string& AsDecimal() const;
  double AsDouble() const;
  std::int16_t AsInt16() const;
  std::int32_t AsInt32() const;
  std::int64_t AsInt64() const;
  std::int8_t AsSByte() const;
  float AsSingle() const;
  std::int64_t AsTimeSpan() const;
  std::uint64_t AsDateTime() const;
  std::uint16_t AsUInt16() const;
  std::uint32_t AsUInt32() const;
  std::uint64_t AsUInt64() const;

  // Same type and payload (floating point compared bit for bit).
  bool operator==(const NrbfPrimitive& other) const;

 private:
  NrbfPrimitive(NrbfPrimitiveType type, std::uint64_t bits) : type_(type), bits_(bits) {}
  void Expect(NrbfPrimitiveType type) const;

  NrbfPrimitiveType type_;
  std::uint64_t bits_;
  std::shared_ptr<const std::string> decimal_;
};

}  // namespace engine
