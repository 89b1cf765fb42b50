/*
 * Synthesises sounds one sample at a time and sums them into a single mono float buffer. The
 * voice, drum and noise methods turn a start time in seconds into a sample index, run their own
 * loop and pass each result to Put, which adds it, so sounds may overlap. They share one noise
 * generator, so the order of the calls that draw noise changes the result. Echo, LowPass, FadeOut
 * and Normalize rewrite the buffer as it stands at the call; sounds added later miss the effect.
 */
#include "engine/audio/synth_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Band-limited step correction (polyBLEP): softens the edges of square and saw waves, so
// high notes do not alias into harsh whistles.
double Blep(double t, double dt) {
  // Here t is the phase, 0 to 1, and dt the phase step per sample. The correction spans one sample
  // on each side of the wrap: with dt 0.1, phase 0.95 gives 0.25 and phase 0.05 gives -0.25. A dt
  // of 0 meets neither condition, so nothing is divided by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Level(const Envelope& e, double t, double held) {
  auto sustained = [&](double tt) {
    if (tt < e.attack) return tt / std::max(e.attack, 1e-6);
    double d = (tt - e.attack) / std::max(e.decay, 1e-6);
    // After one decay time, e^-4 (about 2%) of the distance to the sustain level is left.
    return e.sustain + (1 - e.sustain) * std::exp(-4 * d);
  };
  if (t < held) return sustained(t);
  double r = (t - held) / std::max(e.release, 1e-6);
  return r >= 1 ? 0 : sustained(held) * (1 - r);
}

}  // namespace

double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A noise state of 0 would stay 0 under the shifts and XORs of NextNoise, so seed 0 becomes 1. The
// clamped rate can be divided by everywhere.
Track::Track(double seconds, bool wrap, int sampleRate, uint32_t seed)
    : wrap_(wrap), rate_(std::clamp(sampleRate, 8000, 192000)), noise_(seed ? seed : 1) {
  const double s = std::clamp(seconds, 0.0, 600.0);
  buffer_.assign(static_cast<size_t>(std::llround(s * rate_)), 0.0f);
}

void Track::Put(int64_t index, float value) {
  const auto n = static_cast<int64_t>(buffer_.size());
  if (n == 0) return;
  // The % operator keeps the sign of the index, hence the correction: with 100 samples, -3 lands
  // on 97 and 105 on 5. Without wrapping, samples outside the track are dropped.
  if (wrap_) {
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  buffer_[static_cast<size_t>(index)] += value;
}

float Track::NextNoise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // The low 24 bits, 0 to 16777215, map onto -1 to 1.
  return static_cast<float>(noise_ & 0xFFFFFF) / 8388607.5f - 1.0f;
}

void Track::Add(double at, const Voice& v) {
  const double total = v.seconds + v.envelope.release;
  const auto count = static_cast<int64_t>(total * rate_);
  const auto start = static_cast<int64_t>(std::llround(at * rate_));
  const double dt = 1.0 / rate_;
  // Coefficient of the one-pole filter; 1 makes the output follow the oscillator directly.
  const double lpA = v.lowPassHz > 0 ? 1 - std::exp(-kTwoPi * v.lowPassHz / rate_) : 1;
  double phase = 0, filtered = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = i * dt;
    double hz = v.hz;
    // The glide runs over the held time plus the release. Equal times give equal pitch ratios: 440
    // to 880 Hz passes 622 Hz halfway.
    if (v.hzEnd > 0 && total > 0) hz = v.hz * std::pow(v.hzEnd / v.hz, std::min(1.0, t / total));
    if (v.vibratoHz > 0)
      hz *= std::pow(2.0, v.vibratoCents * std::sin(kTwoPi * v.vibratoHz * t) / 1200);
    const double step = hz * dt;
    double s = 0;
    switch (v.wave) {
      case Wave::Sine:
        s = std::sin(kTwoPi * phase);
        break;
      case Wave::Square:
      case Wave::Pulse: {
        const double duty = v.wave == Wave::Square ? 0.5 : std::clamp(v.duty, 0.05, 0.95);
        s = phase < duty ? 1 : -1;
        s += Blep(phase, step);
        // Shifts the phase so that the falling edge at `duty` sits at 0, where Blep expects it;
        // the minus sign is for a downward jump.
        s -= Blep(std::fmod(phase + 1 - duty, 1.0), step);
        break;
      }
      case Wave::Triangle:
        // Runs from 1 at phase 0 to -1 at 0.5 and back; with no jump, it needs no correction.
        s = 4 * std::fabs(phase - 0.5) - 1;
        break;
      case Wave::Saw:
        s = 2 * phase - 1 - Blep(phase, step);
        break;
      case Wave::Noise:
        s = NextNoise();
        break;
    }
    // Summing steps, rather than multiplying hz by t, keeps the wave continuous while the pitch
    // moves. Blep and the duty test rely on the phase staying within one cycle.
    phase += step;
    phase -= std::floor(phase);
    filtered += lpA * (s - filtered);
    Put(start + i, static_cast<float>(filtered * Level(v.envelope, t, v.seconds) * v.volume));
  }
}

