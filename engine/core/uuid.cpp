/*
 * Builds a 36-character identifier from 16 random bytes, drawn four at a time, and fixes the
 * version and variant bits before writing hex.
 */
#include "engine/core/uuid.h"

#include <random>

namespace engine {

std::string NewUuid() {
  std::random_device device;  // the system's entropy source
  unsigned char bytes[16];
  for (int i = 0; i < 16; i += 4) {
    unsigned int word = device();
    for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
  }
  // The low four bits stay random: 0xb7 becomes 0x47, so the third group starts with 4.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kHex[bytes[i] >> 4];
    id += kHex[bytes[i] & 0x0f];
  }
  return id;
}

}  // namespace engine
