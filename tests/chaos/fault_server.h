#pragma once
// The publisher's stand-in server (test_support::PublisherServer) with a fault hook that
// injects faults: per request, with the plan's rate and kinds, from a random sequence of the
// seed. Login and info answers may be mistyped, and full saves held for a late apply, each at
// a rate of their own. "/probe" answers the game's reachability probe and never fails. Counts
// what it injected. Thread-safe; one per session.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/chaos/chaos_plan.h"
#include "tests/support/publisher/publisher_server.h"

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

  test_support::PublisherApi& Api() { return server_.Api(); }
  // Faults on or off for the requests from now on.
  void SetFaulty(bool faulty);
  // Appends one line per request (method, path, fault, a note, status) to `file`.
  void LogTo(const std::string& file);
  // A launch of the game starts. A full save held for a late apply is applied past the
  // client's time-out, or once a later launch has run for a random moment, whichever is first.
  void BeginLaunch();
  // Waits until no request that can still change an account is being answered, saves held
  // for a late apply aside. The game's clock runs many times faster than real time, so a
  // held answer of a killed launch could otherwise land in the middle of the next launch's
  // start-up, which takes seconds on a phone.
  void WaitIdle();
  // Applies the saves held for a late apply now and waits until they are applied.
  void ApplyLateNow();
  FaultCounts Counts() const;

 private:
  using StandInAnswer = std::function<test_support::PublisherAnswer()>;
  static test_support::PublisherServerSettings Settings(FaultServer& self);
  void Answer(const httplib::Request& request, httplib::Response& response,
              const StandInAnswer& standIn);
  void AnswerWithFault(const httplib::Request& request, httplib::Response& response,
                       const StandInAnswer& standIn, std::optional<FaultKind>& fault,
                       std::string& note);
  std::optional<FaultKind> Pick(const httplib::Request& request);
  void Hold(std::chrono::milliseconds time);
  // Holds a full save until its late apply is due; false when the server stops meanwhile.
  bool HoldForLateApply(std::chrono::milliseconds afterNextLaunch);
  // `note`: the coins a full save sends, or what a mistyped answer changed.
  void Record(const httplib::Request& request, std::optional<FaultKind> fault,
              const std::string& note, int status);

  const SessionPlan plan_;
  test_support::PublisherServer server_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool faulty_ = false;
  bool timedOut_ = false;  // one time-out per session: each costs the client 20 s
  int stormLeft_ = 0;
  int busy_ = 0;      // answers under way that may still apply a request
  int lateHeld_ = 0;  // full saves held for a late apply
  bool applyLateNow_ = false;
  std::vector<std::chrono::steady_clock::time_point> launchStarts_;
  std::mt19937_64 random_;
  FaultCounts counts_{};
  std::string logFile_;
};

}  // namespace chaos
