#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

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

}  // namespace

HttpClient& HttpClient::Instance() {
  // Never destroyed: a request released during static destruction still finds its client.
  static HttpClient* const client = new HttpClient();
  return *client;
}

HttpClient::HttpClient() : noProxy_(BuildNoProxy()) {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_multi_init();
}

bool HttpClient::Add(HttpRequest& request) {
  auto* easy = static_cast<CURL*>(request.Easy());
  if (multi_ == nullptr || easy == nullptr) return false;
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) return false;
  inFlight_.insert(&request);
  return true;
}

void HttpClient::Remove(HttpRequest& request) {
  if (inFlight_.erase(&request) == 0) return;
  curl_multi_remove_handle(Multi(multi_), static_cast<CURL*>(request.Easy()));
}

void HttpClient::Step() {
  if (multi_ == nullptr || inFlight_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is freed when its handle leaves the multi handle: copy what is needed.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    char* owner = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    auto* request = reinterpret_cast<HttpRequest*>(owner);
    if (request != nullptr && inFlight_.count(request) != 0) request->Finish(code);
  }
}

void HttpClient::Wait(int timeoutMs) {
  if (multi_ == nullptr) return;
  int ready = 0;
  curl_multi_poll(Multi(multi_), nullptr, 0, std::max(timeoutMs, 0), &ready);
  Step();
}

}  // namespace engine
