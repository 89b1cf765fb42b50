#pragma once
// Plays one clip at a time, with play, pause, stop, mute, loop and volume. Its state follows
// the engine's unscaled time (Time::UnscaledTime), so `IsPlaying` turns false once the
// clip's length has passed, with or without a sound device; a paused source keeps its
// position. Sound goes out through AudioSystem::Current() when there is one.
#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSystem;

class AudioSource {
 public:
  AudioSource() = default;
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Setting a clip stops the current one.
  void SetClip(AudioClip clip);
  const AudioClip& Clip() const { return clip_; }

  // Starts the clip from the beginning (restarting it if it plays); on a paused source it
  // resumes instead. An empty clip plays nothing.
  void Play();
  void Pause();    // only while playing
  void UnPause();  // only while paused
  void Stop();

  bool IsPlaying() const;
  bool IsPaused() const { return state_ == State::Paused; }
  // Position in the clip, seconds (0 when stopped or finished).
  double GetTime() const;

  void SetMute(bool mute);
  bool Mute() const { return mute_; }
  // Turning looping off lets the current pass finish.
  void SetLoop(bool loop);
  bool Loop() const { return loop_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  float Volume() const { return volume_; }

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  static double Now();
  double Elapsed() const;  // seconds since the start of the current pass or loop run
  void StartOutput();
  void StopOutput();
  void ApplyVolume();
  int MixerVolume() const;
  void ChannelLost() {
    system_ = nullptr;
    channel_ = -1;
  }

  AudioClip clip_;
  State state_ = State::Stopped;
  double startedAt_ = 0;  // engine time at position 0 of this run
  double pausedAt_ = 0;   // position when paused
  bool mute_ = false, loop_ = false;
  float volume_ = 1;
  AudioSystem* system_ = nullptr;
  int channel_ = -1;
};

}  // namespace engine
