// The publisher's stand-in server on its own, so the game can be played against it:
//   publisher_server [--port N] [--wall-keys both|tapjoy|fyber|none]
// --port: default 8080 (0 picks a free port). --wall-keys: which offer-wall key records
// ("tapJoy", "fyber") the login hands out; default both. Prints its address, then one line
// per answered request; Ctrl+C stops it.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <iostream>
#include <string_view>

#include "tests/support/publisher/publisher_server.h"

namespace {

constexpr std::string_view kUsage =
    "usage: publisher_server [--port N] [--wall-keys both|tapjoy|fyber|none]  (0 <= N <= 65535)";

// Which offer-wall key records the login hands out.
bool ParseWallKeys(std::string_view text, bool& tapJoy, bool& fyber) {
  if (text != "both" && text != "tapjoy" && text != "fyber" && text != "none") return false;
  tapJoy = text == "both" || text == "tapjoy";
  fyber = text == "both" || text == "fyber";
  return true;
}

bool ParsePort(std::string_view text, int& port) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
    return false;
  }
  port = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8080;
  bool tapJoy = true;
  bool fyber = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << "\n";
      return 0;
    }
    if (arg == "--port" && i + 1 < argc && ParsePort(argv[i + 1], port)) {
      ++i;
      continue;
    }
    if (arg == "--wall-keys" && i + 1 < argc && ParseWallKeys(argv[i + 1], tapJoy, fyber)) {
      ++i;
      continue;
    }
    std::cerr << "publisher_server: bad argument '" << arg << "'\n" << kUsage << "\n";
    return 2;
  }

  // Block the stop signals before any thread starts, so that only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  test_support::PublisherServerSettings settings;
  settings.port = port;
  if (!tapJoy) settings.api.tapJoy = nullptr;
  if (!fyber) settings.api.fyber = nullptr;
  // Only method, path and status are printed: headers carry the bearer token.
  settings.onAnswered = [](const test_support::RecordedRequest& request) {
    std::cout << request.method << " " << request.path << " -> " << request.status << std::endl;
  };
  test_support::PublisherServer server(std::move(settings));
  if (!server.Start()) {
    std::cerr << "publisher_server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::cout << "Publisher stand-in server listening on " << server.Url() << std::endl;

  int received = 0;
  sigwait(&stopSignals, &received);
  std::cout << "Stopping" << std::endl;
  server.Stop();
  return 0;
}
