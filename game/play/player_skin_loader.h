#pragma once
// Puts the equipped drill skin on the drill: an instance of the skin asset's template (a
// sprite with "idle" and "drill" animator states) below the skin container. One per scene.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/shell/singleton.h"
#include "game/shell/skin_so.h"

namespace Bellmoor {

class PlayerSkinLoader : public game::ScopedSingleton<PlayerSkinLoader> {
 public:
  engine::Ref<engine::GameObject> skinContainer;  // parent of the skin instance
  std::vector<game::SkinSO> skins;                // the skin assets, in the skin shop's order
  engine::Ref<engine::GameObject> skin;           // the current skin instance

  PlayerSkinLoader() = default;
  PlayerSkinLoader(engine::GameObject* container, std::vector<game::SkinSO> skinAssets)
      : skinContainer(container), skins(std::move(skinAssets)) {}

  // Replaces the current skin instance with one of `skinSO`'s template. An unknown template
  // is logged and leaves the drill without a skin.
  void SetSkin(const game::SkinSO& skinSO);

  // Registers, then shows the equipped skin (RunHooks::equippedSkin, 0 when unset). An index
  // outside `skins` shows skin 0 and logs a warning; the stored index is left as it is. While
  // it lives, a skin the shop equips comes to it through game::DrillSkinHook (one it wears
  // already is kept as it is).
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string wornId_;  // the id of the skin `skin` is an instance of
};

}  // namespace Bellmoor
