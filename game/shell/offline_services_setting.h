#pragma once
// Whether the game runs on the offline facade (DummyOrviaSDK) in place of the services
// facade: the asset "offline_services" (member "useDummyOrviaSDK"), overridden by the
// environment variable DIGGER_OFFLINE_SERVICES ("0"/"1", "false"/"true"). Read at each call.
namespace game {

class OfflineServicesSetting {
 public:
  static constexpr const char* kAssetName = "offline_services";
  static constexpr const char* kVariable = "DIGGER_OFFLINE_SERVICES";

  // Throws engine::AssetError for a missing or bad asset or override.
  static bool UseDummyOrviaSDK();
};

}  // namespace game
