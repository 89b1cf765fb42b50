#pragma once
// The audio source of a scene object: the one engine::AudioSource that the object's sound
// components play through. Templates set its clip, loop and volume. Like a player's audio
// source, it stops when its component is disabled or destroyed.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace game {

class SoundSource : public engine::Component {
 public:
  engine::AudioSource& Source() { return source_; }
  const engine::AudioSource& Source() const { return source_; }

  void OnDisable() override { source_.Stop(); }

 private:
  engine::AudioSource source_;
};

}  // namespace game
