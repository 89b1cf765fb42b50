#pragma once
// A developer component for a test scene: one button logs in and reports the outcome as the
// analytics event "Login" with the 32-bit parameter "Login Success" or "Login Fail" = 1. A
// login that gives no result at all counts as a failed one.
#include "engine/async/task.h"
#include "engine/core/object.h"

class AnalyticsTest : public engine::Component {
 public:
  // Starts the flow (not awaited); it ends with the component.
  void SendEvent();

 private:
  engine::Task<void> SendEventAsync();
};
