// One request round trip through OrviaHttpSupport::SendRequest (token check, request
// routine, the engine's libcurl multi client on its network thread) against the
// publisher's stand-in server on loopback, beside a bare libcurl request (one easy handle
// per request, as the engine makes) to the same server in the same run. Both send
// GET "/api/v1/user/money" with the same headers and accepted encodings (the server
// compresses the answer for both); the server closes every connection.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/resources.h"
#include "engine/net/http_client.h"
#include "services/account/orvia_core.h"
#include "services/account/orvia_login_support.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/net/server_settings.h"
#include "tests/support/driver/test_driver.h"
#include "tests/support/publisher/publisher_server.h"

using Orvia::SDK::OrviaHttpSupport;

namespace {

constexpr const char* kPath = "/api/v1/user/money";

// The stand-in server, a headless app with the services root, and a signed-in player.
class SignedInClient {
 public:
  SignedInClient() {
    // Tokens outlive any run; the driver's clock moves a frame per step.
    server_.Api().SetTokenLifetime(std::chrono::hours(24 * 365 * 10));
    if (!server_.Start()) throw std::runtime_error("the stand-in server cannot listen");
    setenv(Orvia::SDK::ServerSettings::kDomainVariable, server_.Url().c_str(), 1);
    driver_ = std::make_unique<test_support::TestDriver>();
    Orvia::SDK::OrviaConfig::Instance().isFakeServer = false;
    Orvia::SDK::OrviaConfig::Instance().isDebugMode = false;
    driver_->Host().GetGraphics().SetDrawingEnabled(false);  // nothing on screen to draw
    Orvia::SDK::OrviaCore::RegisterTemplates();
    engine::Instantiate(Orvia::SDK::OrviaCore::kTemplateName)->DontDestroyOnLoad();
    auto login = Orvia::SDK::OrviaLoginSupport::LoginAsync();
    Run(login);
    if (!login.Result() || !login.Result()->isSuccess) throw std::runtime_error("login failed");
  }
  ~SignedInClient() {
    driver_.reset();  // quits while the server still answers
    unsetenv(Orvia::SDK::ServerSettings::kDomainVariable);
  }

  // The loop waits for the network thread to hand a transfer over, then runs a frame: the
  // round trip is the request path's own latency, not a multiple of a frame's cost (the
  // 60 fps benchmark below counts frames).
  template <class T>
  void Run(const engine::Task<T>& task) {
    while (!task.IsDone()) {
      if (engine::HttpClient::Instance().InFlight() > 0) engine::HttpClient::Instance().Wait(5);
      driver_->Step(0.001);
    }
  }
  void Step() { driver_->Step(1.0 / 60); }
  std::string Url() const { return server_.Url() + kPath; }

 private:
  test_support::PublisherServer server_;
  std::unique_ptr<test_support::TestDriver> driver_;
};

SignedInClient& Client() {
  static SignedInClient client;
  return client;
}

void BM_SendRequest(benchmark::State& state) {
  SignedInClient& client = Client();
  for (auto _ : state) {
    auto task = OrviaHttpSupport::SendRequest(kPath, "GET", "", 20);
    client.Run(task);
    if (task.Result().result != engine::HttpResult::Success) {
      state.SkipWithError("the request failed");
      break;
    }
  }
}
BENCHMARK(BM_SendRequest)->Unit(benchmark::kMicrosecond);

// Frames from a request's start to its completion in a loop paced at 60 frames a second
// (the answer arrives within the first frame on loopback, so one frame is the floor).
void BM_SendRequestFramesAt60Fps(benchmark::State& state) {
  SignedInClient& client = Client();
  long long frames = 0;
  for (auto _ : state) {
    auto task = OrviaHttpSupport::SendRequest(kPath, "GET", "", 20);
    auto next = std::chrono::steady_clock::now();
    while (!task.IsDone()) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
      client.Step();
      ++frames;
    }
  }
  state.counters["frames"] =
      static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_SendRequestFramesAt60Fps)->Iterations(30)->Unit(benchmark::kMillisecond);

size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void BM_BareCurlRequest(benchmark::State& state) {
  SignedInClient& client = Client();
  const std::string url = client.Url();
  curl_slist* headers = nullptr;
  headers =
      curl_slist_append(headers, ("Authorization: Bearer " + OrviaHttpSupport::Token()).c_str());
  headers = curl_slist_append(headers, "Content-Type: application/json");
  std::string body;
  for (auto _ : state) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // as the engine asks: compressed
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    body.clear();
    const CURLcode code = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);
    if (code != CURLE_OK || status != 200) {
      state.SkipWithError("the request failed");
      break;
    }
  }
  curl_slist_free_all(headers);
}
BENCHMARK(BM_BareCurlRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
