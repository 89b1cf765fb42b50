/*
 * Turns each logged event into one JSON line appended to the log file and one entry in a bounded
 * in-memory list. The LogEvent overloads differ only in how they build the parameter list; all of
 * them end in Record, which does both writes. Dependency checks take their answer from a scripted
 * queue and deliver it through DeviceDispatch, so a caller never gets it inside its own call. The
 * script, the counters and the kept events share one process-wide state, which Reset replaces as a
 * whole.
 */
#include "engine/device/analytics_service.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device_dispatch.h"
#include "engine/storage/data_folder.h"

namespace engine {

namespace {

struct ServiceState {
  std::deque<DependencyStatus> scripted;
  bool missingApp = false;
  int checks = 0;
  std::vector<AnalyticsService::SentEvent> sent;
  // Limits the warning to one until Reset, so that an unwritable folder does not produce a log
  // line for every event.
  bool writeFailureLogged = false;
};

ServiceState& State() {
  static ServiceState state;
  return state;
}

// Formats the engine clock's UTC time in whole seconds; gmtime_r fills a local struct instead of
// the shared buffer that gmtime uses.
std::string UtcStamp() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(Time::UtcNow());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Visiting the variant keeps the native JSON type: an int of 1 is written as 1 and the text "1" as
// a quoted string.
nlohmann::ordered_json ValueJson(const AnalyticsParameter::Value& value) {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

void Record(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  // The ordered JSON type keeps insertion order, so each line reads time, name, parameters instead
  // of being sorted by key.
  nlohmann::ordered_json line = {{"time", UtcStamp()}, {"name", name}};
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& parameter : parameters) {
    list.push_back({{"name", parameter.name},
                    {"type", TypeName(parameter.value)},
                    {"value", ValueJson(parameter.value)}});
  }
  line["parameters"] = std::move(list);

  ServiceState& state = State();
  std::ofstream out(DataFolder::Path() / AnalyticsService::kLogFile, std::ios::app);
  // The replace handler substitutes invalid UTF-8 in names and texts; with the default strict
  // handler dump would throw. The file is opened for each event in append mode, so earlier lines
  // stay.
  if (out)
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  if (!out && !state.writeFailureLogged) {
    state.writeFailureLogged = true;
    Log::Warning(std::string("Analytics stand-in: cannot write ") + AnalyticsService::kLogFile);
  }
  // Making room before the push keeps the list at kKeptEvents at most: with 4096 kept, the oldest
  // goes and the new event becomes the 4096th. This happens even when the file could not be
  // written.
  if (state.sent.size() >= AnalyticsService::kKeptEvents) state.sent.erase(state.sent.begin());
  state.sent.push_back({name, std::move(parameters)});
}

}  // namespace

const char* TypeName(const AnalyticsParameter::Value& value) {
  // The cases follow the order of the alternatives in AnalyticsParameter::Value, so reordering
  // that variant means changing these numbers as well.
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "long";
    case 2:
      return "double";
    default:
      return "string";
  }
}

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  ServiceState& state = State();
  ++state.checks;
  // The status is fixed now, not at delivery: scripting new answers after this call does not
  // change the one already posted. Each check uses up one scripted answer, even when `done` is
  // empty.
  DependencyStatus status = DependencyStatus::Available;
  if (!state.scripted.empty()) {
    status = state.scripted.front();
    state.scripted.pop_front();
  }
  DeviceDispatch::Post([done = std::move(done), status] {
    if (done) done(status);
  });
}

std::shared_ptr<AnalyticsApp> AnalyticsService::DefaultInstance() {
  // Looked up on every call, so the handle can be withheld and given back; callers receive the
  // same shared object each time it is available.
  if (State().missingApp) return nullptr;
  static const auto app = std::make_shared<AnalyticsApp>();
  return app;
}

void AnalyticsService::LogEvent(const std::string& name) {
  Record(name, {});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
  Record(name, {AnalyticsParameter(parameterName, parameterValue)});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                double parameterValue) {
  Record(name, {AnalyticsParameter(parameterName, parameterValue)});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                std::int64_t parameterValue) {
  Record(name, {AnalyticsParameter(parameterName, parameterValue)});
}

// The separate int overload keeps the recorded type "int"; a std::int64_t argument is recorded as
// "long".
void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                int parameterValue) {
  Record(name, {AnalyticsParameter(parameterName, parameterValue)});
}

void AnalyticsService::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
  Record(name, parameters);
}

// Replaces the answers still waiting instead of adding to them; an empty list returns to Available
// at once.
void AnalyticsService::ScriptDependencyStatuses(std::vector<DependencyStatus> statuses) {
  State().scripted.assign(statuses.begin(), statuses.end());
}

void AnalyticsService::SetDefaultInstanceMissing(bool missing) {
  State().missingApp = missing;
}

// Refers to the live list: later events and Reset change what the caller sees, so copy it to
// compare before and after.
const std::vector<AnalyticsService::SentEvent>& AnalyticsService::Sent() {
  return State().sent;
}

int AnalyticsService::DependencyCheckCount() {
  return State().checks;
}

// Also clears the script, the check count and the warning latch. Answers already posted to
// DeviceDispatch are still delivered.
void AnalyticsService::Reset() {
  State() = ServiceState{};
}

}  // namespace engine
