#pragma once
// The services library's configuration asset "OrviaConfig" (assets/OrviaConfig.json): the
// debug flag, the flag that switches every server request to the in-process server, and the
// game configuration that the in-process server hands out. The environment variable
// DIGGER_FAKE_SERVER ("0"/"1", "false"/"true") overrides isFakeServer, so a player can
// switch between the in-process server and a real one without editing the asset.
#include <string>

namespace Orvia::SDK {

class OrviaConfig {
 public:
  static constexpr const char* kAssetName = "OrviaConfig";
  static constexpr const char* kFakeServerVariable = "DIGGER_FAKE_SERVER";

  // Debug mode: the HTTP layer logs every answer text (access tokens left out).
  bool isDebugMode = false;
  // Every request is answered by the in-process server instead of the network. Read once,
  // when the services root starts (OrviaCore chooses the transport then).
  bool isFakeServer = false;
  // JSON object text used as the game configuration by the in-process server; "" is "{}".
  std::string gameConfig;

  // The asset kept by the current runtime, loaded on its first use there. Throws
  // engine::AssetError for a missing or bad asset or override. The fields may be changed at run
  // time (isFakeServer takes effect at the next start).
  static OrviaConfig& Instance();
};

}  // namespace Orvia::SDK
