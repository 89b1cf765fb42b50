#include "tests/support/loopback/loopback_server.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

namespace test_support {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // The size check has to come first: this form of std::equal reads as many characters from b as a
  // has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char above 127 can be.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Entries the server library adds to the received headers itself.
bool IsConnectionInfo(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

LoopbackRequest Record(const httplib::Request& in) {
  LoopbackRequest out;
  out.method = in.method;
  out.path = in.path;
  // The query is kept as it was sent, without decoding: "/a?x=1" gives "x=1".
  if (const auto mark = in.target.find('?'); mark != std::string::npos) {
    out.query = in.target.substr(mark + 1);
  }
  out.body = in.body;
  for (const auto& [name, value] : in.headers) {
    if (!IsConnectionInfo(name)) out.headers.emplace_back(name, value);
  }
  return out;
}

}  // namespace

std::optional<std::string> LoopbackRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  auto serve = [this](const httplib::Request& in, httplib::Response& out) {
    LoopbackRequest request = Record(in);
    {
      std::lock_guard lock(mutex_);
      // Recorded before the answer is made, so a test can see a request whose answer is still
      // delayed.
      requests_.push_back(request);
    }
    LoopbackAnswer answer = Answer(request);
    out.status = answer.status;
    for (const auto& [name, value] : answer.headers) out.set_header(name, value);
    out.set_content(answer.body, answer.contentType);
  };
  // The library passes HEAD requests to the Get handlers too, hence the HEAD case in Answer.
  server_->Get(".*", serve);
  server_->Post(".*", serve);
  server_->Put(".*", serve);
  server_->Patch(".*", serve);
  server_->Delete(".*", serve);
  server_->Options(".*", serve);
  // One request per connection: no idle keep-alive connection holds up the shutdown.
  server_->set_keep_alive_max_count(1);
  // Limits how long a silent connection can occupy a server thread and hold up the shutdown.
  server_->set_read_timeout(std::chrono::seconds(2));

  // The system picks a free port, so servers can run side by side. Binding before the thread
  // starts means port_ is set before anything reads it.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only works once the accept loop runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      server_->stop();
      thread_.detach();
      throw std::runtime_error("LoopbackServer: the server did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a Pause that has just checked the flag and is about to sleep cannot
    // miss the wake-up.
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Handle(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  // A second call for the same method and path replaces the first, even while the server runs.
  routes_[{method, path}] = std::move(handler);
}

void LoopbackServer::Handle(const std::string& method, const std::string& path,
                            LoopbackAnswer answer) {
  Handle(method, path, [answer](const LoopbackRequest&) { return answer; });
}

void LoopbackServer::SetDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<LoopbackRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

LoopbackAnswer LoopbackServer::Answer(const LoopbackRequest& request) {
  Handler handler;
  std::chrono::milliseconds delay;
  {
    std::lock_guard lock(mutex_);
    delay = delay_;
    auto route = routes_.find({request.method, request.path});
    // The handler still sees "HEAD" as the method, and a HEAD route of its own wins.
    if (route == routes_.end() && request.method == "HEAD") {
      route = routes_.find({"GET", request.path});
    }
    // Copied out so that it runs without the lock: it may call Handle or Requests itself, and
    // replacing its route meanwhile does not destroy it.
    if (route != routes_.end()) handler = route->second;
  }
  LoopbackAnswer answer;
  if (!handler) {
    answer.status = 404;
    answer.body = "no route";
  } else {
    try {
      answer = handler(request);
    } catch (const std::exception& error) {
      answer = LoopbackAnswer{};
      answer.status = 500;
      answer.body = std::string("handler failed: ") + error.what();
    }
  }
  // The delays add up: 100 ms from SetDelay and 50 ms from the answer make 150 ms. The first was
  // read before the handler ran, so a later SetDelay leaves this answer alone.
  Pause(delay + answer.delay);
  return answer;
}

bool LoopbackServer::Pause(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // True when the whole delay passed, false when the shutdown cut it short. The wait releases the
  // mutex, so other requests go on meanwhile.
  return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

}  // namespace test_support
