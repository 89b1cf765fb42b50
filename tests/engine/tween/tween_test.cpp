// Tweens on the runtime's update step: exact ends, kill, time bases, delay, loops, weak targets.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "tests/engine/core/core_fixture.h"

using engine::Ease;
using engine::Tweens;
using engine::Vec2;

class TweenTest : public CoreTest {
 protected:
  TweenTest() { Tweens::Install(*runtime); }
  engine::GameObject* Target(Vec2 scale = {1, 1}) {
    auto* go = engine::GameObject::Create("Target");
    go->GetTransform().localScale = scale;
    return go;
  }
  Vec2& ScaleOf(engine::GameObject* go) { return go->GetTransform().localScale; }
};

struct ScaleCase {
  const char* name;
  bool punch;
  Vec2 start;
  Vec2 value;  // the punch, or the end scale
  float duration;
  int vibrato;
  float elasticity;
  Ease ease;
  double frame;
};

class ScaleEndTest : public TweenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleEndTest, EndsExactlyWhereItShould) {
  const ScaleCase& c = GetParam();
  auto* go = Target(c.start);
  int completed = 0;
  engine::Tween t = c.punch ? Tweens::PunchScale(go, c.value, c.duration, c.vibrato, c.elasticity)
                            : Tweens::ScaleTo(go, c.value, c.duration).SetEase(c.ease);
  t.OnComplete([&] { ++completed; });
  float furthest = 0;
  while (t.IsActive()) {
    Step(c.frame);
    furthest = std::max(furthest, std::fabs(ScaleOf(go).x - c.start.x));
    ASSERT_LT(clock.RealSeconds(), c.duration + 1) << "never ended";
  }
  Vec2 expected = c.punch ? c.start : c.value;
  EXPECT_EQ(ScaleOf(go), expected);  // exactly, not nearly
  EXPECT_EQ(completed, 1);
  EXPECT_GT(furthest, 0.05f);  // it did move on the way
  RunFor(0.5, c.frame);
  EXPECT_EQ(ScaleOf(go), expected);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tweens, ScaleEndTest,
    ::testing::Values(
        ScaleCase{"RewardPunch", true, {1, 1}, {0.6f, 0.6f}, 1.5f, 4, 1, Ease::OutQuad, 1.0 / 60},
        ScaleCase{"ButtonPunchOddScale",
                  true,
                  {1.3f, 0.7f},
                  {0.1f, 0.1f},
                  1,
                  4,
                  0.2f,
                  Ease::OutQuad,
                  1.0 / 30},
        ScaleCase{
            "CountdownPunch", true, {1, 1}, {0.6f, 0.6f}, 0.108f, 10, 1, Ease::OutQuad, 0.013},
        ScaleCase{"PopInOutElastic", false, {0, 0}, {1, 1}, 1, 0, 0, Ease::OutElastic, 1.0 / 60},
        ScaleCase{"PopOutInOutElastic", false, {1, 1}, {0, 0}, 1, 0, 0, Ease::InOutElastic, 0.017},
        ScaleCase{"ScaleOddFrames",
                  false,
                  {0.3f, 0.3f},
                  {1.7f, 0.9f},
                  0.7f,
                  0,
                  0,
                  Ease::InOutElastic,
                  0.031}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KilledTweenStopsWhereItIsWithoutCompleting) {
  auto* go = Target({0, 0});
  int completed = 0;
  Tweens::ScaleTo(go, {1, 1}, 1).OnComplete([&] { ++completed; });
  RunFor(0.3);
  EXPECT_EQ(Tweens::Kill(go), 1);
  Vec2 at = ScaleOf(go);
  EXPECT_GT(at.x, 0);
  RunFor(1);
  EXPECT_EQ(ScaleOf(go), at);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(Tweens::IsTweening(go));

  // Killing with completion jumps to the end and calls back once.
  auto handle = Tweens::ScaleTo(go, {2, 2}, 1).OnComplete([&] { ++completed; });
  Step();
  handle.Kill(true);
  EXPECT_EQ(ScaleOf(go), Vec2(2, 2));
  EXPECT_EQ(completed, 1);
  handle.Kill(true);  // an ended handle does nothing
  handle.SetDelay(1).SetLoops(3);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZeroAndScaledDoesNot) {
  auto* go = Target();
  float scaled = -1, unscaled = -1;
  Tweens::Value(go, 0, 1, 1, [&](float v) { scaled = v; });
  Tweens::Value(go, 0, 1, 1, [&](float v) { unscaled = v; }).SetUpdate(true);
  engine::Time::SetTimeScale(0);
  RunFor(1.1);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_LE(scaled, 0.0f);  // never advanced (at most set to its start)
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  engine::Time::SetTimeScale(1);
  RunFor(1.1);
  EXPECT_EQ(scaled, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Stepped by hand, so each step's time is exact: a step that crosses loop ends carries the
// rest of its time into the next loop.
TEST_F(TweenTest, DelayThenLoopsHandLeftoverTimeOn) {
  std::vector<float> seen;
  int completed = 0;
  Tweens::Value(nullptr, 0, 1, 1, [&](float v) { seen.push_back(v); })
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .SetLoops(3)
      .OnComplete([&] { ++completed; });

  Tweens::Step(0.25, 0.25);
  EXPECT_TRUE(seen.empty());  // still in the delay
  Tweens::Step(0.5, 0.5);     // 0.25 s of delay left, then 0.25 s into the first loop
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen.back(), 0.25f, 1e-6);
  seen.clear();
  Tweens::Step(2.0, 2.0);  // ends the first and second loops, 0.25 s into the third
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), 1.0f);
  EXPECT_NEAR(seen.back(), 0.25f, 1e-6);
  EXPECT_EQ(completed, 0);
  Tweens::Step(5.0, 5.0);  // the rest of the third loop; no more loops after it
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
  float alpha = 0;
  auto* go = Target();
  Tweens::Alpha(
      go, [&] { return alpha; }, [&](float a) { alpha = a; }, 1, 1)
      .SetDelay(1)
      .SetEase(Ease::Linear);
  Tweens::Step(0.5, 0.5);
  alpha = 0.5f;  // changed while the tween waits
  Tweens::Step(0.5, 0.5);
  Tweens::Step(0.5, 0.5);
  EXPECT_NEAR(alpha, 0.75f, 1e-6);
}

