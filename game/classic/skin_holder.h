#pragma once
// The carousel store's list of skins, kept for the whole process: the first holder becomes
// Instance() and survives scene loads; a later one removes its scene object.
#include <vector>

#include "game/classic/store_skin.h"
#include "game/shell/singleton.h"

namespace Bellmoor {

class SkinHolder : public game::PersistentSingleton<SkinHolder> {
 public:
  // Designer-set, ids 1 to N in card order.
  std::vector<Skin> skins;

  // Reads every skin's ownership in order.
  void LoadStates();
};

}  // namespace Bellmoor
