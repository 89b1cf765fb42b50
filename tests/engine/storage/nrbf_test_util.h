#pragma once
// Helpers for the MS-NRBF tests: the .NET fixture streams and a byte builder for
// hand-made streams.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "storage_test_util.h"

namespace storage_test {

inline std::filesystem::path NrbfFixtureDir() {
  return DIGGER_NRBF_FIXTURES;
}

inline std::string NrbfFixture(const std::string& id) {
  return ReadFile(NrbfFixtureDir() / (id + ".bin"));
}

// The test library of the fixtures.
inline constexpr std::string_view kTestLibrary =
    "System.Runtime.Serialization.Formatters.Tests, Version=4.0.3.0, Culture=neutral, "
    "PublicKeyToken=9d77cc7ad39b68eb";
inline constexpr std::string_view kTestNamespace = "System.Runtime.Serialization.Formatters.Tests.";

// Little-endian stream bytes, written field by field.
class Bytes {
 public:
  Bytes& U8(int v) {
    s_ += static_cast<char>(v);
    return *this;
  }
  Bytes& I32(std::int64_t v) {
    for (int i = 0; i < 4; ++i)
      s_ += static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& I64(std::int64_t v) {
    for (int i = 0; i < 8; ++i)
      s_ += static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  // Length-prefixed string.
  Bytes& Str(std::string_view text) {
    std::size_t n = text.size();
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      s_ += static_cast<char>(b);
    } while (n);
    s_ += text;
    return *this;
  }
  Bytes& Raw(std::string_view raw) {
    s_ += raw;
    return *this;
  }
  // SerializationHeader with root id 1.
  Bytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
  Bytes& End() { return U8(11); }
  const std::string& Str() const { return s_; }
  operator std::string() const { return s_; }

 private:
  std::string s_;
};

}  // namespace storage_test
