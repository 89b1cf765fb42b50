#pragma once
// What the login reads from the platform about the app and the device: the application
// identifier (the app's package name, a setting in the asset "application") and the device's
// unique identifier (32 lower-case hexadecimal digits, made at random on first use and kept
// per install in the persistent data folder, apart from the settings store).
#include <string>

namespace engine {

class PlatformInfo {
 public:
  static constexpr const char* kAssetName = "application";
  static constexpr const char* kDeviceIdFile = "device_unique_identifier";

  // Throws AssetError for a missing or bad asset.
  static std::string ApplicationIdentifier();
  // Throws std::runtime_error when the identifier cannot be kept.
  static std::string DeviceUniqueIdentifier();
};

}  // namespace engine
