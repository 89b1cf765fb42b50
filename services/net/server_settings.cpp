/*
 * Supplies the server's two addresses, each read from the asset unless an environment variable
 * replaces it. Current fills the runtime's slot on first use and Reload refills it; both go
 * through Load, where Setting picks each value and IsWebAddress checks it. A bad address throws
 * before anything is stored, so the slot is either empty or holds a checked pair.
 */
#include "services/net/server_settings.h"

#include <cstdlib>
#include <optional>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"

namespace Orvia::SDK {

namespace {

// The settings as the current runtime holds them.
struct HeldSettings {
  std::optional<ServerSettings> settings;
};

std::optional<ServerSettings>& Held() {
  return engine::Runtime::Owned<HeldSettings>().settings;
}

bool IsWebAddress(const std::string& text) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string prefix = scheme;
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) {
      return text[prefix.size()] != '/' && text.find_first_of(" \t\r\n") == std::string::npos;
    }
  }
  return false;
}

// The asset's value, replaced by the environment variable when that is set.
std::string Setting(const engine::AssetReader& asset, const char* member, const char* variable) {
  if (const char* value = std::getenv(variable); value && *value) {
    if (!IsWebAddress(value)) {
      throw engine::AssetError(std::string(variable) + " must be an http or https address");
    }
    return value;
  }
  std::string value = asset.String(member);
  if (!IsWebAddress(value)) asset.Fail(member, "must be an http or https address");
  return value;
}

ServerSettings Load() {
  const auto json = engine::Resources::LoadJson(ServerSettings::kAssetName);
  const engine::AssetReader asset(json, std::string(ServerSettings::kAssetName) + ".json");
  ServerSettings settings;
  settings.domain = Setting(asset, "domain", ServerSettings::kDomainVariable);
  // Paths start with "/" and are appended as they are.
  while (!settings.domain.empty() && settings.domain.back() == '/') settings.domain.pop_back();
  settings.probeAddress = Setting(asset, "probeAddress", ServerSettings::kProbeVariable);
  return settings;
}

}  // namespace

const ServerSettings& ServerSettings::Current() {
  if (!Held()) Held() = Load();
  return *Held();
}

void ServerSettings::Reload() {
  // Emptied before loading: if Load throws, the next Current tries again instead of returning the
  // old settings. References obtained from Current earlier must not be kept across this call.
  Held().reset();
  Held() = Load();
}

}  // namespace Orvia::SDK
