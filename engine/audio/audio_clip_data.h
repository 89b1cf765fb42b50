#pragma once
// The shared state behind AudioClip copies (private to the audio module): the 16-bit samples
// (or the file they are still to be read from) and, once played, the mixer's chunk for the
// mixer session that made it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

struct Mix_Chunk;

namespace engine {

struct AudioClip::Data {
  std::string name;
  int sampleRate = AudioClip::kDefaultSampleRate;
  // Mono samples, native byte order. They may be the buffer the WAV reader filled, kept as it
  // is, so the deleter varies.
  std::shared_ptr<int16_t[]> pcm;
  size_t count = 0;
  std::string path;      // the WAV file the clip was made from, if any
  bool pending = false;  // the file is not read yet
  bool streamOnPlay = false;
  // Played from `path`, whose samples start at `dataStart`; `pcm` stays empty until asked for.
  bool streamed = false;
  uint64_t dataStart = 0;

  std::once_flag floatsOnce;
  std::vector<float> floats;  // Samples(), made on first call

  // The samples in the mixer's format when it differs from the clip's; empty when the
  // chunk plays `pcm` itself. Declared before `chunk`, which points into it or into `pcm`,
  // so the chunk goes first.
  std::vector<uint8_t> converted;
  std::shared_ptr<Mix_Chunk> chunk;
  uint64_t chunkSession = 0;  // the mixer session the chunk was made for
};

}  // namespace engine
