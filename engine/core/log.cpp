/*
 * Sends each log line to stderr, when enabled, and then to the registered sinks in the order they
 * were added. The level methods all go through Write, and the sinks and console switch live in one
 * process-wide state.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
  int handle;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextHandle = 1;
  bool console = true;
};

LogState& State() {
  // Built on first use, so logging also works while other static objects are being initialised.
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Exception:
      return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  // The copy supplies the terminating null that a string_view may lack and fprintf needs.
  LogEntry entry{level, std::string(text)};
  auto& state = State();
  if (state.console) {
    std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.text.c_str());
  }
  // Snapshot: a sink may remove itself while being called.
  auto sinks = state.sinks;
  // A sink removed during this loop still gets the current line. An exception from a sink reaches
  // the caller and skips the remaining sinks.
  for (auto& s : sinks) s.sink(entry);
}

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}
void Log::Exception(std::string_view text) {
  Write(LogLevel::Exception, text);
}
void Log::Exception(const std::exception& error) {
  Write(LogLevel::Exception, error.what());
}

std::string DescribeError(std::exception_ptr error) {
  try {
    // A null pointer throws nothing and falls through to "unknown error".
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

void Log::Exception(std::exception_ptr error) {
  Write(LogLevel::Exception, DescribeError(error));
}

int Log::AddSink(Sink sink) {
  auto& state = State();
  // Handles count up from 1 and are not reused after removal.
  int handle = state.nextHandle++;
  state.sinks.push_back({handle, std::move(sink)});
  return handle;
}

void Log::RemoveSink(int handle) {
  auto& sinks = State().sinks;
  // An unknown handle changes nothing.
  std::erase_if(sinks, [handle](const SinkEntry& s) { return s.handle == handle; });
}

void Log::SetConsoleEnabled(bool enabled) {
  State().console = enabled;
}

}  // namespace engine
