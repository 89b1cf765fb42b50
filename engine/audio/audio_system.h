#pragma once
// The sound output: opens SDL2_mixer on a sound device (or on SDL's dummy driver when
// headless) and lends mixer channels to audio sources. When no device can be opened the
// system runs silent: sources still keep their logical state (playing, paused, position)
// on the engine's time, so the game behaves the same with or without sound.
// One system is current at a time; sources play through the current one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;

struct AudioSettings {
  int frequency = 44100;
  int bufferSamples = 1024;
  int channels = 32;       // mixer channels at start; more are added when all are busy
  bool headless = false;   // use SDL's dummy audio driver: no device, no sound, no error
  bool openDevice = true;  // false: stay silent without touching SDL's audio at all
};

class AudioSystem {
 public:
  explicit AudioSystem(const AudioSettings& settings = {});
  ~AudioSystem();  // stops every channel; sources carry on silently
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system sources play through, or null.
  static AudioSystem* Current();

  bool HasDevice() const { return open_; }
  const std::string& DriverName() const { return driver_; }
  int ChannelCount() const { return static_cast<int>(owners_.size()); }
  // Channels the mixer is playing right now (paused ones included).
  int ActiveChannelCount() const;

 private:
  friend class AudioSource;
  static constexpr int kMaxChannels = 256;
  // Plays `clip` for `source` on a free channel; returns the channel, or -1 (silent).
  int Start(AudioSource* source, const AudioClip& clip, bool loop, int volume);
  // Gives `data` a chunk for this mixer session; false, logged, when it cannot.
  bool MakeChunk(AudioClip::Data& data);
  // Plays a streamed clip from its file on a free channel; returns it, or -1 (logged).
  int StartStream(AudioSource* source, const AudioClip::Data& data, bool loop, int volume);
  void ReleaseChannel(int channel);  // halts it and closes its stream
  void Release(AudioSource* source, int channel);
  int FreeChannel();
  bool OwnedBy(AudioSource* source, int channel) const;

  bool open_ = false;
  bool sdlAudio_ = false;
  std::string driver_;
  int frequency_ = 0;  // the mixer's format, once open
  uint16_t format_ = 0;
  int outputChannels_ = 0;
  uint64_t session_ = 0;
  std::vector<AudioSource*> owners_;
  // A channel that plays a streamed clip plays this silent chunk, looping, and an effect on
  // the channel writes the file's samples over it.
  struct Stream;
  std::vector<std::unique_ptr<Stream>> streams_;  // by channel
  std::vector<uint8_t> silence_;
  Mix_Chunk* silenceChunk_ = nullptr;
};

}  // namespace engine
