#pragma once
// The publisher's stand-in API (test_support::PublisherApi) behind an HTTP server that
// injects faults: per request, with the plan's rate and kinds, from a random sequence of the
// seed. "/probe" answers the game's reachability probe and never fails. Counts what it
// injected. Thread-safe; one per session.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "tests/chaos/chaos_plan.h"
#include "tests/support/publisher/publisher_api.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace chaos {

using FaultCounts = std::array<long long, kFaultKinds>;

class FaultServer {
 public:
  explicit FaultServer(const SessionPlan& plan);
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  bool Start();  // on a free loopback port
  void Stop();   // also releases requests held for a time-out
  std::string Url() const;

  test_support::PublisherApi& Api() { return api_; }
  // Faults on or off for the requests from now on.
  void SetFaulty(bool faulty);
  // Appends one line per request (method, path, fault, status) to `file`.
  void LogTo(const std::string& file);
  // Waits until no request that can still change an account is being answered. The game's
  // clock runs many times faster than real time, so a held answer of a killed launch could
  // otherwise land in the middle of the next launch's start-up, which takes seconds on a
  // phone.
  void WaitIdle();
  FaultCounts Counts() const;

 private:
  void Answer(const httplib::Request& request, httplib::Response& response);
  void AnswerWithFault(const httplib::Request& request, httplib::Response& response,
                       std::optional<FaultKind>& fault);
  std::optional<FaultKind> Pick();
  void Hold(std::chrono::milliseconds time);
  void Record(const httplib::Request& request, std::optional<FaultKind> fault, int status);

  const SessionPlan plan_;
  test_support::PublisherApi api_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool faulty_ = false;
  bool timedOut_ = false;  // one time-out per session: each costs the client 20 s
  int stormLeft_ = 0;
  int busy_ = 0;  // answers under way that may still apply a request
  std::mt19937_64 random_;
  FaultCounts counts_{};
  std::string logFile_;
};

}  // namespace chaos
