#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip_data.h"
#include "engine/core/log.h"

namespace engine {

namespace {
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
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : data_(std::make_shared<Data>()) {
  data_->name = std::move(name);
  data_->samples = std::move(samples);
  data_->sampleRate = std::clamp(sampleRate, 8000, 192000);
}

const std::string& AudioClip::Name() const {
  return data_ ? data_->name : EmptyName();
}

double AudioClip::Length() const {
  return data_ ? static_cast<double>(data_->samples.size()) / data_->sampleRate : 0.0;
}

int AudioClip::SampleRate() const {
  return data_ ? data_->sampleRate : kDefaultSampleRate;
}

size_t AudioClip::SampleCount() const {
  return data_ ? data_->samples.size() : 0;
}

std::span<const float> AudioClip::Samples() const {
  if (!data_) return {};
  return data_->samples;
}

float AudioClip::Peak() const {
  float peak = 0;
  for (float s : Samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  auto s = Samples();
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

std::vector<uint8_t> AudioClip::ToWav() const {
  auto s = Samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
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
  for (float v : s) {
    const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    Put16(out, static_cast<uint16_t>(q));
  }
  return out;
}

AudioClip AudioClip::LoadWav(std::string name, const std::string& path) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) {
    Log::Error("Audio: cannot read " + path + ": " + SDL_GetError());
    return {};
  }
  std::vector<float> samples;
  if (spec.format == AUDIO_S16LSB && spec.channels > 0) {
    // The inverse of ToWav's scale, so a clip written and read back keeps its samples.
    const size_t frames = bytes / 2 / spec.channels;
    samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
      float sum = 0;
      for (int c = 0; c < spec.channels; ++c) {
        const size_t at = (i * spec.channels + c) * 2;
        sum += static_cast<int16_t>(buffer[at] | (buffer[at + 1] << 8)) / 32767.0f;
      }
      samples[i] = sum / spec.channels;
    }
  } else {
    Log::Error("Audio: " + path + " is not 16-bit PCM");
  }
  SDL_FreeWAV(buffer);
  if (samples.empty()) return {};
  return AudioClip(std::move(name), std::move(samples), spec.freq);
}

}  // namespace engine