void Track::Kick(double at, float volume) {
  const auto start = static_cast<int64_t>(std::llround(at * rate_));
  const auto count = static_cast<int64_t>(0.3 * rate_);
  double phase = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    // The pitch drops from 160 Hz toward 45 Hz, which gives the thump.
    const double hz = 45 + 115 * std::exp(-t * 30);
    phase += hz / rate_;
    // The ramp reaches full level in 1.25 ms, which avoids a click at the start.
    const double amp = std::exp(-t * 12) * std::min(1.0, t * 800);
    Put(start + i, static_cast<float>(std::sin(kTwoPi * phase) * amp * volume));
  }
}

void Track::Snare(double at, float volume) {
  const auto start = static_cast<int64_t>(std::llround(at * rate_));
  const auto count = static_cast<int64_t>(0.22 * rate_);
  double low = 0, phase = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double n = NextNoise();
    // `low` trails the noise, so n - low keeps the high part. The factor applies per sample, so
    // the cutoff moves with the sample rate.
    low += 0.25 * (n - low);
    phase += 185.0 / rate_;
    const double body = std::sin(kTwoPi * phase) * std::exp(-t * 35) * 0.6;
    const double rattle = (n - low) * std::exp(-t * 20);
    Put(start + i, static_cast<float>((body + rattle) * std::min(1.0, t * 1500) * volume));
  }
}

void Track::HiHat(double at, float volume, bool open) {
  const auto start = static_cast<int64_t>(std::llround(at * rate_));
  // The decay rates suit the lengths below: both hits have faded to under 3% when their loop ends.
  const double decay = open ? 12 : 60;
  const auto count = static_cast<int64_t>((open ? 0.3 : 0.08) * rate_);
  double low = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double n = NextNoise();
    low += 0.5 * (n - low);
    Put(start + i, static_cast<float>((n - low) * std::exp(-t * decay) * volume));
  }
}

void Track::NoiseBurst(double at, double seconds, double hzFrom, double hzTo, float volume) {
  const auto start = static_cast<int64_t>(std::llround(at * rate_));
  const auto count = static_cast<int64_t>(seconds * rate_);
  double y1 = 0, y2 = 0;
  for (int64_t i = 0; i < count; ++i) {
    const double f = static_cast<double>(i) / std::max<int64_t>(count, 1);
    // Both frequencies must be above 0. The glide is geometric: 4000 to 250 Hz passes 1000 Hz
    // halfway.
    const double hz = hzFrom * std::pow(hzTo / hzFrom, f);
    const double a = 1 - std::exp(-kTwoPi * hz / rate_);
    // Two poles roll the hiss off more steeply than one.
    y1 += a * (NextNoise() - y1);
    y2 += a * (y1 - y2);
    const double t = static_cast<double>(i) / rate_;
    const double amp = std::min(1.0, t * 400) * std::pow(1 - f, 2);
    Put(start + i, static_cast<float>(y2 * amp * volume));
  }
}

// Each repeat is `feedback` times the one before, and the cap of 0.95 makes the repeats die away.
// They build up in `wet`, so the dry signal is still intact when it is read.
void Track::Echo(double delaySeconds, float feedback, float mix) {
  const auto n = static_cast<int64_t>(buffer_.size());
  const auto d = static_cast<int64_t>(delaySeconds * rate_);
  if (n == 0 || d <= 0) return;
  feedback = std::clamp(feedback, 0.0f, 0.95f);
  std::vector<float> wet(buffer_.size(), 0.0f);
  // A looped track feeds its tail into its start; two passes let that settle.
  const int passes = wrap_ ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int64_t i = 0; i < n; ++i) {
      int64_t j = i - d;
      if (j < 0) {
        if (!wrap_) continue;
        // A delay may exceed the loop: with n 100 and d 250, sample 0 reads sample 50.
        j = ((j % n) + n) % n;
      }
      wet[static_cast<size_t>(i)] =
          buffer_[static_cast<size_t>(j)] + feedback * wet[static_cast<size_t>(j)];
    }
  }
  for (int64_t i = 0; i < n; ++i)
    buffer_[static_cast<size_t>(i)] += mix * wet[static_cast<size_t>(i)];
}

void Track::LowPass(double hz) {
  if (buffer_.empty() || hz <= 0) return;
  const double a = 1 - std::exp(-kTwoPi * hz / rate_);
  double y = 0;
  if (wrap_) {
    // Start from the state the end of the loop leaves, so the seam stays smooth.
    for (size_t i = buffer_.size() - std::min<size_t>(buffer_.size(), 4096); i < buffer_.size();
         ++i)
      y += a * (buffer_[i] - y);
  }
  for (float& s : buffer_) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

void Track::FadeOut(double seconds) {
  const auto n = buffer_.size();
  // A fade longer than the track covers all of it. Four samples are scaled by 1, 0.75, 0.5 and
  // 0.25.
  const auto count = std::min(n, static_cast<size_t>(std::max(0.0, seconds) * rate_));
  for (size_t i = 0; i < count; ++i)
    buffer_[n - count + i] *= static_cast<float>(count - i) / static_cast<float>(count);
}

void Track::Normalize(float peak) {
  float top = 0;
  for (float s : buffer_) top = std::max(top, std::fabs(s));
  // Avoids dividing by a zero peak.
  if (top <= 1e-9f) return;
  const float k = peak / top;
  for (float& s : buffer_) s *= k;
}

AudioClip Track::ToClip(std::string name) const {
  return AudioClip(std::move(name), buffer_, rate_);
}

}  // namespace engine::synth
