// The server addresses: the asset's values and their environment overrides.
#include "services/net/server_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/resources.h"

namespace {

using Orvia::SDK::ServerSettings;

class ServerSettingsTest : public ::testing::Test {
 protected:
  // Environment variables belong to the whole process, so an override left behind would reach the
  // tests that run after this one.
  void TearDown() override {
    unsetenv(ServerSettings::kDomainVariable);
    unsetenv(ServerSettings::kProbeVariable);
  }
};

TEST_F(ServerSettingsTest, TheAssetGivesTheAddressesAndTheEnvironmentOverridesThem) {
  // The shell that runs the tests may have set these itself, and the asset's own values show only
  // without them.
  unsetenv(ServerSettings::kDomainVariable);
  unsetenv(ServerSettings::kProbeVariable);
  ServerSettings::Reload();
  EXPECT_EQ(ServerSettings::Current().domain, "http://127.0.0.1:8080");
  // A search backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(ServerSettings::Current().probeAddress.rfind("https://", 0), 0u);

  setenv(ServerSettings::kDomainVariable, "https://api.example.test:8443/", 1);
  setenv(ServerSettings::kProbeVariable, "http://127.0.0.1:9/ping", 1);
  ServerSettings::Reload();
  // The trailing slash of the override is dropped.
  EXPECT_EQ(ServerSettings::Current().domain, "https://api.example.test:8443");
  EXPECT_EQ(ServerSettings::Current().probeAddress, "http://127.0.0.1:9/ping");
}

TEST_F(ServerSettingsTest, AnOverrideThatIsNotAWebAddressIsAClearError) {
  // In turn: another scheme, no scheme, an empty host, an empty host before a path, and a space in
  // the host.
  for (const char* bad : {"ftp://host", "127.0.0.1:8080", "http://", "http:///x", "http://a b"}) {
    setenv(ServerSettings::kDomainVariable, bad, 1);
    try {
      ServerSettings::Reload();
      ADD_FAILURE() << bad << " was accepted";
    } catch (const engine::AssetError& error) {
      EXPECT_STREQ(error.what(), "DIGGER_SERVER_URL must be an http or https address");
    }
  }
}

}  // namespace
