#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"

namespace engine {

namespace {
AudioSystem* gCurrent = nullptr;
uint64_t gNextSession = 1;
}  // namespace

AudioSystem* AudioSystem::Current() {
  return gCurrent;
}

AudioSystem::AudioSystem(const AudioSettings& settings) {
  if (gCurrent) {
    Log::Warning("Audio: an audio system is already running; this one stays silent");
    return;
  }
  gCurrent = this;
  session_ = gNextSession++;
  if (!settings.openDevice) {
    driver_ = "none";
    return;
  }
  if (settings.headless) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device, playing silently: ") + SDL_GetError());
    return;
  }
  sdlAudio_ = true;
  const int frequency = std::clamp(settings.frequency, 8000, 192000);
  const int buffer = std::clamp(settings.bufferSamples, 256, 8192);
  // Every clip is mono, so the mixer mixes in mono (SDL spreads it over the device's
  // channels) and a clip at the device's rate plays straight from its own samples.
  if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 1, buffer, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    Log::Warning(std::string("Audio: cannot open the mixer, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    return;
  }
  open_ = true;
  Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "unknown";
  const int channels = std::clamp(settings.channels, 1, kMaxChannels);
  Mix_AllocateChannels(channels);
  owners_.assign(static_cast<size_t>(channels), nullptr);
  Log::Info("Audio: mixer open on the " + driver_ + " driver");
}

AudioSystem::~AudioSystem() {
  if (gCurrent != this) return;
  for (AudioSource* owner : owners_)
    if (owner) owner->ChannelLost();
  owners_.clear();
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gCurrent = nullptr;
}

int AudioSystem::ActiveChannelCount() const {
  return open_ ? Mix_Playing(-1) : 0;
}

bool AudioSystem::OwnedBy(AudioSource* source, int channel) const {
  return channel >= 0 && channel < static_cast<int>(owners_.size()) && owners_[channel] == source;
}

int AudioSystem::FreeChannel() {
  for (size_t i = 0; i < owners_.size(); ++i)
    if (!owners_[i]) return static_cast<int>(i);
  // A source whose clip has ended logically gives its channel up.
  for (size_t i = 0; i < owners_.size(); ++i) {
    AudioSource* owner = owners_[i];
    if (owner->state_ == AudioSource::State::Playing && !owner->IsPlaying()) {
      owner->ChannelLost();
      owners_[i] = nullptr;
      Mix_HaltChannel(static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  const int had = static_cast<int>(owners_.size());
  if (had >= kMaxChannels) return -1;
  const int now = std::min(kMaxChannels, had * 2);
  Mix_AllocateChannels(now);
  owners_.resize(static_cast<size_t>(now), nullptr);
  return had;
}

bool AudioSystem::MakeChunk(AudioClip::Data& data) {
  // The clip's samples are played as they are when the mixer's format is theirs; otherwise
  // they are converted once per mixer session, and only the converted copy is added.
  data.chunk.reset();
  data.converted.clear();
  data.converted.shrink_to_fit();
  const Uint32 bytes = static_cast<Uint32>(data.count * sizeof(int16_t));
  SDL_AudioCVT cvt{};
  const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, data.sampleRate, format_,
                                       static_cast<Uint8>(outputChannels_), frequency_);
  Uint8* samples = reinterpret_cast<Uint8*>(data.pcm.get());
  Uint32 length = bytes;
  if (needed < 0) {
    Log::Warning("Audio: cannot prepare clip \"" + data.name + "\": " + SDL_GetError());
    return false;
  }
  if (needed > 0) {
    data.converted.resize(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(data.converted.data(), samples, bytes);
    cvt.buf = data.converted.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("Audio: cannot prepare clip \"" + data.name + "\": " + SDL_GetError());
      data.converted.clear();
      return false;
    }
    data.converted.resize(static_cast<size_t>(cvt.len_cvt));
    samples = data.converted.data();
    length = static_cast<Uint32>(cvt.len_cvt);
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, length);
  if (!chunk) {
    Log::Warning("Audio: cannot prepare clip \"" + data.name + "\": " + Mix_GetError());
    return false;
  }
  data.chunk = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
  data.chunkSession = session_;
  return true;
}

int AudioSystem::Start(AudioSource* source, const AudioClip& clip, bool loop, int volume) {
  if (!open_ || clip.Empty()) return -1;
  AudioClip::Data& data = *clip.Load();
  if ((!data.chunk || data.chunkSession != session_) && !MakeChunk(data)) return -1;
  const int channel = FreeChannel();
  if (channel < 0) return -1;
  Mix_Volume(channel, volume);
  if (Mix_PlayChannel(channel, data.chunk.get(), loop ? -1 : 0) < 0) return -1;
  owners_[channel] = source;
  return channel;
}

void AudioSystem::Release(AudioSource* source, int channel) {
  if (!OwnedBy(source, channel)) return;
  Mix_HaltChannel(channel);
  owners_[channel] = nullptr;
}

}  // namespace engine
