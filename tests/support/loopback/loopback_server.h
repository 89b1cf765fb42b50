#pragma once
// A small HTTP server on 127.0.0.1 for tests of web requests. It binds a free port, serves
// from a background thread, answers registered routes (after an optional delay) and records
// every request it receives. Handlers run on the server's threads.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace test_support {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct LoopbackRequest {
  std::string method;  // as received ("HEAD" for a HEAD request)
  std::string path;    // without the query
  std::string query;   // the raw query text after "?", empty when none
  std::string body;    // empty for GET and HEAD: the server does not read their bodies
  HeaderList headers;  // values arrive trimmed of surrounding spaces
  // The first value of a header, matched without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

struct LoopbackAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  HeaderList headers;                  // extra answer headers, e.g. {"Location", "/elsewhere"}
  std::chrono::milliseconds delay{0};  // waited before answering; cut short when stopping
};

class LoopbackServer {
 public:
  using Handler = std::function<LoopbackAnswer(const LoopbackRequest&)>;

  // Binds 127.0.0.1 on a free port and starts serving; throws std::runtime_error on failure.
  LoopbackServer();
  // Stops serving; pending delays end at once.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Answers `method` requests for exactly `path` (query ignored). A HEAD request falls back
  // to the GET route. Unrouted requests get 404 "no route". Replaces an earlier route.
  void Handle(const std::string& method, const std::string& path, Handler handler);
  void Handle(const std::string& method, const std::string& path, LoopbackAnswer answer);
  // A wait added before every answer, on top of the answer's own delay.
  void SetDelay(std::chrono::milliseconds delay);

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path) const;
  // The requests received so far, in arrival order.
  std::vector<LoopbackRequest> Requests() const;
  std::size_t RequestCount() const;

 private:
  LoopbackAnswer Answer(const LoopbackRequest& request);
  // Waits up to `delay`; false when the server is stopping.
  bool Pause(std::chrono::milliseconds delay);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::chrono::milliseconds delay_{0};
  std::map<std::pair<std::string, std::string>, Handler> routes_;
  std::vector<LoopbackRequest> requests_;
};

}  // namespace test_support
