#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_clip_data.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kScale = 32767.0f;

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

int16_t Quantise(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kScale));
}

}  // namespace

std::span<const int16_t> AudioClip::Pcm(const Data* data) {
  if (!data || data->count == 0) return {};
  return {data->pcm.get(), data->count};
}

bool AudioClip::ReadWav(Data& data, const std::string& path) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) {
    Log::Error("Audio: cannot read " + path + ": " + SDL_GetError());
    return false;
  }
  if (spec.format != AUDIO_S16LSB || spec.channels == 0) {
    SDL_FreeWAV(buffer);
    Log::Error("Audio: " + path + " is not 16-bit PCM");
    return false;
  }
  const size_t frames = bytes / 2 / spec.channels;
  if (spec.channels == 1 && AUDIO_S16LSB == AUDIO_S16SYS) {
    // Mono in the machine's byte order: the reader's buffer is kept as the samples.
    data.pcm = std::shared_ptr<int16_t[]>(reinterpret_cast<int16_t*>(buffer), [](int16_t* p) {
      SDL_FreeWAV(reinterpret_cast<Uint8*>(p));
    });
  } else {
    // Mixed down the way a clip of the channels' mean in [-1, 1] would be kept.
    data.pcm = std::shared_ptr<int16_t[]>(new int16_t[frames]);
    for (size_t i = 0; i < frames; ++i) {
      float sum = 0;
      for (int c = 0; c < spec.channels; ++c) {
        const size_t at = (i * spec.channels + c) * 2;
        sum += static_cast<int16_t>(buffer[at] | (buffer[at + 1] << 8)) / kScale;
      }
      data.pcm[i] = Quantise(sum / spec.channels);
    }
    SDL_FreeWAV(buffer);
  }
  data.count = frames;
  data.sampleRate = std::clamp(spec.freq, 8000, 192000);
  return frames > 0;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : data_(std::make_shared<Data>()) {
  data_->name = std::move(name);
  data_->sampleRate = std::clamp(sampleRate, 8000, 192000);
  data_->count = samples.size();
  if (!samples.empty()) {
    data_->pcm = std::shared_ptr<int16_t[]>(new int16_t[samples.size()]);
    for (size_t i = 0; i < samples.size(); ++i) data_->pcm[i] = Quantise(samples[i]);
  }
}

AudioClip::Data* AudioClip::Load() const {
  if (!data_) return nullptr;
  if (data_->pending) {
    data_->pending = false;
    if (!ReadWav(*data_, data_->pendingPath)) {
      data_->pcm.reset();
      data_->count = 0;
    }
    data_->pendingPath.clear();
  }
  return data_.get();
}

bool AudioClip::InMemory() const {
  return !data_ || !data_->pending;
}

const std::string& AudioClip::Name() const {
  return data_ ? data_->name : EmptyName();
}

double AudioClip::Length() const {
  const Data* data = Load();
  return data ? static_cast<double>(data->count) / data->sampleRate : 0.0;
}

int AudioClip::SampleRate() const {
  const Data* data = Load();
  return data ? data->sampleRate : kDefaultSampleRate;
}

size_t AudioClip::SampleCount() const {
  const Data* data = Load();
  return data ? data->count : 0;
}

std::span<const float> AudioClip::Samples() const {
  Data* data = Load();
  if (!data) return {};
  std::call_once(data->floatsOnce, [data] {
    const std::span<const int16_t> pcm = Pcm(data);
    data->floats.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) data->floats[i] = pcm[i] / kScale;
  });
  return data->floats;
}

float AudioClip::Peak() const {
  int peak = 0;
  for (int16_t s : Pcm(Load())) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / kScale;
}

float AudioClip::Rms() const {
  const std::span<const int16_t> pcm = Pcm(Load());
  if (pcm.empty()) return 0;
  double sum = 0;
  for (int16_t s : pcm) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.size())) / kScale);
}

std::vector<uint8_t> AudioClip::ToWav() const {
  const std::span<const int16_t> pcm = Pcm(Load());
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  const uint32_t rate = static_cast<uint32_t>(SampleRate());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);  // format chunk size
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, rate);
  Put32(out, rate * 2);  // bytes per second
  Put16(out, 2);         // bytes per frame
  Put16(out, 16);        // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
  return out;
}

AudioClip AudioClip::LoadWav(std::string name, const std::string& path) {
  AudioClip clip;
  clip.data_ = std::make_shared<Data>();
  clip.data_->name = std::move(name);
  if (!ReadWav(*clip.data_, path)) return {};
  return clip;
}

AudioClip AudioClip::LoadWavOnFirstUse(std::string name, std::string path) {
  AudioClip clip;
  clip.data_ = std::make_shared<Data>();
  clip.data_->name = std::move(name);
  clip.data_->pendingPath = std::move(path);
  clip.data_->pending = true;
  return clip;
}

}  // namespace engine
