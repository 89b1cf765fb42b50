#pragma once
// Puts the equipped drill skin on the drill: an instance of the skin's template (a sprite with
// "idle" and "drill" animator states) below the skin container. One per scene.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/shell/singleton.h"

namespace Bellmoor {

class PlayerSkinLoader : public game::ScopedSingleton<PlayerSkinLoader> {
 public:
  engine::Ref<engine::GameObject> skinContainer;  // parent of the skin instance
  std::vector<std::string> skins;                 // skin templates, in the skin shop's order
  engine::Ref<engine::GameObject> skin;           // the current skin instance

  PlayerSkinLoader() = default;
  PlayerSkinLoader(engine::GameObject* container, std::vector<std::string> skinTemplates)
      : skinContainer(container), skins(std::move(skinTemplates)) {}

  // Replaces the current skin instance with one of `skinTemplate` (the template of the skin
  // asset being equipped). An unknown template is logged and leaves the drill without a skin.
  void SetSkin(const std::string& skinTemplate);

  // Registers, then shows the equipped skin (RunHooks::equippedSkin, 0 when unset). An index
  // outside `skins` shows skin 0 and logs a warning; the stored index is left as it is.
  void Awake() override;
};

}  // namespace Bellmoor
