/*
 * Names the byte that starts each record, which the reader switches on to choose how to parse what
 * follows; the values belong to the format and must not be renumbered.
 */
#pragma once
// Record type codes of an MS-NRBF stream (RecordTypeEnum), shared by the reader and writer.
#include <cstdint>

namespace engine::nrbf_record {

inline constexpr std::uint8_t kSerializedStreamHeader = 0;
// Carries no layout, just the id of an earlier object whose layout it reuses.
inline constexpr std::uint8_t kClassWithId = 1;
inline constexpr std::uint8_t kSystemClassWithMembers = 2;
inline constexpr std::uint8_t kClassWithMembers = 3;
inline constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
inline constexpr std::uint8_t kClassWithMembersAndTypes = 5;
inline constexpr std::uint8_t kBinaryObjectString = 6;
inline constexpr std::uint8_t kBinaryArray = 7;
inline constexpr std::uint8_t kMemberPrimitiveTyped = 8;
inline constexpr std::uint8_t kMemberReference = 9;
inline constexpr std::uint8_t kObjectNull = 10;
inline constexpr std::uint8_t kMessageEnd = 11;
inline constexpr std::uint8_t kBinaryLibrary = 12;
// Its count is one byte, so at most 255; kObjectNullMultiple has an Int32.
inline constexpr std::uint8_t kObjectNullMultiple256 = 13;
inline constexpr std::uint8_t kObjectNullMultiple = 14;
inline constexpr std::uint8_t kArraySinglePrimitive = 15;
inline constexpr std::uint8_t kArraySingleObject = 16;
inline constexpr std::uint8_t kArraySingleString = 17;

}  // namespace engine::nrbf_record
