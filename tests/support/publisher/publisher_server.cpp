#include "tests/support/publisher/publisher_server.h"

#include <httplib.h>

#include <chrono>

namespace test_support {
namespace {

// Set by Answer on the worker thread when it produced an error status itself, so that the
// error handler leaves that answer alone and only fills in httplib's own errors.
thread_local bool gAnsweredError = false;

std::string_view ErrorCode(int status) {
  switch (status) {
    case 400:
      return "BAD_REQUEST";
    case 404:
      return "NOT_FOUND";
    case 413:
      return "PAYLOAD_TOO_LARGE";
    default:
      return status >= 500 ? "INTERNAL_ERROR" : "REQUEST_ERROR";
  }
}

// httplib adds the connection's addresses to the request's headers; the client sent none.
bool IsPseudoHeader(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
         name == "LOCAL_PORT";
}

}  // namespace

PublisherServer::PublisherServer(PublisherServerSettings settings)
    : settings_(std::move(settings)), api_(settings_.api), log_(settings_.maxLoggedRequests) {}

PublisherServer::~PublisherServer() {
  Stop();
}

bool PublisherServer::Start() {
  std::lock_guard lock(lifecycle_);
  if (server_) return true;
  auto server = std::make_unique<httplib::Server>();
  server->set_payload_max_length(settings_.maxBodyBytes);
  if (settings_.threads > 0)
    server->new_task_queue = [threads = settings_.threads] {
      return new httplib::ThreadPool(threads);
    };
  server->set_read_timeout(settings_.ioTimeoutSeconds, 0);
  server->set_write_timeout(settings_.ioTimeoutSeconds, 0);
  server->set_keep_alive_max_count(settings_.keepAlive ? 100 : 1);
  server->set_keep_alive_timeout(2);

  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    Answer(request, response);
  };
  server->Get(".*", handler);
  server->Post(".*", handler);
  server->Put(".*", handler);
  server->Patch(".*", handler);
  server->Delete(".*", handler);
  server->Options(".*", handler);
  server->set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& response) {
        if (gAnsweredError) {
          gAnsweredError = false;
          return httplib::Server::HandlerResponse::Unhandled;
        }
        const std::string message = "HTTP status " + std::to_string(response.status) + ".";
        response.set_content(EnvelopeText(response.status, false, nlohmann::ordered_json::object(),
                                          ErrorCode(response.status), message),
                             "application/json");
        return httplib::Server::HandlerResponse::Handled;
      }));
  server->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        gAnsweredError = true;
        response.status = 500;
        response.set_content(EnvelopeText(500, false, nlohmann::ordered_json::object(),
                                          "INTERNAL_ERROR", "Internal error."),
                             "application/json");
      });

  const int wanted = port_ > 0 ? port_.load() : settings_.port;
  int port = wanted;
  if (wanted > 0) {
    if (!server->bind_to_port(settings_.host, wanted)) return false;
  } else {
    port = server->bind_to_any_port(settings_.host);
    if (port <= 0) return false;
  }
  {
    std::lock_guard delayLock(delayMutex_);
    stopping_ = false;
  }
  httplib::Server* raw = server.get();
  thread_ = std::thread([raw] { raw->listen_after_bind(); });
  // stop() before the listen loop has begun would be lost, so wait until it runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!raw->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!raw->is_running()) {
    raw->stop();
    thread_.join();
    return false;
  }
  port_ = port;
  server_ = std::move(server);
  return true;
}

void PublisherServer::Stop() {
  std::lock_guard lock(lifecycle_);
  if (!server_) return;
  {
    std::lock_guard delayLock(delayMutex_);
    stopping_ = true;
  }
  delayWake_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

bool PublisherServer::IsRunning() const {
  std::lock_guard lock(lifecycle_);
  return server_ != nullptr;
}

int PublisherServer::Port() const {
  return port_;
}

std::string PublisherServer::Url() const {
  return "http://" + settings_.host + ":" + std::to_string(port_.load());
}

void PublisherServer::Answer(const httplib::Request& request, httplib::Response& response) {
  RecordedRequest record;
  record.method = request.method;
  record.path = request.path;
  for (const auto& [name, value] : request.headers) {
    if (!IsPseudoHeader(name)) record.headers.emplace_back(name, value);
  }
  record.body = request.body;
  const std::uint64_t sequence = log_.Add(std::move(record));

  const auto ownAnswer = [&]() -> PublisherAnswer {
    auto decision = switches_.Take(request.method, request.path);
    if (decision.delay.count() > 0) WaitDelay(decision.delay);
    if (decision.answer) return std::move(*decision.answer);
    return api_.Handle(request.method, request.path, request.get_header_value("Authorization"),
                       request.body);
  };
  if (settings_.faultHook) {
    settings_.faultHook(request, response, ownAnswer);
    if (response.status < 0) response.status = 200;
  } else {
    const PublisherAnswer answer = ownAnswer();
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType);
  }
  gAnsweredError = response.status >= 400;
  log_.SetStatus(sequence, response.status);

  if (settings_.onAnswered) {
    RecordedRequest line;
    line.sequence = sequence;
    line.method = request.method;
    line.path = request.path;
    line.status = response.status;
    settings_.onAnswered(line);
  }
}

void PublisherServer::WaitDelay(std::chrono::milliseconds delay) {
  std::unique_lock lock(delayMutex_);
  delayWake_.wait_for(lock, delay, [this] { return stopping_; });
}

}  // namespace test_support
