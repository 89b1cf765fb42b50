#pragma once
// What a tween changes: each driver reads its start value when the tween starts and writes
// the value for an eased fraction. Internal to the tween module; the tween checks that its
// target lives before calling a driver.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/punch_curve.h"

namespace engine {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Start() = 0;
  // `eased` may overshoot [0, 1]; `atEnd` asks for the exact end value.
  virtual void Apply(float eased, bool atEnd) = 0;
};

std::unique_ptr<TweenDriver> MakeScaleDriver(GameObject* target, Vec2 endScale);
std::unique_ptr<TweenDriver> MakePunchScaleDriver(GameObject* target, PunchCurve curve);
std::unique_ptr<TweenDriver> MakeFloatDriver(std::function<float()> getter,
                                             std::function<void(float)> setter, float endValue);
std::unique_ptr<TweenDriver> MakeValueDriver(float from, float to,
                                             std::function<void(float)> onUpdate);

}  // namespace engine
