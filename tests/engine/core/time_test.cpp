/*
 * Checks delays, fixed steps and wall time against the fixture's clock, which Step and RunFor move
 * forward, so seconds pass without real waiting. Scaled time follows the time scale, while
 * unscaled and real time ignore it.
 */
#include "engine/core/time.h"

#include "engine/async/scheduler.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;

namespace {

class TimeTest : public CoreTest {};

Task<void> WaitThenSet(double seconds, TimeKind kind, bool& flag) {
  co_await Delay(seconds, kind);
  flag = true;
}

TEST_F(TimeTest, ScaledDelayStopsAtTimeScaleZeroWhileUnscaledAndRealOnesElapse) {
  bool scaled = false, unscaled = false, real = false;
  auto a = WaitThenSet(1, TimeKind::Scaled, scaled);
  auto b = WaitThenSet(1, TimeKind::Unscaled, unscaled);
  auto c = WaitThenSet(1, TimeKind::Real, real);
  // Set after the delays have begun, so a wait already under way must halt too.
  Time::SetTimeScale(0);
  RunFor(2);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
  EXPECT_TRUE(real);
  EXPECT_EQ(Time::GetTime(), 0);
  Time::SetTimeScale(1);
  // The scaled wait still needs its full second; the extra 0.05 s is a margin for frame rounding.
  RunFor(1.05);
  EXPECT_TRUE(scaled);
}

TEST_F(TimeTest, FixedStepsFollowScaledTimeWithAPerFrameCap) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  RunFor(1, 0.01);
  // A fixed step is due every 0.02 s, so one second holds 50, one in every second frame.
  EXPECT_EQ(c->fixed, 50);
  // Ten seconds would owe 500 fixed steps.
  Step(10);  // a long stall runs at most the cap
  EXPECT_EQ(c->fixed, 50 + Runtime::kMaxFixedStepsPerFrame);
}

TEST_F(TimeTest, WallTimeAndLocalOffsetComeFromTheClock) {
  clock.SetLocalOffsetSeconds(7 * 3600);
  auto utc = Time::UtcNow();
  EXPECT_EQ(Time::LocalNow() - utc, std::chrono::hours(7));
  Step(1.5);
  EXPECT_EQ(Time::UtcNow() - utc, std::chrono::milliseconds(1500));
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.5);
}

}  // namespace
