/*
 * Accepts connections one at a time on a background thread, stores the raw bytes of each complete
 * request and sends back a fixed answer. The constructor opens the listening socket and then
 * starts Serve, which hands each connection to ServeConnection and closes it afterwards. The
 * thread and the callers of Requests share the stored list under a mutex, while an atomic flag
 * ends both loops.
 */
#include "tests/support/loopback/raw_capture_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace test_support {
namespace {

// Checked while no blank line has arrived; a longer head ends the connection without an answer or
// a stored request.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 1024 * 1024;
constexpr int kPollMs = 20;
// Covers the whole request, not a single read. Connections are served in turn, so a stalled client
// holds up the next one for about this long.
constexpr auto kConnectionLimit = std::chrono::seconds(2);

// The Content-Length of a request head, 0 when absent or unreadable, capped at kMaxBody.
std::size_t ContentLength(std::string_view head) {
  std::string lower(head);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The leading line break keeps a name such as "X-Content-Length" from matching.
  const auto at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  std::size_t value = 0;
  for (std::size_t i = at + 17; i < lower.size(); ++i) {
    const char c = lower[i];
    if (c == ' ' && value == 0) continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<std::size_t>(c - '0');
    // Checking after each digit also keeps the multiplication from overflowing.
    if (value > kMaxBody) return kMaxBody;
  }
  return value;
}

}  // namespace

RawCaptureServer::RawCaptureServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("RawCaptureServer: no socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    throw std::runtime_error("RawCaptureServer: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because Serve reads the listener at once.
  thread_ = std::thread([this] { Serve(); });
}

RawCaptureServer::~RawCaptureServer() {
  stopping_ = true;
  // The thread must end before the listener closes, as it still polls that descriptor.
  thread_.join();
  ::close(listener_);
}

std::string RawCaptureServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> RawCaptureServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void RawCaptureServer::Serve() {
  while (!stopping_) {
    pollfd entry{listener_, POLLIN, 0};
    if (::poll(&entry, 1, kPollMs) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    ServeConnection(connection);
    ::close(connection);
  }
}

void RawCaptureServer::ServeConnection(int socket) {
  std::string data;
  std::size_t wanted = 0;  // head plus body, known once the head is complete
  const auto deadline = std::chrono::steady_clock::now() + kConnectionLimit;
  char buffer[4096];
  while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
    if (wanted == 0) {
      const auto end = data.find("\r\n\r\n");
      if (end != std::string::npos) {
        // For "GET / HTTP/1.1" with no headers, `end` is 14 and `wanted` 18. It is never 0 here,
        // so 0 can mean "head incomplete".
        wanted = end + 4 + ContentLength(std::string_view(data).substr(0, end + 2));
      } else if (data.size() > kMaxHead) {
        return;
      }
    }
    if (wanted != 0 && data.size() >= wanted) break;
    pollfd entry{socket, POLLIN, 0};
    if (::poll(&entry, 1, kPollMs) <= 0) continue;
    const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
    if (got <= 0) return;
    data.append(buffer, static_cast<std::size_t>(got));
  }
  if (wanted == 0 || data.size() < wanted) return;
  data.resize(wanted);
  {
    // Stored before the answer goes out, so a client that has the answer finds its request in
    // Requests().
    std::lock_guard lock(mutex_);
    requests_.push_back(data);
  }
  static constexpr std::string_view kAnswer =
      "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n"
      "Connection: close\r\n\r\nok";
  ::send(socket, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL);
}

}  // namespace test_support
