/*
 * Advances the scaled, unscaled and fixed time bases, which are static and so shared by the whole
 * process; real and wall time are read from the clock on each call.
 */
#include "engine/core/time.h"

#include <stdexcept>

namespace engine {

namespace {
SystemClock& DefaultClock() {
  static SystemClock clock;
  return clock;
}
}  // namespace

void Time::SetClock(Clock* clock) {
  clock_ = clock;
}

Clock& Time::GetClock() {
  return clock_ ? *clock_ : DefaultClock();
}

double Time::RealtimeSinceStartup() {
  return GetClock().RealSeconds();
}

WallTime Time::UtcNow() {
  return GetClock().UtcNow();
}

WallTime Time::LocalNow() {
  return GetClock().UtcNow() + std::chrono::seconds(GetClock().LocalOffsetSeconds());
}

void Time::BeginFrame(double unscaledDelta) {
  if (unscaledDelta < 0) unscaledDelta = 0;
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  // At scale 0.5, a 0.04 s frame adds 0.04 to unscaled time but 0.02 to scaled time.
  deltaTime_ = unscaledDelta * timeScale_;
  time_ += deltaTime_;
}

void Time::BeginFixedStep() {
  inFixedStep_ = true;
  fixedTime_ += fixedDeltaTime_;
}

void Time::EndFixedStep() {
  inFixedStep_ = false;
}

// An installed clock stays in place.
void Time::Reset() {
  frameCount_ = 0;
  time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = 0;
  fixedDeltaTime_ = 0.02;
  fixedTime_ = 0;
  timeScale_ = 1;
  inFixedStep_ = false;
}

}  // namespace engine
