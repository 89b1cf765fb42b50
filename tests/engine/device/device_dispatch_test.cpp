/*
 * Posts callbacks to DeviceDispatch and steps a TestDriver frame by frame to pin down when they
 * run: not inside the call but on a later frame, ahead of the components' Update. The callbacks
 * leave their traces in locals captured by reference, which the tests compare after the steps. The
 * queue is reached through static calls, so the frames of the driver that is alive run it, and a
 * new driver must find it empty.
 */
#include "engine/device/device_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::DeviceDispatch;
using engine::DeviceTime;
using test_support::TestDriver;

// Records in which phase of the frame it saw the dispatched callbacks' effects.
class PhaseProbe : public engine::Component {
 public:
  std::vector<std::string>* seen = nullptr;
  int* flag = nullptr;
  void Update() override {
    if (*flag) seen->push_back("update saw " + std::to_string(*flag));
  }
};

TEST(DeviceDispatch, RunsOnTheNextFrameBeforeTheComponentSteps) {
  TestDriver driver;
  std::vector<std::string> seen;
  int flag = 0;
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<PhaseProbe>();
  probe->seen = &seen;
  probe->flag = &flag;
  // The probe gets one frame with the flag still 0, in which it records nothing, so whatever is
  // seen later comes from the post.
  driver.Step();

  DeviceDispatch::Post([&] {
    flag = 1;
    seen.push_back("callback at frame " + std::to_string(engine::Time::FrameCount()));
  });
  EXPECT_TRUE(seen.empty()) << "a post never runs inside the call";
  const long long next = engine::Time::FrameCount() + 1;
  driver.Step();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "callback at frame " + std::to_string(next));
  EXPECT_EQ(seen[1], "update saw 1") << "the same frame's Update sees the callback's effect";
}

TEST(DeviceDispatch, DelaysCountTheirOwnTimeBase) {
  TestDriver driver;
  driver.Step();
  std::vector<std::string> order;
  DeviceDispatch::PostAfter(1.0, DeviceTime::Real, [&] { order.push_back("real 1"); });
  DeviceDispatch::PostAfter(0.5, DeviceTime::Unscaled, [&] { order.push_back("unscaled 0.5"); });
  DeviceDispatch::PostAfter(0.5, DeviceTime::Real, [&] { order.push_back("real 0.5"); });
  engine::Time::SetTimeScale(0);  // a paused game: neither base stops
  driver.RunFor(0.45);
  EXPECT_TRUE(order.empty());
  // 0.55 s have now passed, so both half-second posts are due, while the one-second post, though
  // queued first, waits until the last run brings the total to 1.05 s.
  driver.RunFor(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"unscaled 0.5", "real 0.5"})) << "posting order";
  driver.RunFor(0.5);
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(DeviceDispatch::PendingCount(), 0u);
  engine::Time::SetTimeScale(1);
}

TEST(DeviceDispatch, ChainedPostsWaitAFrameAndCancelledOnesNeverRun) {
  TestDriver driver;
  int runs = 0;
  long long chainedAt = -1;
  DeviceDispatch::Post([&] {
    ++runs;
    DeviceDispatch::Post([&] { chainedAt = engine::Time::FrameCount(); });
  });
  // Adding 100 makes a cancelled callback that still ran show up as 101 instead of 1.
  const auto dropped = DeviceDispatch::Post([&] { runs += 100; });
  EXPECT_TRUE(DeviceDispatch::Cancel(dropped));
  EXPECT_FALSE(DeviceDispatch::Cancel(dropped));
  driver.Step();
  const long long first = engine::Time::FrameCount();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(chainedAt, -1);
  driver.Step();
  EXPECT_EQ(chainedAt, first + 1);
}

TEST(DeviceDispatch, AnErrorIsLoggedAndADestroyedOwnersCallbackIsDropped) {
  TestDriver driver;
  auto* owner = engine::GameObject::Create("Owner");
  bool ownerRan = false, afterRan = false;
  DeviceDispatch::Post([] { throw std::runtime_error("stand-in broke"); });
  DeviceDispatch::Post([&] { ownerRan = true; }, owner);
  DeviceDispatch::Post([&] { afterRan = true; });
  // The owner's callback comes due before that frame's end, so a destroy that is still pending
  // must already be enough to drop it.
  engine::Destroy(owner);  // pending until the frame's end
  driver.Step();
  EXPECT_TRUE(driver.Log().HasContaining("stand-in broke"));
  EXPECT_TRUE(afterRan) << "one failing callback does not stop the others";
  EXPECT_FALSE(ownerRan);
}

TEST(DeviceDispatch, ANewHostStartsWithNothingPending) {
  bool ran = false;
  {
    TestDriver driver;
    DeviceDispatch::PostAfter(10, DeviceTime::Real, [&] { ran = true; });
  }
  TestDriver next;
  EXPECT_EQ(DeviceDispatch::PendingCount(), 0u);
  // Eleven seconds go past the ten-second delay, so a callback carried over from the first driver
  // would have run by now.
  next.RunFor(11);
  EXPECT_FALSE(ran);
}

}  // namespace
