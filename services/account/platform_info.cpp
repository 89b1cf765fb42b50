#include "services/account/platform_info.h"

#include <openssl/rand.h>

#include <fstream>
#include <stdexcept>

#include "engine/core/resources.h"
#include "engine/storage/data_folder.h"

namespace Orvia::SDK {

namespace {

bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string PlatformInfo::ApplicationIdentifier() {
  const auto json = engine::Resources::LoadJson(AssetName);
  const engine::AssetReader asset(json, std::string(AssetName) + ".json");
  std::string identifier = asset.String("identifier");
  if (identifier.empty() || identifier.size() > 255) {
    asset.Fail("identifier", "must be a text of 1 to 255 characters");
  }
  return identifier;
}

std::string PlatformInfo::DeviceUniqueIdentifier() {
  const auto file = engine::DataFolder::Path() / DeviceIdFile;
  {
    std::ifstream in(file, std::ios::binary);
    std::string kept;
    if (in && std::getline(in, kept) && IsDeviceId(kept)) return kept;
  }
  // None yet, or a damaged file: a new identifier, as a fresh install would get.
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    throw std::runtime_error("DeviceUniqueIdentifier: no random bytes available");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const unsigned char b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 0x0f];
  }
  engine::WriteFileAtomically(file, id);
  return id;
}

}  // namespace Orvia::SDK
