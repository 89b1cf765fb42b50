#include "game/art/baked_sounds.h"

#include <cstdlib>
#include <map>

#include "engine/core/log.h"
#include "game/art/game_sounds.h"

namespace game {

std::filesystem::path BakedSounds::Folder() {
  const char* dir = std::getenv("DIGGER_BAKED_DIR");
  return std::filesystem::path(dir && *dir ? dir : DIGGER_BAKED_DIR) / "sounds";
}

engine::AudioClip BakedSounds::Get(const std::string& name) {
  static std::map<std::string, engine::AudioClip> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  engine::AudioClip clip;
  bool known = false;
  for (const auto& recipe : GameSounds::Recipes()) {
    if (recipe.name != name) continue;
    known = true;
    clip = engine::AudioClip::LoadWavOnFirstUse(name, (Folder() / recipe.file).string());
  }
  if (!known) engine::Log::Error("BakedSounds: no sound named \"" + name + "\"");
  loaded.emplace(name, clip);
  return clip;
}

}  // namespace game
