/*
 * Logs in, waits for the answer and sends the outcome to analytics.
 */
#include "game/devtools/analytics_test.h"

#include "services/facade/orvia_support.h"

using Orvia::SDK::Ads::OrviaSupport;

void AnalyticsTest::SendEvent() {
  Own(SendEventAsync()).Forget();
}

engine::Task<void> AnalyticsTest::SendEventAsync() {
  auto login = OrviaSupport::LoginAsync();
  const auto result = co_await login;
  // The result is tested before its field is read, because it can be empty.
  const bool success = result && result->isSuccess;
  OrviaSupport::Analytics().LogEvent("Login", success ? "Login Success" : "Login Fail", 1);
}
