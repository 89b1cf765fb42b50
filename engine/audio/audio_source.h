#pragma once
// Plays one clip at a time, with play, pause, stop, mute, loop and volume. Its state follows
// the engine's unscaled time (Time::unscaledTime), so `isPlaying` turns false once the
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
  void setClip(AudioClip clip);
  const AudioClip& clip() const { return clip_; }

  // Starts the clip from the beginning (restarting it if it plays); on a paused source it
  // resumes instead. An empty clip plays nothing.
  void Play();
  void Pause();    // only while playing
  void UnPause();  // only while paused
  void Stop();

  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Position in the clip, seconds (0 when stopped or finished).
  double time() const;

  void setMute(bool mute);
  bool mute() const { return mute_; }
  // Turning looping off lets the current pass finish.
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  void setVolume(float volume);  // clamped to [0, 1]
  float volume() const { return volume_; }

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
