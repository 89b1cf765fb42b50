#pragma once
// A sound in memory: mono 16-bit PCM samples at a sample rate, with its length in seconds.
// Copies share the same samples (cheap to copy, immutable once made). A clip made from a
// WAV file with LoadWavOnFirstUse reads the file only when its samples or length are first
// needed, so a sound that is never played costs nothing. One made with StreamWav plays
// from its file as it plays, so a long piece of music is never held in memory.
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
  // `sampleRate` is clamped to [8000, 192000]. The samples are kept at 16 bits, as they are
  // played and written: values outside [-1, 1] are clamped.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

  const std::string& Name() const;
  bool Empty() const { return SampleCount() == 0; }
  double Length() const;  // seconds
  int SampleRate() const;
  size_t SampleCount() const;
  // The samples in [-1, 1] (made from the 16-bit ones on the first call, then kept).
  std::span<const float> Samples() const;

  float Peak() const;  // largest absolute sample
  float Rms() const;   // root mean square over the whole clip

  // The clip as a WAV file (16-bit PCM, mono).
  std::vector<uint8_t> ToWav() const;
  // A WAV file as a mono clip (several channels are mixed down); an empty clip, with the
  // reason logged, when it cannot be read.
  static AudioClip LoadWav(std::string name, const std::string& path);
  // The same, read when the clip is first used rather than now; a file that cannot be read
  // is logged then, once, and the clip is empty.
  static AudioClip LoadWavOnFirstUse(std::string name, std::string path);
  // A clip played from its WAV file as the mixer needs it: the first use reads only the
  // file's header (length and rate); the samples are read only when asked for (Samples,
  // Peak, Rms, ToWav) or when the mixer cannot play the file's format as it is. A file that
  // cannot be read is logged at first use, once, and the clip is empty.
  static AudioClip StreamWav(std::string name, std::string path);

  // Whether the samples are in memory: always, but for a clip read on first use before that
  // use and for a streamed clip whose samples were not asked for.
  bool InMemory() const;

  // Same samples (not merely equal ones).
  bool SameAs(const AudioClip& other) const { return data_ == other.data_; }

 private:
  friend class AudioSystem;
  struct Data;
  // The shared data with its file's header read, or null for an empty clip.
  Data* Load() const;
  // The same with the samples in memory (a streamed clip's are read now).
  Data* LoadSamples() const;
  static std::span<const int16_t> Pcm(const Data* data);
  // Reads a 16-bit PCM WAV file into `data`; false, with the reason logged, when it cannot.
  static bool ReadWav(Data& data, const std::string& path);
  // Reads the format and the place of the samples of a 16-bit mono PCM WAV file; false,
  // without a log, for any other file (ReadWav then reads it or says why it cannot).
  static bool ReadWavHeader(Data& data, const std::string& path);
  std::shared_ptr<Data> data_;
};

}  // namespace engine
