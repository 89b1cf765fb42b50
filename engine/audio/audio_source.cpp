/*
 * Keeps a sound's playing state by the clock and mirrors it on a mixer channel when the audio
 * system lends one. Position is derived from `startedAt_`, so resuming and changing the loop work
 * by moving that start. `system_` and `channel_` are set and cleared together, and a null
 * `system_` skips the mixer calls.
 */
#include "engine/audio/audio_source.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/time.h"

namespace engine {

// The system holds a raw pointer to this source, so the channel goes back before the source
// disappears.
AudioSource::~AudioSource() {
  StopOutput();
}

double AudioSource::Now() {
  return Time::UnscaledTime();
}

double AudioSource::Elapsed() const {
  return std::max(0.0, Now() - startedAt_);
}

void AudioSource::SetClip(AudioClip clip) {
  Stop();
  clip_ = std::move(clip);
}

bool AudioSource::IsPlaying() const {
  // `state_` stays Playing after a clip runs out; the time test below is what ends it.
  if (state_ != State::Playing || clip_.Empty()) return false;
  return loop_ || Elapsed() < clip_.Length();
}

double AudioSource::GetTime() const {
  if (state_ == State::Paused) return pausedAt_;
  if (!IsPlaying()) return 0;
  const double elapsed = Elapsed();
  // A 2-second clip looping for 5 seconds is at 1.
  return loop_ ? std::fmod(elapsed, clip_.Length()) : elapsed;
}

void AudioSource::Play() {
  if (state_ == State::Paused) {
    UnPause();
    return;
  }
  StopOutput();
  if (clip_.Empty()) {
    state_ = State::Stopped;
    return;
  }
  state_ = State::Playing;
  startedAt_ = Now();
  StartOutput();
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  // Read before the state changes, since GetTime returns the old `pausedAt_` once paused.
  pausedAt_ = GetTime();
  state_ = State::Paused;
  if (system_) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Paused at 3 and resumed at time 10, the start becomes 7, so Elapsed continues from 3.
  startedAt_ = Now() - pausedAt_;
  if (system_) Mix_Resume(channel_);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  pausedAt_ = 0;
  StopOutput();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  // NaN is replaced first because clamp would let it through.
  volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  if (!IsPlaying()) {
    loop_ = loop;
    return;
  }
  // Keep the position within the current pass, so turning looping off finishes this pass.
  const double position = GetTime();
  loop_ = loop;
  startedAt_ = Now() - position;
  if (system_ && !loop) {
    // The mixer loops the channel for ever; have it stop where this pass ends.
    Mix_ExpireChannel(channel_, static_cast<int>((clip_.Length() - position) * 1000) + 1);
  }
}

int AudioSource::MixerVolume() const {
  return mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME));
}

void AudioSource::ApplyVolume() {
  if (system_) Mix_Volume(channel_, MixerVolume());
}

void AudioSource::StartOutput() {
  StopOutput();
  AudioSystem* system = AudioSystem::Current();
  if (!system) return;
  // A muted source still takes a channel, at volume 0, so unmuting is heard mid-clip.
  const int channel = system->Start(this, clip_, loop_, MixerVolume());
  if (channel < 0) return;
  system_ = system;
  channel_ = channel;
}

void AudioSource::StopOutput() {
  if (system_) system_->Release(this, channel_);
  system_ = nullptr;
  channel_ = -1;
}

}  // namespace engine
