#pragma once
// Destroys its object after `time` seconds of game time (short-lived effects).
#include "engine/core/object.h"

namespace Bellmoor {

class DestroyAfterTime : public engine::Component {
 public:
  bool isOn = true;   // not read
  float time = 0.4f;  // seconds left

  DestroyAfterTime() = default;
  explicit DestroyAfterTime(float seconds) : time(seconds) {}

  void Update() override;
};

}  // namespace Bellmoor
