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
constexpr size_t kSilenceBytes = 4096;
}  // namespace

// A streamed clip's file as one channel plays it. The mixer's thread reads it, under the
// mixer's lock; the main thread closes it only once the channel is halted.
struct AudioSystem::Stream {
  SDL_RWops* file = nullptr;
  uint64_t start = 0;  // where the samples start in the file
  uint64_t bytes = 0;
  uint64_t at = 0;  // bytes played of the current pass
  bool loop = false;

  ~Stream() {
    if (file) SDL_RWclose(file);
  }

  // Mixer effect: the next `length` bytes of the file over the channel's silence; silence
  // after the end when not looping, or once the file cannot be read.
  static void Fill(int, void* out, int length, void* arg) {
    auto* stream = static_cast<Stream*>(arg);
    auto* to = static_cast<uint8_t*>(out);
    size_t left = static_cast<size_t>(length);
    while (left > 0) {
      if (stream->at >= stream->bytes) {
        if (!stream->loop ||
            SDL_RWseek(stream->file, static_cast<Sint64>(stream->start), RW_SEEK_SET) < 0)
          break;
        stream->at = 0;
      }
      const size_t want = static_cast<size_t>(std::min<uint64_t>(left, stream->bytes - stream->at));
      const size_t got = SDL_RWread(stream->file, to, 1, want);
      if (got == 0) {
        stream->at = stream->bytes;
        stream->loop = false;
        break;
      }
      stream->at += got;
      to += got;
      left -= got;
    }
    std::memset(to, 0, left);
  }
};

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
  streams_.resize(static_cast<size_t>(channels));
  silence_.assign(kSilenceBytes, 0);
  silenceChunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
  Log::Info("Audio: mixer open on the " + driver_ + " driver");
}

AudioSystem::~AudioSystem() {
  if (gCurrent != this) return;
  for (AudioSource* owner : owners_)
    if (owner) owner->ChannelLost();
  owners_.clear();
  if (open_) {
    Mix_HaltChannel(-1);
    streams_.clear();
    if (silenceChunk_) Mix_FreeChunk(silenceChunk_);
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
      ReleaseChannel(static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  const int had = static_cast<int>(owners_.size());
  if (had >= kMaxChannels) return -1;
  const int now = std::min(kMaxChannels, had * 2);
  Mix_AllocateChannels(now);
  owners_.resize(static_cast<size_t>(now), nullptr);
  streams_.resize(static_cast<size_t>(now));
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

int AudioSystem::StartStream(AudioSource* source, const AudioClip::Data& data, bool loop,
                             int volume) {
  auto stream = std::make_unique<Stream>();
  stream->file = SDL_RWFromFile(data.path.c_str(), "rb");
  stream->start = data.dataStart;
  stream->bytes = static_cast<uint64_t>(data.count) * sizeof(int16_t);
  stream->loop = loop;
  if (!stream->file ||
      SDL_RWseek(stream->file, static_cast<Sint64>(stream->start), RW_SEEK_SET) < 0) {
    Log::Warning("Audio: cannot stream clip \"" + data.name + "\": " + SDL_GetError());
    return -1;
  }
  if (!silenceChunk_) return -1;
  const int channel = FreeChannel();
  if (channel < 0) return -1;
  Mix_Volume(channel, volume);
  // The effect goes on first, so no buffer of the channel is mixed without it.
  if (Mix_RegisterEffect(channel, Stream::Fill, nullptr, stream.get()) == 0) return -1;
  if (Mix_PlayChannel(channel, silenceChunk_, -1) < 0) {
    Mix_UnregisterAllEffects(channel);
    return -1;
  }
  // A single pass ends with the clip (pauses push the end back).
  if (!loop) Mix_ExpireChannel(channel, static_cast<int>(data.count * 1000 / data.sampleRate) + 1);
  streams_[channel] = std::move(stream);
  owners_[channel] = source;
  return channel;
}

int AudioSystem::Start(AudioSource* source, const AudioClip& clip, bool loop, int volume) {
  if (!open_ || clip.Empty()) return -1;
  AudioClip::Data& data = *clip.Load();
  if (data.streamed && !data.pcm) {
    // Streamed when the mixer plays the file's samples as they are: 16-bit mono at its rate.
    if (format_ == AUDIO_S16LSB && format_ == AUDIO_S16SYS && outputChannels_ == 1 &&
        frequency_ == data.sampleRate)
      return StartStream(source, data, loop, volume);
    clip.LoadSamples();
  }
  if ((!data.chunk || data.chunkSession != session_) && !MakeChunk(data)) return -1;
  const int channel = FreeChannel();
  if (channel < 0) return -1;
  Mix_Volume(channel, volume);
  if (Mix_PlayChannel(channel, data.chunk.get(), loop ? -1 : 0) < 0) return -1;
  streams_[channel].reset();
  owners_[channel] = source;
  return channel;
}

void AudioSystem::Release(AudioSource* source, int channel) {
  if (!OwnedBy(source, channel)) return;
  ReleaseChannel(channel);
  owners_[channel] = nullptr;
}

void AudioSystem::ReleaseChannel(int channel) {
  Mix_HaltChannel(channel);  // also takes the stream's effect off
  streams_[static_cast<size_t>(channel)].reset();
}

}  // namespace engine
