/*
 * Holds one primitive value as a type tag and 64 raw bits, with a decimal number kept as text
 * instead. The factories turn a C++ value into bits, and the As functions check the tag through
 * Expect before turning them back, so reading under another type throws and never converts. Bits
 * above the width of the type are kept zero, which lets equality compare the raw bits directly.
 */
#include "engine/storage/nrbf_primitive.h"

#include <bit>

#include "engine/storage/nrbf_error.h"

namespace engine {
namespace {

// Digits with an optional leading sign and at most one point, the invariant form .NET's
// Decimal.ToString writes.
bool IsDecimalText(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is needed, so "-" and "." fail while "5." and ".5" pass; exponents such as
  // "1e5" were refused above. The limit of 64 characters includes sign and point.
  return digits && text.size() <= 64;
}

std::uint64_t Mask(NrbfPrimitiveType type, std::uint64_t bits) {
  const int width = NrbfPrimitiveWidth(type);
  // Shifting a 64-bit value by 64 is undefined, so full-width types skip the mask. A width of 2
  // gives (1 << 16) - 1, or 0xFFFF.
  return width >= 8 ? bits : bits & ((std::uint64_t{1} << (8 * width)) - 1);
}

}  // namespace

NrbfPrimitive NrbfPrimitive::Boolean(bool value) {
  return NrbfPrimitive(NrbfPrimitiveType::Boolean, value ? 1 : 0);
}
NrbfPrimitive NrbfPrimitive::Byte(std::uint8_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::Byte, value);
}
NrbfPrimitive NrbfPrimitive::Char(char16_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::Char, value);
}
NrbfPrimitive NrbfPrimitive::Decimal(std::string text) {
  if (!IsDecimalText(text)) throw NrbfError("MS-NRBF: not a decimal number: \"" + text + "\"");
  NrbfPrimitive p(NrbfPrimitiveType::Decimal, 0);
  // The text is const and held by a shared pointer, so copies of the primitive can share it; bits_
  // stays 0.
  p.decimal_ = std::make_shared<const std::string>(std::move(text));
  return p;
}
NrbfPrimitive NrbfPrimitive::Double(double value) {
  // Copies the bit pattern without converting, so negative zero and NaN payloads are kept.
  return NrbfPrimitive(NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}
NrbfPrimitive NrbfPrimitive::Int16(std::int16_t value) {
  // The cast to the unsigned type of the same width comes first: -1 becomes 0xFFFF. Widened
  // directly it would set all 64 bits and no longer equal the same value made by FromBits.
  return NrbfPrimitive(NrbfPrimitiveType::Int16, static_cast<std::uint16_t>(value));
}
NrbfPrimitive NrbfPrimitive::Int32(std::int32_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value));
}
NrbfPrimitive NrbfPrimitive::Int64(std::int64_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(value));
}
NrbfPrimitive NrbfPrimitive::SByte(std::int8_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::SByte, static_cast<std::uint8_t>(value));
}
NrbfPrimitive NrbfPrimitive::Single(float value) {
  return NrbfPrimitive(NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}
NrbfPrimitive NrbfPrimitive::TimeSpan(std::int64_t ticks) {
  return NrbfPrimitive(NrbfPrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks));
}
NrbfPrimitive NrbfPrimitive::DateTime(std::uint64_t raw) {
  return NrbfPrimitive(NrbfPrimitiveType::DateTime, raw);
}
NrbfPrimitive NrbfPrimitive::UInt16(std::uint16_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::UInt16, value);
}
NrbfPrimitive NrbfPrimitive::UInt32(std::uint32_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::UInt32, value);
}
NrbfPrimitive NrbfPrimitive::UInt64(std::uint64_t value) {
  return NrbfPrimitive(NrbfPrimitiveType::UInt64, value);
}

