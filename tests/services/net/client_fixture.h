#pragma once
// Fixture of the server client's tests: the publisher's stand-in server on loopback, a test
// driver with the services root object ("OrviaPlugin") and the client pointed at the server
// (the network transport: DIGGER_FAKE_SERVER is "0" while a test runs). The services' state
// starts clean with the driver's runtime, and every test ends with a check that no log line
// carried an access token or a bearer header.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/object.h"
#include "services/account/orvia_result_request.h"
#include "tests/support/driver/test_driver.h"
#include "tests/support/publisher/publisher_server.h"

namespace client_test {

// Unix second at which the driver's manual clock starts.
std::int64_t ManualClockStart();

// Sets OrviaConfig's isFakeServer and chooses the transport again, as a start-up with that
// setting does.
void UseInProcessServer(bool inProcess = true);

// Points the client at `domain` and the reachability probes at `probe`.
void PointAt(const std::string& domain, const std::string& probe);

class ClientTest : public ::testing::Test {
 protected:
  ClientTest();
  void SetUp() override;
  void TearDown() override;

  test_support::TestDriver& Driver() { return *driver_; }
  // Starts the game again over the same data folder, with the same choice of server: a new
  // runtime (so the services start from a clean slate) and a new services root object.
  void RestartGame();
  test_support::LogCapture& GetLog() { return driver_->Log(); }

  // Steps frames until `task` is done (failing the test after `limitSeconds` of clock time)
  // and returns its result.
  template <class T>
  T Await(const engine::Task<T>& task, double limitSeconds = 30) {
    const bool done = driver_->RunUntil([&] { return task.IsDone(); }, limitSeconds);
    EXPECT_TRUE(done) << "the task did not finish";
    if (!done) throw std::runtime_error("the task did not finish");
    return task.Result();
  }
  // Logs in through the account's login (the device's account on the stand-in server).
  std::optional<Orvia::SDK::OrviaResultRequest> Login();
  // Requests of `route` ("METHOD /path") the stand-in server received.
  std::size_t Count(const std::string& route) { return server.Requests().Count(route); }

  // The stand-in server's clock (Unix seconds); it issues tokens against it.
  std::atomic<std::int64_t> serverNow{ManualClockStart()};
  test_support::PublisherServer server;
  void AddPlugin();

  std::unique_ptr<test_support::TestDriver> driver_;
  engine::GameObject* plugin = nullptr;  // the services root object
};

}  // namespace client_test
