/*
 * Turns a sound's name into a clip that plays its baked WAV file, looked up once per name and play
 * mode and then served from a process-wide map.
 */
#include "game/art/baked_sounds.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "game/art/game_sounds.h"

namespace game {

std::filesystem::path BakedSounds::Folder() {
  const char* dir = std::getenv("DIGGER_BAKED_DIR");
  // An empty variable counts as unset and falls back to the folder compiled in.
  return std::filesystem::path(dir && *dir ? dir : DIGGER_BAKED_DIR) / "sounds";
}

namespace {
engine::AudioClip Find(const std::string& name, bool streamed) {
  static std::map<std::pair<std::string, bool>, engine::AudioClip> made;
  if (auto it = made.find({name, streamed}); it != made.end()) return it->second;
  engine::AudioClip clip;
  bool known = false;
  for (const auto& recipe : GameSounds::Recipes()) {
    if (recipe.name != name) continue;
    known = true;
    std::string path = (BakedSounds::Folder() / recipe.file).string();
    clip = streamed ? engine::AudioClip::StreamWav(name, std::move(path))
                    : engine::AudioClip::LoadWavOnFirstUse(name, std::move(path));
  }
  if (!known) engine::Log::Error("BakedSounds: no sound named \"" + name + "\"");
  // Unknown names are stored too, as an empty clip, so each is logged once per mode.
  made.emplace(std::make_pair(name, streamed), clip);
  return clip;
}
}  // namespace

engine::AudioClip BakedSounds::Get(const std::string& name) {
  return Find(name, false);
}

engine::AudioClip BakedSounds::Stream(const std::string& name) {
  return Find(name, true);
}

}  // namespace game
