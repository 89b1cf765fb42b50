#pragma once
// Where the services library finds the publisher's server: the base address of its API and
// the public address that the reachability probes ask. Read from the asset "server"
// (assets/server.json); the environment variables DIGGER_SERVER_URL and DIGGER_PROBE_URL
// override them, so a test or a player can point the game at another server.
#include <string>

namespace Orvia::SDK {

struct ServerSettings {
  static constexpr const char* kAssetName = "server";
  static constexpr const char* kDomainVariable = "DIGGER_SERVER_URL";
  static constexpr const char* kProbeVariable = "DIGGER_PROBE_URL";

  std::string domain;        // scheme and host (and port), no trailing slash
  std::string probeAddress;  // full address of a public web page

  // The settings in force, loaded on first use in each runtime. Throws engine::AssetError for a
  // missing or bad asset and for an override that is not an http or https address.
  static const ServerSettings& Current();
  // Reads the asset and the environment again (after a change of either).
  static void Reload();
};

}  // namespace Orvia::SDK
