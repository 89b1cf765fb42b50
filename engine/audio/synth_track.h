#pragma once
// A small synthesiser for sound effects and chiptune music: voices (oscillator, pitch
// slide, vibrato, envelope, low-pass) and drum hits are mixed into a mono track, which then
// takes echo, filtering and normalising and becomes an AudioClip. Deterministic: the noise
// comes from a seeded generator.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz; 60 = middle C).
double NoteHz(double midi);

enum class Wave { Sine, Square, Pulse, Triangle, Saw, Noise };

struct Envelope {
  double attack = 0.004;  // seconds to full level
  double decay = 0.08;    // seconds of the fall toward `sustain` (exponential)
  double sustain = 0.7;   // level held until the note's end, 0 to 1
  double release = 0.05;  // seconds of the fade after the note's end
};

struct Voice {
  Wave wave = Wave::Square;
  double hz = 440;
  double hzEnd = 0;      // > 0: glides exponentially to this frequency over the note
  double seconds = 0.2;  // held length; the release comes after it
  Envelope envelope;
  float volume = 0.5f;
  double duty = 0.25;  // pulse width of Wave::Pulse
  double vibratoHz = 0;
  double vibratoCents = 0;
  double lowPassHz = 0;  // > 0: one-pole low-pass on this voice
};

class Track {
 public:
  // `wrap`: sound running past the end continues at the start, for seamless loops.
  explicit Track(double seconds, bool wrap = false, int sampleRate = AudioClip::kDefaultSampleRate,
                 uint32_t seed = 1);

  void Add(double at, const Voice& voice);
  void Kick(double at, float volume);
  void Snare(double at, float volume);
  void HiHat(double at, float volume, bool open = false);
  // Noise with a low-pass cutoff gliding from `hzFrom` to `hzTo`, decaying over `seconds`.
  void NoiseBurst(double at, double seconds, double hzFrom, double hzTo, float volume);

  void Echo(double delaySeconds, float feedback, float mix);
  void LowPass(double hz);
  void FadeOut(double seconds);
  // Scales the track so its largest sample is `peak` (a silent track stays silent).
  void Normalize(float peak);

  int SampleRate() const { return rate_; }
  double Seconds() const { return static_cast<double>(buffer_.size()) / rate_; }
  const std::vector<float>& Samples() const { return buffer_; }
  AudioClip ToClip(std::string name) const;

 private:
  void Put(int64_t index, float value);
  float NextNoise();
  std::vector<float> buffer_;
  bool wrap_;
  int rate_;
  uint32_t noise_;
};

}  // namespace engine::synth
