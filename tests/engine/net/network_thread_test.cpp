// The network thread at quit: a request still in flight when the host quits is aborted and
// the thread stops without waiting for the answer; the next request starts it again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/net/http_request.h"
#include "tests/support/driver/test_driver.h"
#include "tests/support/loopback/loopback_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(NetworkThreadTest, QuitWithARequestInFlightAbortsItAndStopsTheThread) {
  test_support::LoopbackServer server;
  test_support::LoopbackAnswer slow;
  slow.body = "late";
  slow.delay = 30s;  // far past the test's own time-out: a wait for it would hang
  server.Handle("GET", "/slow", slow);
  test_support::LoopbackAnswer fast;
  fast.body = "ok";
  server.Handle("GET", "/fast", fast);

  std::shared_ptr<HttpRequest> request;
  {
    test_support::TempFolder data;  // the host saves its settings at quit
    HostConfig config;
    config.headless = true;
    config.manualClock = true;
    config.audio.openDevice = false;
    config.dataDir = data.Path();
    Host host(config);
    HttpRequestOptions options;
    options.url = server.Url("/slow");
    options.timeoutSeconds = 60;
    request = HttpRequest::Send(options);
    host.Step(1.0 / 60);
    host.Step(1.0 / 60);
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(HttpClient::Instance().NetworkThreadRunning());
    EXPECT_EQ(HttpClient::Instance().InFlight(), 1);
    EXPECT_TRUE(host.Quit());
  }
  EXPECT_FALSE(HttpClient::Instance().NetworkThreadRunning());
  EXPECT_EQ(HttpClient::Instance().InFlight(), 0);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");

  HttpRequestOptions options;
  options.url = server.Url("/fast");
  options.timeoutSeconds = 5;
  auto next = HttpRequest::Send(options);
  for (int i = 0; i < 500 && !next->IsDone(); ++i) HttpClient::Instance().Wait(10);
  EXPECT_EQ(next->Result(), HttpResult::Success);
  EXPECT_EQ(next->Text(), "ok");
}

}  // namespace
}  // namespace engine
