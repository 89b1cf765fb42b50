/*
 * Computes an eased fraction from progress with one closed formula per curve. The end points are
 * answered before the switch, so the formulas only see t strictly between 0 and 1; the InElastic
 * formula, for one, would give about -0.0005 at t = 0. The out curves are the in curves turned
 * around, 1 - f(1 - t), and the in-out curves join two mirrored halves at t = 0.5.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;  // of the in and out elastic curves
constexpr float kElasticInOutPeriod = 0.45f;
}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InBack:
      // The bracket is negative while t is below kBack / (kBack + 1), about 0.63, so the curve
      // first dips under 0: at t = 0.5 it gives 0.25 * (1.3508 - 1.7016), about -0.088.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      // Shifts the second half to run from -1 to 0; both halves give 0.5 where they meet at u = 1.
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic: {
      // A sine whose amplitude grows as 2^(10 (t - 1)), a quarter period before reaching 1.
      float u = t - 1;
      return -std::pow(2.0f, 10 * u) *
             std::sin((u - kElasticPeriod / 4) * 2 * kPi / kElasticPeriod);
    }
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) *
                 std::sin((t - kElasticPeriod / 4) * 2 * kPi / kElasticPeriod) +
             1;
    case Ease::InOutElastic: {
      float u = 2 * t - 1;
      float wave = std::sin((u - kElasticInOutPeriod / 4) * 2 * kPi / kElasticInOutPeriod);
      if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * wave;
      return 0.5f * std::pow(2.0f, -10 * u) * wave + 1;
    }
  }
  // Reached only for a value that is none of the enumerators, which then behaves as Linear.
  return t;
}

}  // namespace engine
