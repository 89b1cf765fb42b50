/*
 * Encrypts and decrypts whole strings in memory through OpenSSL's EVP interface. Both directions
 * check the key and the lengths before any cipher call, run one init, update and final sequence on
 * a context of their own, then cut an output buffer sized for the worst case down to the bytes
 * written. Failures of OpenSSL go through Fail; those found by the checks throw directly, as they
 * queue no OpenSSL error.
 */
#include "services/store/aes_cbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace Orvia::SDK {

namespace {

// Serves as the length of the block, the initialisation vector and the key, which are all 16 bytes
// in AES-128-CBC.
constexpr size_t kBlock = 16;

// Drops OpenSSL's queued error records so that they do not surface in an unrelated call.
[[noreturn]] void Fail(const char* message) {
  ERR_clear_error();
  throw CipherError(message);
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) Fail("AES: cannot create a cipher context");
  return context;
}

void CheckKey(std::string_view key) {
  if (key.size() != kBlock) throw CipherError("AES: the key must be 16 bytes");
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text) {
  return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

std::string AesCbcEncrypt(std::string_view plain, std::string_view key) {
  CheckKey(key);
  // OpenSSL takes lengths as int; the margin of two blocks keeps the whole output within that
  // range too.
  if (plain.size() > static_cast<size_t>(INT_MAX) - 2 * kBlock) {
    throw CipherError("AES: input too large");
  }
  // The vector takes the first 16 bytes and padding adds 1 to 16: 5 bytes of text get a buffer of
  // 37, of which 32 are used; 16 bytes use all 48.
  std::string out(kBlock + plain.size() + kBlock, '\0');
  if (RAND_bytes(Bytes(out), kBlock) != 1) Fail("AES: no random bytes available");
  auto context = NewContext();
  int written = 0, last = 0;
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(out)) != 1 ||
      EVP_EncryptUpdate(context.get(), Bytes(out) + kBlock, &written, Bytes(plain),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), Bytes(out) + kBlock + written, &last) != 1) {
    Fail("AES: encryption failed");
  }
  out.resize(kBlock + static_cast<size_t>(written + last));
  return out;
}

std::string AesCbcDecrypt(std::string_view ivAndCiphertext, std::string_view key) {
  CheckKey(key);
  if (ivAndCiphertext.size() < kBlock) {
    throw CipherError("AES: fewer than 16 bytes, no initialisation vector");
  }
  const std::string_view iv = ivAndCiphertext.substr(0, kBlock);
  const std::string_view cipher = ivAndCiphertext.substr(kBlock);
  if (cipher.empty() || cipher.size() % kBlock != 0 ||
      cipher.size() > static_cast<size_t>(INT_MAX)) {
    throw CipherError("AES: the ciphertext length is not a positive multiple of 16");
  }
  // The update call holds back the last block until the final call has checked its padding: one
  // block holding 5 bytes of text gives written 0 and last 5.
  std::string out(cipher.size() + kBlock, '\0');
  auto context = NewContext();
  int written = 0, last = 0;
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1 ||
      EVP_DecryptUpdate(context.get(), Bytes(out), &written, Bytes(cipher),
                        static_cast<int>(cipher.size())) != 1) {
    Fail("AES: decryption failed");
  }
  if (EVP_DecryptFinal_ex(context.get(), Bytes(out) + written, &last) != 1) {
    Fail("AES: bad padding (wrong key or damaged data)");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace Orvia::SDK
