// Audio sources on the engine's time, silent and on SDL's dummy audio driver.
#include "engine/audio/audio_source.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Makes a square wave that changes sign every 50 samples, so a period is 100 samples, or 441 Hz at
// 44100. The sample count is truncated to a whole number.
AudioClip Beep(double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.3f : -0.3f;
  return AudioClip("beep", std::move(samples));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Engine time and console logging are global, so they are set here and put back in TearDown to
  // keep one test from affecting the next.
  void SetUp() override {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    sink = Log::AddSink([this](const LogEntry& e) {
      if (e.level != LogLevel::Info) warnings.push_back(e.text);
    });
  }
  void TearDown() override {
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    Time::Reset();
  }
  // Moves engine time on by one frame of this length. Nothing sleeps, so clips of many seconds can
  // finish at once.
  static void Advance(double seconds) { Time::BeginFrame(seconds); }
  int sink = 0;
  std::vector<std::string> warnings;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnEngineTime) {
  AudioSource source;
  source.SetClip(Beep(1.0));
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.6);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.GetTime(), 0.6, 1e-9);
  Advance(0.39);
  EXPECT_TRUE(source.IsPlaying());
  // 0.6 + 0.39 = 0.99 s was still inside the clip. This step reaches 1.01 s, which ends it and
  // returns the position to 0.
  Advance(0.02);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.GetTime(), 0);

  source.Play();  // again, from the start
  Advance(0.5);
  source.Play();  // while playing: restarts
  // Without the restart the position would be 0.5 + 0.7 = 1.2 s, past the end. With it the source
  // is only 0.7 s in.
  Advance(0.7);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayResumesIt) {
  AudioSource source;
  source.SetClip(Beep(1.0));
  source.Pause();  // not playing: nothing to pause
  EXPECT_FALSE(source.IsPaused());
  source.Play();
  Advance(0.4);
  source.Pause();
  EXPECT_TRUE(source.IsPaused());
  EXPECT_FALSE(source.IsPlaying());
  // Time spent paused does not count, so the position stays at 0.4 s.
  Advance(5);
  EXPECT_NEAR(source.GetTime(), 0.4, 1e-9);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.5);
  source.Pause();
  source.Play();  // on a paused source: resumes
  Advance(0.05);
  // 0.4 + 0.5 + 0.05 = 0.95 s. A Play that restarted instead of resuming would give 0.05.
  EXPECT_NEAR(source.GetTime(), 0.95, 1e-9);
  Advance(0.1);
  EXPECT_FALSE(source.IsPlaying());
  source.UnPause();  // not paused: nothing
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingRunsOnUntilTurnedOffThenFinishesThePass) {
  AudioSource source;
  source.SetClip(Beep(1.0));
  source.SetLoop(true);
  source.Play();
  Advance(3.25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.GetTime(), 0.25, 1e-9);
  // Turning the loop off must keep the place in the current pass: 0.25 + 0.7 = 0.95 s still plays,
  // although 3.95 s have gone by since Play.
  source.SetLoop(false);
  Advance(0.7);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.GetTime(), 0.95, 1e-9);
  Advance(0.1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ClipChangesEmptyClipsAndSettings) {
  AudioSource source;
  source.Play();  // no clip
  EXPECT_FALSE(source.IsPlaying());
  source.SetClip(Beep(1.0));
  source.Play();
  source.SetClip(Beep(2.0));  // stops the old one
  EXPECT_FALSE(source.IsPlaying());
  source.SetClip(AudioClip("nothing", {}));
  source.Play();
  EXPECT_FALSE(source.IsPlaying());

  // Volume is held to the range 0 to 1, so 3 becomes 1 and -1 becomes 0.
  source.SetVolume(3);
  EXPECT_EQ(source.Volume(), 1);
  source.SetVolume(-1);
  EXPECT_EQ(source.Volume(), 0);
  // NaN compares false with every number, so a plain clamp could let it through. The volume must
  // still read 0.
  source.SetVolume(std::nanf(""));
  EXPECT_EQ(source.Volume(), 0);
  source.SetMute(true);
  EXPECT_TRUE(source.Mute());
  // Muted sources still play (and finish) logically.
  source.SetClip(Beep(0.5));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OnTheDummyDriverSourcesTakeAndGiveBackMixerChannels) {
  AudioSettings settings;
  settings.headless = true;
  settings.channels = 2;
  // Held by pointer so that the test can destroy the system while its sources are still alive.
  auto system = std::make_unique<AudioSystem>(settings);
  ASSERT_EQ(AudioSystem::Current(), system.get());
  if (!system->HasDevice()) GTEST_SKIP() << "no dummy audio driver here";
  EXPECT_EQ(system->DriverName(), "dummy");
  EXPECT_TRUE(warnings.empty());

  // Long enough that the mixer, which runs in real time, is still playing at the checks.
  const AudioClip beep = Beep(20);
  std::vector<std::unique_ptr<AudioSource>> sources;
  for (int i = 0; i < 3; ++i) {
    sources.push_back(std::make_unique<AudioSource>());
    sources.back()->SetClip(beep);
    sources.back()->Play();
  }
  EXPECT_EQ(system->ChannelCount(), 4);  // grown past the two it started with
  EXPECT_EQ(system->ActiveChannelCount(), 3);
  sources[0]->SetVolume(0.2f);
  sources[0]->SetMute(true);
  sources[1]->Pause();
  sources[1]->UnPause();
  sources[2]->Stop();
  // Muting, or pausing and resuming, does not give up a channel, but Stop does, so three become
  // two.
  EXPECT_EQ(system->ActiveChannelCount(), 2);
  // This leaves a null entry in the vector, so sources[1] must not be used from here on.
  sources[1].reset();  // a destroyed source frees its channel
  EXPECT_EQ(system->ActiveChannelCount(), 1);

  // Channels of sources that finished on the engine's time are reused before growing.
  Advance(21);
  for (int i = 0; i < 4; ++i) {
    sources.push_back(std::make_unique<AudioSource>());
    sources.back()->SetClip(beep);
    sources.back()->Play();
  }
  EXPECT_EQ(system->ChannelCount(), 4);
  EXPECT_FALSE(sources[0]->IsPlaying());

  // The system going away leaves sources working silently.
  AudioSource& survivor = *sources.back();
  system.reset();
  EXPECT_EQ(AudioSystem::Current(), nullptr);
  EXPECT_TRUE(survivor.IsPlaying());
  survivor.SetVolume(0.5f);
  survivor.Pause();
  survivor.Play();
  survivor.Stop();
  EXPECT_FALSE(survivor.IsPlaying());
}

TEST_F(AudioSourceTest, WhenNoDeviceOpensSourcesStillWorkLogically) {
  // Override priority makes the hint win over an SDL_AUDIODRIVER environment variable. The hint is
  // global to the process, so it is reset once the system has been tried.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  {
    AudioSystem system;
    EXPECT_FALSE(system.HasDevice());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("silently"), std::string::npos);
    AudioSource source;
    source.SetClip(Beep(0.3));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.31);
    EXPECT_FALSE(source.IsPlaying());
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);

  AudioSettings quiet;
  quiet.openDevice = false;
  AudioSystem first(quiet);
  EXPECT_FALSE(first.HasDevice());
  EXPECT_EQ(first.ChannelCount(), 0);
  AudioSystem second(quiet);  // one system at a time
  EXPECT_EQ(AudioSystem::Current(), &first);
  // One warning is from the failed driver and one from `second`. Choosing not to open a device
  // logs nothing.
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace engine