NrbfPrimitive NrbfPrimitive::FromBits(NrbfPrimitiveType type, std::uint64_t bits) {
  if (NrbfPrimitiveWidth(type) == 0) {
    throw NrbfError("MS-NRBF: " + std::string(NrbfPrimitiveName(type)) + " has no fixed width");
  }
  // Tested before masking, which could cut a bad value such as 256 down to 0 and let it through.
  if (type == NrbfPrimitiveType::Boolean && bits > 1) {
    throw NrbfError("MS-NRBF: a Boolean must be 0 or 1");
  }
  // For the other types excess high bits are dropped without an error: 0x10005 for a two-byte type
  // is stored as 5.
  return NrbfPrimitive(type, Mask(type, bits));
}

// The tag must match exactly; even an Int32 read through AsInt64 throws, though the value would
// fit.
void NrbfPrimitive::Expect(NrbfPrimitiveType type) const {
  if (type_ != type) {
    throw NrbfError("MS-NRBF: expected " + std::string(NrbfPrimitiveName(type)) + ", found " +
                    std::string(NrbfPrimitiveName(type_)));
  }
}

bool NrbfPrimitive::AsBoolean() const {
  Expect(NrbfPrimitiveType::Boolean);
  return bits_ != 0;
}
std::uint8_t NrbfPrimitive::AsByte() const {
  Expect(NrbfPrimitiveType::Byte);
  return static_cast<std::uint8_t>(bits_);
}
char16_t NrbfPrimitive::AsChar() const {
  Expect(NrbfPrimitiveType::Char);
  return static_cast<char16_t>(bits_);
}
const std::string& NrbfPrimitive::AsDecimal() const {
  Expect(NrbfPrimitiveType::Decimal);
  // The reference stays valid only while some primitive still holds this text, so a caller keeping
  // it longer needs a copy.
  return *decimal_;
}
double NrbfPrimitive::AsDouble() const {
  Expect(NrbfPrimitiveType::Double);
  return std::bit_cast<double>(bits_);
}
std::int16_t NrbfPrimitive::AsInt16() const {
  Expect(NrbfPrimitiveType::Int16);
  // Undoes the factory's casts: 0xFFFF comes back as -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits_));
}
std::int32_t NrbfPrimitive::AsInt32() const {
  Expect(NrbfPrimitiveType::Int32);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}
std::int64_t NrbfPrimitive::AsInt64() const {
  Expect(NrbfPrimitiveType::Int64);
  return static_cast<std::int64_t>(bits_);
}
std::int8_t NrbfPrimitive::AsSByte() const {
  Expect(NrbfPrimitiveType::SByte);
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(bits_));
}
float NrbfPrimitive::AsSingle() const {
  Expect(NrbfPrimitiveType::Single);
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}
std::int64_t NrbfPrimitive::AsTimeSpan() const {
  Expect(NrbfPrimitiveType::TimeSpan);
  return static_cast<std::int64_t>(bits_);
}
std::uint64_t NrbfPrimitive::AsDateTime() const {
  Expect(NrbfPrimitiveType::DateTime);
  return bits_;
}
std::uint16_t NrbfPrimitive::AsUInt16() const {
  Expect(NrbfPrimitiveType::UInt16);
  return static_cast<std::uint16_t>(bits_);
}
std::uint32_t NrbfPrimitive::AsUInt32() const {
  Expect(NrbfPrimitiveType::UInt32);
  return static_cast<std::uint32_t>(bits_);
}
std::uint64_t NrbfPrimitive::AsUInt64() const {
  Expect(NrbfPrimitiveType::UInt64);
  return bits_;
}

bool NrbfPrimitive::operator==(const NrbfPrimitive& other) const {
  if (type_ != other.type_) return false;
  // Compares the texts and not the pointers, as equal numbers may come from separate strings. It
  // is not a numeric comparison: "1.0" and "1.00" differ.
  if (type_ == NrbfPrimitiveType::Decimal) return *decimal_ == *other.decimal_;
  // For floating-point types this differs from the C++ operator: 0.0 and -0.0 are unequal, while a
  // NaN equals one with the same bits.
  return bits_ == other.bits_;
}

}  // namespace engine
