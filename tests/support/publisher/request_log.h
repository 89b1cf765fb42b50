#pragma once
// The stand-in server's record of every request it received, for test assertions.
// Thread-safe and bounded: the oldest entries go once `capacity` is reached.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

struct RecordedRequest {
  std::uint64_t sequence = 0;  // 1 for the first request the server received
  std::string method;
  std::string path;  // without the query
  // As received, sorted by name; a trailing space of a value is dropped by HTTP parsing.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // "" for GET and HEAD: their bodies are not read
  int status = 0;    // the answer's status; 0 while the request is not answered yet

  // The first header of that name (compared ignoring case), or "" when there is none.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

class RequestLog {
 public:
  explicit RequestLog(std::size_t capacity = 10000);

  // Records an arriving request; returns its sequence number.
  std::uint64_t Add(RecordedRequest request);
  void SetStatus(std::uint64_t sequence, int status);

  std::vector<RecordedRequest> All() const;
  // `route` is "/path" or "METHOD /path".
  std::vector<RecordedRequest> For(std::string_view route) const;
  std::size_t Count(std::string_view route) const;
  // Waits until `count` requests of the route have been answered; false on time-out.
  bool WaitForAnswered(std::string_view route, std::size_t count,
                       std::chrono::milliseconds timeout) const;
  void Clear();

 private:
  std::size_t capacity_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<RecordedRequest> entries_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace test_support
