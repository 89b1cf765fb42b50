#pragma once
// Stand-in of the phone's mobile analytics service: the asynchronous dependency check and
// repair, the default application handle, and named events with typed parameters. Every
// event it receives is appended, with its parameters and their types, as one JSON line to
// "analytics.jsonl" in the persistent data folder, so a developer can read what a session
// sent:
//   {"time":"2026-01-01T00:00:05Z","name":"endgame_ads",
//    "parameters":[{"name":"endgame_ads_success","type":"int","value":1}]}
// The control side scripts the dependency check's answers and the missing handle, and keeps
// the events sent since the last Reset for tests. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One typed parameter of an event: a 32-bit or 64-bit integer, a floating-point number or a
// text. Events with a parameter array use the 64-bit, floating-point and text kinds.
struct AnalyticsParameter {
  using Value = std::variant<int, std::int64_t, double, std::string>;
  std::string name;
  Value value;

  AnalyticsParameter(std::string parameterName, std::int64_t number)
      : name(std::move(parameterName)), value(number) {}
  AnalyticsParameter(std::string parameterName, double number)
      : name(std::move(parameterName)), value(number) {}
  AnalyticsParameter(std::string parameterName, std::string text)
      : name(std::move(parameterName)), value(std::move(text)) {}
  AnalyticsParameter(std::string parameterName, const char* text)
      : name(std::move(parameterName)), value(std::string(text)) {}
  AnalyticsParameter(std::string parameterName, int number)
      : name(std::move(parameterName)), value(number) {}
};

// "int", "long", "double" or "string".
const char* TypeName(const AnalyticsParameter::Value& value);

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

// The status's name, e.g. "UnavailableMissing".
const char* ToString(DependencyStatus status);

// The service's default application handle.
struct AnalyticsApp {
  std::string name = "[DEFAULT]";
};

class AnalyticsService {
 public:
  static constexpr const char* kLogFile = "analytics.jsonl";
  // Events kept for the control side; the oldest go first beyond this.
  static constexpr std::size_t kKeptEvents = 4096;

  struct SentEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };

  // Checks (and would repair) what the service needs; `done` receives the status at the next
  // device dispatch.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // The default application handle; null while the control side withholds it.
  static std::shared_ptr<AnalyticsApp> DefaultInstance();

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       const std::string& parameterValue);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       double parameterValue);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       std::int64_t parameterValue);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       int parameterValue);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

  // Control side.
  // The next checks answer these statuses in order; once they are used up, Available.
  static void ScriptDependencyStatuses(std::vector<DependencyStatus> statuses);
  static void SetDefaultInstanceMissing(bool missing);
  // Events sent since the last Reset, oldest first.
  static const std::vector<SentEvent>& Sent();
  static int DependencyCheckCount();
  // Back to a working service with nothing sent; the log file is left as it is.
  static void Reset();
};

}  // namespace engine
