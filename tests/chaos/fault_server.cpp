#include "tests/chaos/fault_server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>

namespace chaos {
namespace {

// The client's request time-out is 20 s; a held request is let go a little after it.
constexpr std::chrono::milliseconds kTimeoutHold{21000};

std::string Envelope(int status, const char* code, const char* message) {
  return nlohmann::ordered_json{{"data", nlohmann::ordered_json::object()},
                                {"isSuccess", false},
                                {"statusCode", status},
                                {"success", {{"code", code}, {"message", message}}}}
      .dump();
}

}  // namespace

FaultServer::FaultServer(const SessionPlan& plan)
    : plan_(plan), random_(plan.seed * 0xD1B54A32D192ED03ull + 7) {}

FaultServer::~FaultServer() {
  Stop();
}

bool FaultServer::Start() {
  server_ = std::make_unique<httplib::Server>();
  server_->new_task_queue = [] { return new httplib::ThreadPool(4); };
  server_->set_keep_alive_max_count(1);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    Answer(request, response);
  };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  server_->Put(".*", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  httplib::Server* raw = server_.get();
  thread_ = std::thread([raw] { raw->listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!raw->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return raw->is_running();
}

void FaultServer::Stop() {
  if (!server_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

std::string FaultServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void FaultServer::SetFaulty(bool faulty) {
  std::lock_guard lock(mutex_);
  faulty_ = faulty;
  stormLeft_ = 0;
}

void FaultServer::LogTo(const std::string& file) {
  std::lock_guard lock(mutex_);
  logFile_ = file;
}

void FaultServer::Record(const httplib::Request& request, std::optional<FaultKind> fault,
                         int status) {
  std::lock_guard lock(mutex_);
  if (logFile_.empty()) return;
  std::ofstream(logFile_, std::ios::app)
      << request.method << " " << request.path << " " << (fault ? FaultName(*fault) : "-") << " "
      << status << "\n";
}

FaultCounts FaultServer::Counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

std::optional<FaultKind> FaultServer::Pick() {
  std::lock_guard lock(mutex_);
  if (!faulty_) return std::nullopt;
  if (stormLeft_ > 0) {
    --stormLeft_;
    return FaultKind::Unauthorized;
  }
  if (!std::bernoulli_distribution(plan_.faultRate)(random_)) return std::nullopt;
  std::vector<FaultKind> kinds;
  for (int i = 0; i < kFaultKinds; ++i) {
    const auto kind = static_cast<FaultKind>(i);
    if (plan_.kinds[i] && !(kind == FaultKind::Timeout && timedOut_)) kinds.push_back(kind);
  }
  if (kinds.empty()) return std::nullopt;
  const FaultKind kind =
      kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(random_)];
  ++counts_[static_cast<int>(kind)];
  if (kind == FaultKind::Timeout) timedOut_ = true;
  if (kind == FaultKind::Unauthorized)
    stormLeft_ = std::uniform_int_distribution<int>(2, 7)(random_);
  return kind;
}

void FaultServer::Hold(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, time, [this] { return stopping_; });
}

void FaultServer::Answer(const httplib::Request& request, httplib::Response& response) {
  if (request.path == "/probe") {
    response.status = 204;
    return;
  }
  {
    std::lock_guard lock(mutex_);
    ++busy_;
  }
  std::optional<FaultKind> fault;
  AnswerWithFault(request, response, fault);
  {
    std::lock_guard lock(mutex_);
    --busy_;
  }
  wake_.notify_all();
  Record(request, fault, response.status);
}

void FaultServer::WaitIdle() {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::seconds(30), [this] { return busy_ == 0 || stopping_; });
}

void FaultServer::AnswerWithFault(const httplib::Request& request, httplib::Response& response,
                                  std::optional<FaultKind>& fault) {
  const auto apply = [&] {
    const test_support::PublisherAnswer answer = api_.Handle(
        request.method, request.path, request.get_header_value("Authorization"), request.body);
    response.status = answer.status;
    return answer;
  };
  fault = Pick();
  if (!fault) {
    const auto answer = apply();
    response.set_content(answer.body, answer.contentType);
    return;
  }
  std::uint64_t detail;
  {
    std::lock_guard lock(mutex_);
    detail = random_();
  }
  switch (*fault) {
    case FaultKind::Unauthorized:
      response.status = 401;
      response.set_content(Envelope(401, "UNAUTHORIZED", "Invalid token."), "application/json");
      return;
    case FaultKind::ServerError:
      response.status = 500;
      response.set_content(Envelope(500, "INTERNAL_ERROR", "Internal error."), "application/json");
      return;
    case FaultKind::Timeout: {
      // Applies nothing: the next launch need not wait for it.
      {
        std::lock_guard lock(mutex_);
        --busy_;
      }
      wake_.notify_all();
      Hold(kTimeoutHold);
      {
        std::lock_guard lock(mutex_);
        ++busy_;
      }
      response.status = 504;
      response.set_content(Envelope(504, "TIMEOUT", "Gateway time-out."), "application/json");
      return;
    }
    case FaultKind::NotJson:
      response.status = detail % 2 ? 200 : 502;
      response.set_content(
          "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>",
          "text/html");
      return;
    case FaultKind::Truncated: {
      const auto answer = apply();
      const std::size_t cut = answer.body.empty() ? 0 : (detail >> 8) % answer.body.size();
      if (detail % 2) {
        // A short body whose length says so: the text itself is cut.
        response.set_content(answer.body.substr(0, cut), answer.contentType);
      } else {
        // The promised length is not delivered: the connection ends part-way.
        const std::string part = answer.body.substr(0, cut);
        response.set_content_provider(
            answer.body.size(), answer.contentType,
            [part](std::size_t offset, std::size_t, httplib::DataSink& sink) {
              if (offset == 0 && !part.empty()) sink.write(part.data(), part.size());
              return false;
            });
      }
      return;
    }
    case FaultKind::Slow: {
      Hold(std::chrono::milliseconds(100 + detail % 2400));
      const auto answer = apply();
      response.set_content(answer.body, answer.contentType);
      return;
    }
    case FaultKind::Dropped: {
      // Half of the drops happen after the server applied the request.
      std::size_t length = 64;
      if (detail % 2) length = std::max<std::size_t>(1, apply().body.size());
      response.status = 200;
      response.set_content_provider(
          length, "application/json",
          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
  }
}

}  // namespace chaos
