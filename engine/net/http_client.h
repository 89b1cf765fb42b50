#pragma once
// The process-wide driver of web requests: one libcurl multi handle, advanced from the main
// thread by the frame loop. No threads of our own; every call belongs to the main thread.
#include <string>
#include <unordered_set>

namespace engine {

class HttpRequest;

class HttpClient {
 public:
  // The one client; the first call initialises libcurl. It lives until the process ends so
  // that requests held by static objects never outlive it.
  static HttpClient& Instance();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Advances every request in flight without blocking and completes those that finished.
  // The frame loop calls it once per frame; nothing completes without it.
  void Step();
  // Blocks up to `timeoutMs` (clamped to 0 or more) until a request has network activity or a
  // time-out of its own falls due, then steps. With nothing in flight it waits the full time.
  void Wait(int timeoutMs);
  // Requests sent and not yet completed, aborted or destroyed.
  int InFlight() const { return static_cast<int>(inFlight_.size()); }

 private:
  friend class HttpRequest;
  HttpClient();
  // Adds a prepared easy handle; false when the multi handle refused it.
  bool Add(HttpRequest& request);
  // Takes the request's easy handle off the multi handle (the request frees the handle).
  void Remove(HttpRequest& request);
  const std::string& NoProxy() const { return noProxy_; }

  void* multi_ = nullptr;  // CURLM*
  std::unordered_set<HttpRequest*> inFlight_;
  std::string noProxy_;
};

}  // namespace engine
