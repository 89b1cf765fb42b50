/*
 * Keeps one skin instance under the container and swaps it when another skin is equipped. Awake
 * installs a hook for later changes and then shows the stored choice; both paths end in SetSkin.
 */
#include "game/play/player_skin_loader.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/play/run_hooks.h"
#include "game/shell/drill_skin_hook.h"

namespace Bellmoor {

void PlayerSkinLoader::Awake() {
  game::ScopedSingleton<PlayerSkinLoader>::Awake();
  // A duplicate leaves before Install, so the hook stays with the registered loader.
  if (IsDuplicate()) return;
  engine::Ref<PlayerSkinLoader> self = this;
  game::DrillSkinHook::Install(this, [self](const game::SkinSO& skinSO) {
    // wornId_ is empty after a failed SetSkin, so equipping that skin again makes a new attempt.
    PlayerSkinLoader* loader = self.Get();
    // The skin it wears already stays, with its animation where it is.
    if (loader && !(loader->skin && loader->wornId_ == skinSO.id)) loader->SetSkin(skinSO);
  });
  if (skins.empty()) {
    engine::Log::Error("PlayerSkinLoader: no skins to show");
    return;
  }
  auto& equipped = RunHooks::Get().equippedSkin;
  const int index = equipped ? equipped() : 0;
  const int count = static_cast<int>(skins.size());
  // With 3 skins the valid indices are 0 to 2.
  if (index < 0 || index >= count) {
    engine::Log::Warning("PlayerSkinLoader: equipped skin " + std::to_string(index) +
                         " is outside the " + std::to_string(count) + " skins; showing skin 0");
    SetSkin(skins[0]);
    return;
  }
  SetSkin(skins[static_cast<size_t>(index)]);
}

void PlayerSkinLoader::OnDestroy() {
  game::DrillSkinHook::Remove(this);
}

void PlayerSkinLoader::SetSkin(const game::SkinSO& skinSO) {
  if (engine::GameObject* current = skin.Get()) engine::Destroy(current);
  // Cleared before the attempt, so a template that fails to load leaves neither a stale reference
  // nor a stale id.
  skin.Reset();
  wornId_.clear();
  try {
    skin = engine::Instantiate(skinSO.skinTemplate, skinContainer.Get());
    wornId_ = skinSO.id;
  } catch (const engine::AssetError& error) {
    engine::Log::Error(std::string("PlayerSkinLoader: ") + error.what());
  }
}

}  // namespace Bellmoor
