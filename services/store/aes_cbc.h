#pragma once
// AES-128-CBC with PKCS#7 padding, laid out as the 16-byte initialisation vector followed
// directly by the ciphertext. The key is 16 raw bytes, used as given.
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvia::SDK {

class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Encrypts under `key` with a fresh random IV; returns IV + ciphertext. Throws CipherError
// for a key that is not 16 bytes or a failure of OpenSSL.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key);

// Reverses AesCbcEncrypt. Throws CipherError for a key that is not 16 bytes, fewer than 16
// bytes of input, a ciphertext length that is not a positive multiple of 16, or bad padding
// (which is also what a wrong key gives, nearly always).
std::string AesCbcDecrypt(std::string_view ivAndCiphertext, std::string_view key);

}  // namespace Orvia::SDK
