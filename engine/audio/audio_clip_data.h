#pragma once
// The shared state behind AudioClip copies (private to the audio module): the samples and,
// once played, the mixer's converted copy for the mixer session that made it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

struct Mix_Chunk;

namespace engine {

struct AudioClip::Data {
  std::string name;
  std::vector<float> samples;
  int sampleRate = AudioClip::kDefaultSampleRate;
  std::shared_ptr<Mix_Chunk> chunk;
  uint64_t chunkSession = 0;  // the mixer session the chunk was converted for
};

}  // namespace engine
