/*
 * Moves easy handles between the main thread and one network thread through three lists under a
 * mutex. Add queues a handle, Run puts it on the multi handle and drives it, and the finished
 * handle comes back with its result code for Step to complete. Remove and the waits block on one
 * condition variable that Run signals. Curl() has to succeed before Add can, since it sets the
 * pointers that the thread reads without a lock.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <type_traits>

#include "engine/net/curl_library.h"
#include "engine/net/http_request.h"

namespace engine {
namespace {

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

// Loopback never goes through a proxy, whatever the environment says; the environment's own
// exceptions are kept because CURLOPT_NOPROXY replaces them.
std::string BuildNoProxy() {
  std::string list = "127.0.0.1,localhost,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    // curl honours "*" only as the whole list.
    if (std::string_view(value) == "*") return "*";
    list += ',';
    list += value;
    break;
  }
  return list;
}

template <class T>
bool EraseOne(std::vector<T>& items, void* easy) {
  auto it = std::find_if(items.begin(), items.end(), [&](const T& item) {
    if constexpr (std::is_same_v<T, void*>) {
      return item == easy;
    } else {
      return item.first == easy;
    }
  });
  if (it == items.end()) return false;
  items.erase(it);
  return true;
}

constexpr int kIdlePollMs = 1000;  // a wake-up ends the wait at once

}  // namespace

HttpClient* HttpClient::made_ = nullptr;

HttpClient& HttpClient::Instance() {
  // Never destroyed: a request released during static destruction still finds its client.
  // The network thread is stopped at exit, before the objects made earlier are destroyed.
  static HttpClient* const client = [] {
    made_ = new HttpClient();
    std::atexit([] { Instance().Shutdown(); });
    return made_;
  }();
  return *client;
}

HttpClient::HttpClient() : noProxy_(BuildNoProxy()) {}

// A failed load leaves curl_ null and is asked for again next time, but CurlLibrary repeats its
// first answer.
const CurlFunctions* HttpClient::Curl() {
  if (curl_ == nullptr) {
    curl_ = CurlLibrary::Get();
    if (curl_ != nullptr) multi_ = curl_->multiInit();
  }
  return curl_;
}

bool HttpClient::Add(HttpRequest& request) {
  void* easy = request.Easy();
  if (curl_ == nullptr || multi_ == nullptr || easy == nullptr) return false;
  {
    std::lock_guard lock(mutex_);
    toAdd_.push_back(easy);
  }
  inFlight_.insert(&request);
  if (!worker_.joinable()) {
    // No network thread exists at this point, so stop_ can be written without the lock.
    stop_ = false;
    worker_ = std::thread([this] { Run(); });
  } else {
    curl_->multiWakeup(Multi(multi_));
  }
  return true;
}

void HttpClient::Remove(HttpRequest& request) {
  if (inFlight_.erase(&request) == 0) return;
  void* easy = request.Easy();
  std::unique_lock lock(mutex_);
  // A handle still in toAdd_ never reached curl and one in finished_ has already left it, so
  // neither needs the network thread.
  if (EraseOne(toAdd_, easy) || EraseOne(finished_, easy)) return;
  toRemove_.push_back(easy);
  curl_->multiWakeup(Multi(multi_));
  changed_.wait(
      lock, [&] { return std::find(toRemove_.begin(), toRemove_.end(), easy) == toRemove_.end(); });
  // It may have finished just before the removal was carried out.
  EraseOne(finished_, easy);
}

void HttpClient::Step() {
  if (inFlight_.empty()) return;
  std::vector<std::pair<void*, int>> finished;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short: the network thread can go on while the requests complete.
    finished.swap(finished_);
  }
  for (const auto& [easy, code] : finished) {
    char* owner = nullptr;
    curl_->easyGetinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<HttpRequest*>(owner);
    // Already off the multi handle: the request needs no removal.
    if (request != nullptr && inFlight_.erase(request) != 0) request->Finish(code);
  }
}

void HttpClient::Wait(int timeoutMs) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                      [this] { return !finished_.empty(); });
  }
  Step();
}

void HttpClient::WaitAll(int timeoutMs) {
  const std::size_t inFlight = inFlight_.size();
  {
    std::unique_lock lock(mutex_);
    // With three requests in flight this waits for three finished entries; with none, 0 >= 0 holds
    // and it returns at once.
    changed_.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                      [this, inFlight] { return finished_.size() >= inFlight; });
  }
  Step();
}

void HttpClient::Shutdown() {
  // A copy, because Abort ends in Remove, which erases from inFlight_ and would invalidate the
  // iteration.
  const std::vector<HttpRequest*> requests(inFlight_.begin(), inFlight_.end());
  // The aborts come before the stop: Remove may wait for the network thread to let go of a handle,
  // and would wait forever once that thread had ended.
  for (HttpRequest* request : requests) request->Abort();
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  curl_->multiWakeup(Multi(multi_));
  worker_.join();
  worker_ = std::thread();
}

void HttpClient::Run() {
  const CurlFunctions& curl = *curl_;
  CURLM* multi = Multi(multi_);
  std::unordered_set<void*> active;  // on the multi handle
  std::vector<std::pair<void*, int>> done;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      // Removals are carried out before stop_ is looked at, so a waiting Remove gets its answer
      // even in the last pass.
      for (void* easy : toRemove_) {
        // The transfer may have finished after its removal was queued; it is then no longer active
        // and must not be removed twice.
        if (active.erase(easy) != 0) curl.multiRemoveHandle(multi, static_cast<CURL*>(easy));
      }
      if (!toRemove_.empty()) {
        toRemove_.clear();
        changed_.notify_all();
      }
      if (stop_) break;
      for (void* easy : toAdd_) {
        if (curl.multiAddHandle(multi, static_cast<CURL*>(easy)) == CURLM_OK) {
          active.insert(easy);
        } else {
          // A refused handle is reported as finished, so that Step fails its request instead of
          // leaving it in flight.
          finished_.emplace_back(easy, CURLE_FAILED_INIT);
        }
      }
      toAdd_.clear();
    }
    int running = 0;
    curl.multiPerform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl.multiInfoRead(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message is freed when its handle leaves the multi handle: copy it first.
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      curl.multiRemoveHandle(multi, easy);
      active.erase(easy);
      done.emplace_back(easy, code);
    }
    if (!done.empty()) {
      std::lock_guard lock(mutex_);
      finished_.insert(finished_.end(), done.begin(), done.end());
      done.clear();
      changed_.notify_all();
    }
    // curl remembers a wake-up sent before the poll begins, so a handle queued during this pass is
    // not left waiting for the full second.
    curl.multiPoll(multi, nullptr, 0, kIdlePollMs, nullptr);
  }
  for (void* easy : active) curl.multiRemoveHandle(multi, static_cast<CURL*>(easy));
}

}  // namespace engine
