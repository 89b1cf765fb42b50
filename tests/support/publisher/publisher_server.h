#pragma once
// Stand-in of the publisher's HTTP server on a real socket (cpp-httplib), for tests over
// loopback and for a developer playing against it. It answers every path of the publisher's
// API (see PublisherApi) in a background thread, with test switches (PublisherSwitches)
// and a log of every request (RequestLog).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/publisher/publisher_api.h"
#include "tests/support/publisher/publisher_switches.h"
#include "tests/support/publisher/request_log.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace test_support {

struct PublisherServerSettings {
  std::string host = "127.0.0.1";
  int port = 0;  // 0 picks a free port
  // Off by default: every answer closes its connection, so Stop never waits on idle
  // keep-alive connections of a client.
  bool keepAlive = false;
  std::size_t maxBodyBytes = 1 << 20;
  std::size_t maxLoggedRequests = 10000;
  PublisherApiSettings api;
  // Called on a server thread after each answer (the standalone program prints a line).
  std::function<void(const RecordedRequest&)> onAnswered;
  // Threads answering at once (0: httplib's default) and the socket read and write time-outs.
  int threads = 0;
  int ioTimeoutSeconds = 2;
  // Answers each request in place of the stand-in's own answer, for a test that injects
  // faults: it fills `response` itself, and calls `answer` (the switches, then the API, which
  // applies the request) where it wants the stand-in's answer. Called on a server thread; the
  // request is logged either way.
  using FaultHook = std::function<void(const httplib::Request& request, httplib::Response& response,
                                       const std::function<PublisherAnswer()>& answer)>;
  FaultHook faultHook;
};

class PublisherServer {
 public:
  explicit PublisherServer(PublisherServerSettings settings = {});
  ~PublisherServer();  // stops the server
  PublisherServer(const PublisherServer&) = delete;
  PublisherServer& operator=(const PublisherServer&) = delete;

  // Binds and starts answering in a background thread; false when the port cannot be bound.
  // A restart after Stop binds the same port again and keeps accounts, switches and log.
  bool Start();
  // Stops answering; requests held by a delay are released and answered first.
  void Stop();
  bool IsRunning() const;

  int Port() const;         // 0 before the first successful Start
  std::string Url() const;  // "http://127.0.0.1:PORT" (the host of the settings)

  PublisherApi& Api() { return api_; }
  PublisherSwitches& Switches() { return switches_; }
  RequestLog& Requests() { return log_; }

 private:
  void Answer(const httplib::Request& request, httplib::Response& response);
  void WaitDelay(std::chrono::milliseconds delay);

  PublisherServerSettings settings_;
  PublisherApi api_;
  PublisherSwitches switches_;
  RequestLog log_;

  mutable std::mutex lifecycle_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<int> port_{0};

  std::mutex delayMutex_;
  std::condition_variable delayWake_;
  bool stopping_ = false;
};

}  // namespace test_support
