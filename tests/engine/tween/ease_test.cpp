// Eases and the punch path: exact ends, and the shape between them.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/punch_curve.h"

using engine::Ease;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutElastic); ++e) {
    auto ease = static_cast<Ease>(e);
    EXPECT_EQ(engine::EvaluateEase(ease, 0), 0.0f) << e;
    EXPECT_EQ(engine::EvaluateEase(ease, 1), 1.0f) << e;
    EXPECT_EQ(engine::EvaluateEase(ease, 1.5f), 1.0f) << e;
    EXPECT_EQ(engine::EvaluateEase(ease, -1), 0.0f) << e;
    // Continuous near both ends (no jump onto the exact end values).
    EXPECT_NEAR(engine::EvaluateEase(ease, 1e-4f), 0.0f, 0.01f) << e;
    EXPECT_NEAR(engine::EvaluateEase(ease, 1 - 1e-4f), 1.0f, 0.01f) << e;
  }
}

TEST(EaseTest, ElasticCurvesOvershootAndQuadHalvesMeet) {
  float maxOut = 0, minInOut = 0, maxInOut = 0;
  for (int i = 1; i < 1000; ++i) {
    float t = i / 1000.0f;
    maxOut = std::max(maxOut, engine::EvaluateEase(Ease::OutElastic, t));
    minInOut = std::min(minInOut, engine::EvaluateEase(Ease::InOutElastic, t));
    maxInOut = std::max(maxInOut, engine::EvaluateEase(Ease::InOutElastic, t));
  }
  EXPECT_GT(maxOut, 1.3f);
  EXPECT_LT(minInOut, -0.05f);
  EXPECT_GT(maxInOut, 1.05f);
  EXPECT_NEAR(engine::EvaluateEase(Ease::InOutElastic, 0.5f), 0.5f, 1e-5);
  EXPECT_NEAR(engine::EvaluateEase(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(engine::EvaluateEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

TEST(PunchCurveTest, SwingsOutThenBackAndEndsAtZero) {
  engine::PunchCurve punch({0.6f, 0.6f}, 1.5f, 4, 1);  // 6 swings
  EXPECT_EQ(punch.Swings(), 6);
  EXPECT_EQ(punch.Evaluate(0), engine::Vec2());
  EXPECT_EQ(punch.Evaluate(1), engine::Vec2());
  EXPECT_NEAR(punch.Evaluate(1 / 6.0f).x, 0.6f, 1e-5);  // full punch first
  EXPECT_LT(punch.Evaluate(2 / 6.0f).x, -0.4f);         // then back past the start
  EXPECT_NEAR(punch.Evaluate(1 - 1e-6f).x, 0, 1e-4);    // and home continuously

  engine::PunchCurve stiff({0.1f, 0.1f}, 1, 4, 0);  // elasticity 0: never below the start
  for (int i = 0; i <= 100; ++i) EXPECT_GE(stiff.Evaluate(i / 100.0f).x, 0) << i;

  engine::PunchCurve shortOne({1, 1}, 0.1f, 10, 1);  // one vibrato: still out and back
  EXPECT_EQ(shortOne.Swings(), 2);
}
