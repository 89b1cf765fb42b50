#pragma once
// The process-wide driver of web requests: one libcurl multi handle, driven by one network
// thread that waits in curl_multi_poll, so transfers move while the frame loop runs or
// sleeps. Requests start and complete on the main thread: the network thread hands each
// finished transfer over, and Step (called by the frame loop at the start of every frame)
// completes them. libcurl itself is loaded when the first request is sent (CurlLibrary), so a
// launch that sends none never loads it. Every public call belongs to the main thread.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class HttpRequest;
struct CurlFunctions;

class HttpClient {
 public:
  // The one client, made on the first call; libcurl is loaded only when the first request is
  // sent. It lives until the process ends so that requests held by static objects never
  // outlive it.
  static HttpClient& Instance();
  // The client when Instance has made it, else null: for the frame loop's and the quit's
  // calls, which have nothing to do before a request.
  static HttpClient* Existing() { return made_; }

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Completes the requests whose transfers the network thread has finished. The frame loop
  // calls it once per frame; nothing completes without it.
  void Step();
  // Blocks up to `timeoutMs` (clamped to 0 or more) until a transfer has finished (its own
  // time-out included), then steps. With nothing in flight it waits the full time.
  void Wait(int timeoutMs);
  // Blocks up to `timeoutMs` until every request in flight has finished its transfer, then
  // steps: a test driver's frame then sees the answers a loopback server has given, however
  // busy the machine is.
  void WaitAll(int timeoutMs);
  // Requests sent and not yet completed, aborted or destroyed.
  int InFlight() const { return static_cast<int>(inFlight_.size()); }
  // Aborts every request in flight ("Request aborted") and stops the network thread; the
  // next request starts it again. The host calls it at quit, and it runs at process exit.
  void Shutdown();
  bool NetworkThreadRunning() const { return worker_.joinable(); }

 private:
  friend class HttpRequest;
  HttpClient();
  // libcurl and the multi handle, loaded and made on the first call; null when libcurl
  // cannot be loaded (CurlLibrary::Error says why).
  const CurlFunctions* Curl();
  // Hands a prepared easy handle to the network thread; false when there is no multi handle.
  bool Add(HttpRequest& request);
  // Takes the request's easy handle off the multi handle (the request frees the handle);
  // returns once the network thread no longer uses it.
  void Remove(HttpRequest& request);
  const std::string& NoProxy() const { return noProxy_; }
  void Run();  // the network thread

  static HttpClient* made_;
  const CurlFunctions* curl_ = nullptr;  // set once, before the network thread starts
  void* multi_ = nullptr;  // CURLM*, used by the network thread only (but for its wake-up)
  std::unordered_set<HttpRequest*> inFlight_;  // main thread only
  std::string noProxy_;
  std::thread worker_;

  // Shared with the network thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable changed_;  // a transfer finished, or a removal was carried out
  std::vector<void*> toAdd_;         // CURL* handed over, not yet on the multi handle
  std::vector<void*> toRemove_;      // CURL* to take off the multi handle
  std::vector<std::pair<void*, int>> finished_;  // CURL* taken off, with its CURLcode
  bool stop_ = false;
};

}  // namespace engine
