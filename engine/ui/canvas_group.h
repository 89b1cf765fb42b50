#pragma once
// Group settings for an object and everything below it: an alpha that multiplies the alpha of
// every descendant graphic, whether its selectables react, and whether its graphics catch the
// pointer. A disabled group has no effect; a group with ignoreParentGroups stops the effect
// of the groups above it.
#include "engine/core/object.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to [0, 1]

  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1;
};

// What the groups on `object` and its ancestors add up to.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject& object);

}  // namespace engine
