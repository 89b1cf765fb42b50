/*
 * Keeps the process-wide pacing settings within range and turns them into the one rate the host's
 * loop uses.
 */
#include "engine/host/application.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

void Application::SetTargetFrameRate(int fps) {
  targetFrameRate_ = fps <= 0 ? -1 : std::min(fps, 1000);
}

void Application::SetVSyncCount(int count) {
  vSyncCount_ = std::clamp(count, 0, 4);
}

// Vertical sync wins over the target: 144 Hz with a count of 2 gives 72. An unknown refresh (0)
// counts as 60, so the result is above zero and can be divided by.
double Application::FrameRateCap(double displayRefresh) {
  if (vSyncCount_ > 0) return (displayRefresh > 0 ? displayRefresh : 60.0) / vSyncCount_;
  return targetFrameRate_ > 0 ? targetFrameRate_ : 60.0;
}

void Application::Quit() {
  if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
}

void Application::Reset() {
  targetFrameRate_ = -1;
  vSyncCount_ = 0;
}

}  // namespace engine
