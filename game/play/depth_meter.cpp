/*
 * Floors the drill's depth to whole metres, so 3.9 shows "3 m", and rewrites the label only on a
 * change; starting at -1 gets 0 written too.
 */
#include "game/play/depth_meter.h"

#include <cmath>
#include <string>

namespace Bellmoor {

void DepthMeter::LateUpdate() {
  engine::GameObject* target = drill.Get();
  engine::Label* text = label.Get();
  if (!target || !text) return;
  const float depth = surfaceY - target->WorldPosition().y;
  const int metres = depth > 0 ? static_cast<int>(std::floor(depth)) : 0;
  if (metres == shown_) return;
  shown_ = metres;
  text->SetText(std::to_string(metres) + " m");
}

}  // namespace Bellmoor
