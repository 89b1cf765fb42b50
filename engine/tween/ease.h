#pragma once
// Easing curves: each maps progress t in [0, 1] to an eased fraction that is exactly 0 at
// t = 0 and exactly 1 at t = 1 (elastic and back curves overshoot in between).
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
};

// `t` is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace engine
