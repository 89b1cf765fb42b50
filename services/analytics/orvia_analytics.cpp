/*
 * Sends events to the engine's analytics service or hands them to the bootstrap's queue. The typed
 * one-parameter overloads share one template that tests readiness at the moment of the call, and
 * the overload without a parameter makes the same test itself. The bootstrap's replay comes back
 * through these overloads, so a kept event is sent only if the bootstrap already counts as ready
 * by then.
 */
#include "services/analytics/orvia_analytics.h"

#include <charconv>

#include "engine/core/log.h"
#include "services/analytics/orvia_fire_base_init.h"

namespace Orvia::SDK::Ads::Analytics {

OrviaAnalytics& OrviaAnalytics::Instance() {
  static OrviaAnalytics analytics;
  return analytics;
}

namespace {

// The type tag must name the variant alternative that T is stored as. The replay chooses its
// getter by the tag, and on a mismatch it sends the event by name alone, without the parameter.
template <class T>
void LogOrKeep(const std::string& name, const std::string& parameterName, T value,
               EventParamType type) {
  if (OrviaFireBaseInit::IsReady()) {
    engine::AnalyticsService::LogEvent(name, parameterName, value);
    return;
  }
  OrviaFireBaseInit::AddNotProcessEvent({name, parameterName, value, type});
}

// The shortest text that reads back as the same number (2.5, 2500000).
std::string NumberText(double value) {
  // The shortest form of a double fits well within 64 characters, so the error code is not looked
  // at. to_chars writes no terminating zero, hence the string built from a pointer range.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

void OrviaAnalytics::LogEvent(const std::string& name) {
  if (OrviaFireBaseInit::IsReady()) {
    engine::AnalyticsService::LogEvent(name);
    return;
  }
  // The None tag makes the replay call this same overload again.
  OrviaFireBaseInit::AddNotProcessEvent(
      {name, std::nullopt, std::monostate{}, EventParamType::None});
}

void OrviaAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
  LogOrKeep(name, parameterName, parameterValue, EventParamType::String);
}

void OrviaAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              double parameterValue) {
  LogOrKeep(name, parameterName, parameterValue, EventParamType::Double);
}

void OrviaAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              std::int64_t parameterValue) {
  LogOrKeep(name, parameterName, parameterValue, EventParamType::Long);
}

void OrviaAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              int parameterValue) {
  LogOrKeep(name, parameterName, parameterValue, EventParamType::Int);
}

void OrviaAnalytics::LogEvent(const std::string& name,
                              const std::vector<engine::AnalyticsParameter>& parameters) {
  engine::AnalyticsService::LogEvent(name, parameters);
}

void OrviaAnalytics::LogEventAdRevenue(double revenue, const std::string& currency,
                                       const std::string& ad_type) {
  // A revenue of 2500000 gives a value of 2.5, and the log line then reads "2500000 === 2.5".
  const double value = revenue / 1000000.0;
  engine::AnalyticsService::LogEvent(
      "ad_revenue",
      {engine::AnalyticsParameter("value", value), engine::AnalyticsParameter("currency", currency),
       engine::AnalyticsParameter("ad_platform", "AdMob"),
       engine::AnalyticsParameter("ad_type", ad_type)});
  engine::Log::Info("Logged ad revenue:" + NumberText(revenue) + " === " + NumberText(value) +
                    " == " + currency + " of " + ad_type);
}

}  // namespace Orvia::SDK::Ads::Analytics
