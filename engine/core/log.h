#pragma once
// Diagnostic log. Lines are kept verbatim: colour tags such as "<color=green>…</color>" are
// part of the text. Sinks receive every line; the default sink writes to stderr.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text);
  static void Exception(const std::exception& error);
  // Logs an exception_ptr's message (or "unknown error").
  static void Exception(std::exception_ptr error);
  static void Write(LogLevel level, std::string_view text);

  // Adds a sink; returns a handle for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int handle);
  // The default stderr sink can be silenced (tests keep their output readable).
  static void SetConsoleEnabled(bool enabled);
};

const char* ToString(LogLevel level);

// The message of a caught error ("unknown error" for one that is not a std::exception).
std::string DescribeError(std::exception_ptr error);

// Runs `fn`; an error it raises is logged as an exception and goes no further (one broken
// component or listener must not stop a frame).
template <class F>
void RunLogged(F&& fn) {
  try {
    fn();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

}  // namespace engine
