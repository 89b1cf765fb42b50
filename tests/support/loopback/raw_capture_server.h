#pragma once
// A bare TCP listener on 127.0.0.1 that keeps the exact bytes of each request and answers
// every one with "200 OK", body "ok", closing the connection. For checks on the wire format
// that an HTTP server library hides: bodies of GET requests, header values with trailing
// spaces, empty header values.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace test_support {

class RawCaptureServer {
 public:
  // Binds a free port and starts accepting; throws std::runtime_error on failure.
  RawCaptureServer();
  ~RawCaptureServer();
  RawCaptureServer(const RawCaptureServer&) = delete;
  RawCaptureServer& operator=(const RawCaptureServer&) = delete;

  int Port() const { return port_; }
  std::string Url(std::string_view path) const;
  // Each request as received: request line, headers, blank line and body (read up to its
  // Content-Length, at most 1 MiB).
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void ServeConnection(int socket);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace test_support
