#pragma once
// Captures every log line while alive; the console copy is silenced meanwhile.
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test_support {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<engine::LogEntry>& Lines() const { return lines_; }
  // Number of lines equal to `text` (of `level`, when given).
  int Count(const std::string& text) const;
  int Count(engine::LogLevel level, const std::string& text) const;
  // Number of lines containing `part`.
  int CountContaining(const std::string& part) const;
  int CountLevel(engine::LogLevel level) const;
  bool Has(const std::string& text) const { return Count(text) > 0; }
  bool HasContaining(const std::string& part) const { return CountContaining(part) > 0; }
  void Clear() { lines_.clear(); }
  std::string Dump() const;

 private:
  std::vector<engine::LogEntry> lines_;
  int handle_;
};

}  // namespace test_support
