/*
 * Reads the application identifier from an asset on each call, and keeps a random device
 * identifier in a file so that later calls return the same one.
 */
#include "engine/device/platform_info.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/resources.h"
#include "engine/core/uuid.h"
#include "engine/storage/data_folder.h"

namespace engine {

namespace {

// Accepts exactly what is stored: 32 characters, digits or a to f. Upper case, hyphens or a
// trailing carriage return make the kept text count as damaged.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string PlatformInfo::ApplicationIdentifier() {
  const auto json = Resources::LoadJson(kAssetName);
  const AssetReader asset(json, std::string(kAssetName) + ".json");
  std::string identifier = asset.String("identifier");
  if (identifier.empty() || identifier.size() > 255) {
    asset.Fail("identifier", "must be a text of 1 to 255 characters");
  }
  return identifier;
}

std::string PlatformInfo::DeviceUniqueIdentifier() {
  const auto file = DataFolder::Path() / kDeviceIdFile;
  {
    // The inner block closes this stream before the file is replaced below.
    std::ifstream in(file, std::ios::binary);
    std::string kept;
    if (in && std::getline(in, kept) && IsDeviceId(kept)) return kept;
  }
  // None yet, or a damaged file: a new identifier, as a fresh install would get.
  std::string id = NewUuid();
  std::erase(id, '-');  // 32 hexadecimal digits
  WriteFileAtomically(file, id);
  return id;
}

}  // namespace engine
