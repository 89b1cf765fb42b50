#pragma once
// Shows how deep the drill has dug, in metres (one world unit is a metre), on a label of the
// in-run interface.
#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Bellmoor {

class DepthMeter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> drill;
  engine::Ref<engine::Label> label;
  float surfaceY = 0;  // world y of depth 0

  int Depth() const { return shown_ < 0 ? 0 : shown_; }

  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace Bellmoor