TEST_F(TweenTest, EndlessPunchLoopRestartsFromTheStartScale) {
  auto* go = Target({1.2f, 1.2f});
  int completed = 0;
  auto t = Tweens::PunchScale(go, {0.1f, 0.1f}, 1, 4, 0.2f)
               .SetDelay(2)
               .SetUpdate(true)
               .SetLoops(-1)
               .OnComplete([&] { ++completed; });
  Tweens::Step(0, 2.0);  // the delay, on unscaled time
  EXPECT_EQ(ScaleOf(go), Vec2(1.2f, 1.2f));
  Tweens::Step(0, 0.3);
  EXPECT_NE(ScaleOf(go), Vec2(1.2f, 1.2f));
  Tweens::Step(0, 0.7);  // exactly at the loop's end: back at the start, the next loop begins
  EXPECT_EQ(ScaleOf(go), Vec2(1.2f, 1.2f));
  engine::Time::SetTimeScale(0);
  RunFor(20);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completed, 0);
  t.Kill();
  EXPECT_FALSE(Tweens::IsTweening(go));
}

class Fader : public engine::Component {
 public:
  float alpha = 1;
  int writes = 0;
};

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  auto* go = Target();
  auto* fader = go->AddComponent<Fader>();
  int completed = 0;
  // The setter holds a plain pointer: it must never run once its target is gone.
  Tweens::Alpha(
      fader, [fader] { return fader->alpha; },
      [fader](float a) {
        fader->alpha = a;
        ++fader->writes;
      },
      0, 1)
      .OnComplete([&] { ++completed; });
  Tweens::PunchScale(go, {1, 1}, 1).OnComplete([&] { ++completed; });
  RunFor(0.2);
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  engine::Destroy(go);
  RunFor(1.5);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstStep) {
  float v = 0;
  int completed = 0;
  Tweens::Value(nullptr, 3, 7, 0, [&](float x) { v = x; }).OnComplete([&] { ++completed; });
  EXPECT_EQ(v, 0);  // nothing before the first step
  Step();
  EXPECT_EQ(v, 7);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CallbacksMayKillAndThrowingSettersEndOnlyTheirTween) {
  auto* go = Target();
  float kept = 0;
  Tweens::Value(nullptr, 0, 1, 1, [](float) { throw std::runtime_error("setter failed"); });
  Tweens::Value(go, 0, 1, 1, [&](float x) { kept = x; });
  Tweens::Value(nullptr, 0, 1, 0.1f, [](float) {}).OnComplete([go] { Tweens::Kill(go); });
  Tweens::Value(nullptr, 0, 1, 1, [](float) { Tweens::KillAll(); }).SetDelay(5);
  Step();
  EXPECT_GT(kept, 0);
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& l) {
    return l.find("setter failed") != std::string::npos;
  }));
  EXPECT_EQ(Tweens::ActiveCount(), 3);
  RunFor(0.2);  // the short tween completes and kills the tween of go
  EXPECT_FALSE(Tweens::IsTweening(go));
  RunFor(5);  // the last one kills everything, itself included, from its own setter
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, MissingTargetsOrCallbacksAreRefusedWithAnError) {
  EXPECT_FALSE(Tweens::PunchScale(nullptr, {1, 1}, 1).IsActive());
  EXPECT_FALSE(Tweens::ScaleTo(nullptr, {1, 1}, 1).IsActive());
  EXPECT_FALSE(Tweens::To(
                   nullptr, nullptr, [](float) {}, 1, 1)
                   .IsActive());
  EXPECT_FALSE(Tweens::Value(nullptr, 0, 1, 1, nullptr).IsActive());
  EXPECT_EQ(logged.size(), 4u);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}
