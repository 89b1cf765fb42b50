#pragma once
// A coin pickup of the run's world. No row lays one; a scene that places one calls Collect
// when the drill takes it.
#include <string>

#include "game/play/custom_game_object.h"

namespace Bellmoor {

class Coin : public CustomGameObject {
 public:
  // Designer-set: the template of the collect effect; none when empty.
  std::string particleCoinCollect;

  // One coin to the run (IncreaseCoindBy(1)), the collect effect at the coin's position,
  // then the coin's object is destroyed. Without a run controller no coin is added.
  void Collect();

 private:
  void CreateParticleCoinCollect();
};

// An obstacle kind of the run's world; no row lays one.
class Enemy : public CustomGameObject {};

}  // namespace Bellmoor
