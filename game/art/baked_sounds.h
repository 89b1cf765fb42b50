#pragma once
// The game's sounds as the build baked them: WAV files in the baked sounds folder
// ($DIGGER_BAKED_DIR/sounds, else the build's own), each read once per process, when it is
// first played, and shared; the music plays from its files instead. The game never synthesises them
// itself: a missing or unreadable file is logged and plays as silence.
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace game {

class BakedSounds {
 public:
  // The baked clip of the sound named `name` (see GameSounds::Recipes); an empty clip when
  // the name is unknown (logged now) or the file cannot be read (logged once, at first use).
  static engine::AudioClip Get(const std::string& name);
  // The same, played from its file as it plays rather than held in memory: for the music,
  // which is long and plays one piece at a time.
  static engine::AudioClip Stream(const std::string& name);
  static std::filesystem::path Folder();
};

}  // namespace game
