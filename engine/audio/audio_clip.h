#pragma once
// A sound in memory: mono PCM samples in [-1, 1] at a sample rate, with its length in
// seconds. Copies share the same samples (cheap to copy, immutable once made).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  AudioClip() = default;  // empty: plays nothing, length 0
  // `sampleRate` is clamped to [8000, 192000]; samples outside [-1, 1] are clamped on output.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

  const std::string& Name() const;
  bool Empty() const { return SampleCount() == 0; }
  double Length() const;  // seconds
  int SampleRate() const;
  size_t SampleCount() const;
  std::span<const float> Samples() const;

  float Peak() const;  // largest absolute sample
  float Rms() const;   // root mean square over the whole clip

  // The clip as a WAV file (16-bit PCM, mono).
  std::vector<uint8_t> ToWav() const;
  // A WAV file as a mono clip (several channels are mixed down); an empty clip, with the
  // reason logged, when it cannot be read.
  static AudioClip LoadWav(std::string name, const std::string& path);

  // Same samples (not merely equal ones).
  bool SameAs(const AudioClip& other) const { return data_ == other.data_; }

 private:
  friend class AudioSystem;
  struct Data;
  std::shared_ptr<Data> data_;
};

}  // namespace engine
