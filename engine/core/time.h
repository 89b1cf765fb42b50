#pragma once
// Frame time bases, all derived from one Clock and advanced by the frame loop.
#include "engine/core/clock.h"

namespace engine {

class Time {
 public:
  // The clock behind every time base; the app and the test driver install one at start-up.
  static void SetClock(Clock* clock);
  static Clock& GetClock();

  static long long FrameCount() { return frameCount_; }
  static double GetTime() { return time_; }  // scaled seconds since start
  // Scaled delta of this frame; the fixed step inside FixedUpdate.
  static double DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static double UnscaledTime() { return unscaledTime_; }
  static double UnscaledDeltaTime() { return unscaledDeltaTime_; }
  static double FixedDeltaTime() { return fixedDeltaTime_; }  // 0.02 by default
  static double FixedTime() { return fixedTime_; }            // scaled time at the fixed step
  static double TimeScale() { return timeScale_; }
  static void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static void SetFixedDeltaTime(double dt) { fixedDeltaTime_ = dt; }
  static double RealtimeSinceStartup();  // monotonic real seconds since the clock's start
  static WallTime UtcNow();
  static WallTime LocalNow();  // UTC plus the clock's local offset
  static bool InFixedStep() { return inFixedStep_; }

  // Frame loop side.
  static void BeginFrame(double unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();

 private:
  static inline Clock* clock_ = nullptr;
  static inline long long frameCount_ = 0;
  static inline double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0;
  static inline double fixedDeltaTime_ = 0.02, fixedTime_ = 0, timeScale_ = 1;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
