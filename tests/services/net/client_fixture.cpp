/*
 * Runs each client test against a loopback server whose clock the test can move, with the client
 * directed there through environment variables. SetUp starts the server first, since its address
 * goes into those variables, and only then creates the driver and the plugin. TearDown reads the
 * log while the driver still owns it, then drops the driver, then clears the variables.
 */
#include "tests/services/net/client_fixture.h"

#include <stdlib.h>

#include <chrono>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/resources.h"
#include "services/account/orvia_core.h"
#include "services/account/orvia_login_support.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/net/server_settings.h"

namespace client_test {

namespace {

test_support::PublisherServerSettings ServerSettingsFor(std::atomic<std::int64_t>& now) {
  test_support::PublisherServerSettings settings;
  // The clock keeps a reference, so `now` must outlive the server; the fixture declares serverNow
  // before server for that reason.
  settings.api.clock = [&now] { return now.load(); };
  return settings;
}

// Tokens the server saw in "Authorization" headers, plus the client's current one.
std::set<std::string> SeenTokens(test_support::PublisherServer& server) {
  std::set<std::string> tokens;
  for (const auto& request : server.Requests().All()) {
    const std::string value = request.Header("Authorization");
    // "Bearer " takes 7 characters, so only tokens of 14 or more are collected here; an empty
    // bearer is passed over.
    if (value.size() > 20) tokens.insert(value.substr(value.find(' ') + 1));
  }
  // An empty token must stay out of the set, because an empty string is found in any log line.
  if (!Orvia::SDK::OrviaHttpSupport::Token().empty()) {
    tokens.insert(Orvia::SDK::OrviaHttpSupport::Token());
  }
  return tokens;
}

}  // namespace

std::int64_t ManualClockStart() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             engine::ManualClock::DefaultStart().time_since_epoch())
      .count();
}

void UseInProcessServer(bool inProcess) {
  Orvia::SDK::OrviaConfig::Instance().isFakeServer = inProcess;
  Orvia::SDK::OrviaCore::ChooseTransport();
}

void PointAt(const std::string& domain, const std::string& probe) {
  setenv(Orvia::SDK::ServerSettings::kDomainVariable, domain.c_str(), 1);
  setenv(Orvia::SDK::ServerSettings::kProbeVariable, probe.c_str(), 1);
  Orvia::SDK::ServerSettings::Reload();
}

ClientTest::ClientTest() : server(ServerSettingsFor(serverNow)) {}

void ClientTest::SetUp() {
  ASSERT_TRUE(server.Start());
  PointAt(server.Url(), server.Url() + "/probe");
  setenv(Orvia::SDK::OrviaConfig::kFakeServerVariable, "0", 1);
  driver_ = std::make_unique<test_support::TestDriver>();
  AddPlugin();
}

void ClientTest::AddPlugin() {
  Orvia::SDK::OrviaCore::RegisterTemplates();
  plugin = engine::Instantiate(Orvia::SDK::OrviaCore::kTemplateName);
  plugin->DontDestroyOnLoad();
}

void ClientTest::RestartGame() {
  // Read before the restart and put back before AddPlugin, so the new services object starts with
  // the same choice of server.
  const bool inProcess = Orvia::SDK::OrviaConfig::Instance().isFakeServer;
  driver_->RestartRuntime();
  Orvia::SDK::OrviaConfig::Instance().isFakeServer = inProcess;
  AddPlugin();
}

void ClientTest::TearDown() {
  for (const std::string& token : SeenTokens(server)) {
    EXPECT_EQ(GetLog().CountContaining(token), 0) << "an access token reached the log";
  }
  EXPECT_EQ(GetLog().CountContaining("Bearer"), 0) << "an Authorization header reached the log";
  // Quitting sends a pending save to the server, which is still running.
  driver_.reset();
  unsetenv(Orvia::SDK::OrviaConfig::kFakeServerVariable);
  unsetenv(Orvia::SDK::ServerSettings::kDomainVariable);
  unsetenv(Orvia::SDK::ServerSettings::kProbeVariable);
}

std::optional<Orvia::SDK::OrviaResultRequest> ClientTest::Login() {
  return Await(Orvia::SDK::OrviaLoginSupport::LoginAsync());
}

}  // namespace client_test
