/*
 * Credits the coin through the run's controller, then plays the effect and removes the pickup. A
 * missing controller is logged but does not stop the other two steps, and a missing effect
 * template is skipped silently.
 */
#include "game/play/coin.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/play/game_controller.h"

namespace Bellmoor {

void Coin::Collect() {
  if (GameController* controller = GameController::Instance()) {
    controller->IncreaseCoindBy(1);
  } else {
    engine::Log::Error("Coin: no GameController to add the coin to");
  }
  CreateParticleCoinCollect();
  engine::Destroy(&GetGameObject());
}

void Coin::CreateParticleCoinCollect() {
  if (particleCoinCollect.empty()) return;
  engine::GameObject* effect = engine::Instantiate(particleCoinCollect);
  if (!effect) return;
  effect->SetWorldPosition(GetGameObject().WorldPosition());
  effect->GetTransform().localScale = {1, 1};
}

}  // namespace Bellmoor
