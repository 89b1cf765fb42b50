#pragma once
// A loopback port that refuses every connection: a socket bound to it that never listens.
// While the object lives no other program can take the port, so a launch pointed at it meets
// "connection refused", as a phone without a network does at once.
#include <string>

namespace chaos {

class ClosedPort {
 public:
  ClosedPort();  // check Url() for failure
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  // "http://127.0.0.1:PORT"; empty when no port could be bound.
  const std::string& Url() const { return url_; }

 private:
  int fd_ = -1;
  std::string url_;
};

}  // namespace chaos
