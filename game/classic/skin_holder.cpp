/*
 * Refreshes the ownership flags in place; cards hold copies and don't see it.
 */
#include "game/classic/skin_holder.h"

namespace Bellmoor {

void SkinHolder::LoadStates() {
  for (Skin& skin : skins) skin.LoadState();
}

}  // namespace Bellmoor
