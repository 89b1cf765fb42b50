/*
 * Turns an eased fraction into a written value: the local scale of an object, or a float given to
 * a callback. The tween code calls Start once, after the delay, and then Apply as time advances,
 * so every loop begins from the same start value. With atEnd set, a driver writes a stored value
 * instead of a computed one. The scale drivers do nothing once their target is gone.
 */
#include "engine/tween/tween_driver.h"

namespace engine {

namespace {

class ScaleDriver final : public TweenDriver {
 public:
  ScaleDriver(GameObject* target, Vec2 end) : target_(target), end_(end) {}
  void Start() override {
    if (auto* go = target_.Get()) start_ = go->GetTransform().localScale;
  }
  void Apply(float eased, bool atEnd) override {
    if (auto* go = target_.Get())
      go->GetTransform().localScale = atEnd ? end_ : start_ + (end_ - start_) * eased;
  }

 private:
  Ref<GameObject> target_;
  Vec2 start_, end_;
};

// The start scale is both the base of the swings and the final value, so repeated loops do not
// drift.
class PunchScaleDriver final : public TweenDriver {
 public:
  PunchScaleDriver(GameObject* target, PunchCurve curve)
      : target_(target), curve_(std::move(curve)) {}
  void Start() override {
    if (auto* go = target_.Get()) start_ = go->GetTransform().localScale;
  }
  // The ease bends the swing path too: with OutQuad, half the time gives eased 0.75, so three
  // quarters of the path is already done. An eased value outside 0 to 1, as from a back curve,
  // gives no offset.
  void Apply(float eased, bool atEnd) override {
    if (auto* go = target_.Get())
      go->GetTransform().localScale = atEnd ? start_ : start_ + curve_.Evaluate(eased);
  }

 private:
  Ref<GameObject> target_;
  PunchCurve curve_;
  Vec2 start_;
};

class FloatDriver final : public TweenDriver {
 public:
  FloatDriver(std::function<float()> getter, std::function<void(float)> setter, float end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  void Start() override { start_ = getter_(); }
  void Apply(float eased, bool atEnd) override {
    // Interpolating could miss the end by rounding: from 1e8 to 0.1, end_ - start_ rounds to -1e8
    // and the sum is 0, not 0.1.
    setter_(atEnd ? end_ : start_ + (end_ - start_) * eased);
  }

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  float start_ = 0, end_;
};

class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(float from, float to, std::function<void(float)> onUpdate)
      : from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}
  // from_ is fixed at construction, so there is nothing to read when the tween starts.
  void Start() override {}
  void Apply(float eased, bool atEnd) override {
    onUpdate_(atEnd ? to_ : from_ + (to_ - from_) * eased);
  }

 private:
  float from_, to_;
  std::function<void(float)> onUpdate_;
};

}  // namespace

std::unique_ptr<TweenDriver> MakeScaleDriver(GameObject* target, Vec2 endScale) {
  return std::make_unique<ScaleDriver>(target, endScale);
}

std::unique_ptr<TweenDriver> MakePunchScaleDriver(GameObject* target, PunchCurve curve) {
  return std::make_unique<PunchScaleDriver>(target, std::move(curve));
}

std::unique_ptr<TweenDriver> MakeFloatDriver(std::function<float()> getter,
                                             std::function<void(float)> setter, float endValue) {
  return std::make_unique<FloatDriver>(std::move(getter), std::move(setter), endValue);
}

std::unique_ptr<TweenDriver> MakeValueDriver(float from, float to,
                                             std::function<void(float)> onUpdate) {
  return std::make_unique<ValueDriver>(from, to, std::move(onUpdate));
}

}  // namespace engine
