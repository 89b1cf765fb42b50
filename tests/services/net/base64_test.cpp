/*
 * Checks the encoder and decoder against fixed pairs and against each other, and lists texts the
 * decoder must refuse.
 */
#include "services/net/base64.h"

#include <gtest/gtest.h>

#include <string>

using Orvia::SDK::Base64Decode;
using Orvia::SDK::Base64Encode;

namespace {

TEST(Base64, RoundTripsTheRfc4648VectorsAndEveryByte) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes) << text;
  }
  std::string all;
  // The counter is an int because an unsigned char would wrap before 256 and never end the loop.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64, RefusesAnythingButWellFormedBlocks) {
  for (const std::string bad : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zg=A", "Zg==Zg==", "Zm=v",
                                " Zm9v", "Zm9v\n", "Zm9-", "Zm9_"}) {
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
  }
  // The explicit length keeps the zero byte; the bare literal would stop at "Zm".
  EXPECT_FALSE(Base64Decode(std::string("Zm\0v", 4)).has_value());
}

}  // namespace
