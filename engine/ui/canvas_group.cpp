/*
 * Folds group settings from an object up through its ancestors: alphas multiply, while one false
 * flag anywhere turns the result false.
 */
#include "engine/ui/canvas_group.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = Clamp01(alpha);
}

GroupState EffectiveGroupState(const GameObject& object) {
  GroupState state;
  for (const GameObject* go = &object; go; go = go->Parent()) {
    bool stop = false;
    for (auto* group : go->GetComponents<CanvasGroup>()) {
      if (!group->Enabled()) continue;
      state.alpha *= group->Alpha();
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      // Acted on only after the inner loop, so other groups on the same object still count
      // whatever their order.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return state;
}

}  // namespace engine
