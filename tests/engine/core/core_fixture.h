/*
 * Gives each test its own Runtime on a manual clock and collects the text of every log entry, so
 * time moves only when a test calls Step or RunFor.
 */
#pragma once
// A runtime on a manual clock, for the engine's own tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    engine::Time::SetClock(&clock);
    sink = engine::Log::AddSink([this](const engine::LogEntry& e) { logged.push_back(e.text); });
    engine::Log::SetConsoleEnabled(false);
    runtime = std::make_unique<engine::Runtime>();
  }
  ~CoreTest() override {
    // The runtime goes first, while its clock and the log sink are still in place.
    runtime.reset();
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    engine::Time::SetClock(nullptr);
  }
  void Step(double dt = 1.0 / 60) {
    clock.Advance(dt);
    runtime->Step(dt);
  }
  void RunFor(double seconds, double dt = 1.0 / 60) {
    // The small margin keeps rounding in the summed steps from adding an extra one.
    double end = clock.RealSeconds() + seconds - 1e-9;
    while (clock.RealSeconds() < end) Step(dt);
  }

  engine::ManualClock clock;
  std::vector<std::string> logged;
  int sink = 0;
  std::unique_ptr<engine::Runtime> runtime;
};
