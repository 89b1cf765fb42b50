#pragma once
// The analytics wrapper every caller logs events through (one instance, Instance(), which
// the services facade hands out). The one-parameter and no-parameter events are sent at once while
// the analytics bootstrap is ready and kept for its replay otherwise; the parameter-array event and
// the ad-revenue event are always sent at once. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/device/analytics_service.h"

namespace Orvia::SDK::Ads::Analytics {

class OrviaAnalytics {
 public:
  static OrviaAnalytics& Instance();

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName,
                std::int64_t parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
  void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters);

  // "ad_revenue" with "value" = revenue / 1,000,000 (the ad network pays in millionths of
  // the currency unit), "currency", "ad_platform" "AdMob" and "ad_type".
  void LogEventAdRevenue(double revenue, const std::string& currency, const std::string& ad_type);
};

}  // namespace Orvia::SDK::Ads::Analytics
