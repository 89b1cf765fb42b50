/*
 * Collects log entries through a sink and answers each question by scanning the stored lines. The
 * sink holds this object's address, so the destructor has to remove it.
 */
#include "tests/support/driver/log_capture.h"

#include <cstdlib>

namespace test_support {

LogCapture::LogCapture() {
  handle_ = engine::Log::AddSink([this](const engine::LogEntry& e) { lines_.push_back(e); });
  // DIGGER_TEST_LOG=1 keeps the console copy for debugging a test.
  const char* keep = std::getenv("DIGGER_TEST_LOG");
  // Read once, at construction; unset, empty or not starting with 1 means a silent console.
  engine::Log::SetConsoleEnabled(keep && *keep == '1');
}

LogCapture::~LogCapture() {
  engine::Log::RemoveSink(handle_);
  // Turned on whatever its state was before the capture.
  engine::Log::SetConsoleEnabled(true);
}

int LogCapture::Count(const std::string& text) const {
  int n = 0;
  for (auto& l : lines_) n += l.text == text;
  return n;
}

int LogCapture::Count(engine::LogLevel level, const std::string& text) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level && l.text == text;
  return n;
}

int LogCapture::CountContaining(const std::string& part) const {
  int n = 0;
  // An empty part is found in every line, so it counts them all.
  for (auto& l : lines_) n += l.text.find(part) != std::string::npos;
  return n;
}

int LogCapture::CountLevel(engine::LogLevel level) const {
  int n = 0;
  for (auto& l : lines_) n += l.level == level;
  return n;
}

std::string LogCapture::Dump() const {
  std::string out;
  for (auto& l : lines_) out += std::string("[") + engine::ToString(l.level) + "] " + l.text + "\n";
  return out;
}

}  // namespace test_support
