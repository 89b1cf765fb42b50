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

AudioClip Beep(double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.3f : -0.3f;
  return AudioClip("beep", std::move(samples));
}

class AudioSourceTest : public ::testing::Test {
 protected:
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
  static void Advance(double seconds) { Time::BeginFrame(seconds); }
  int sink = 0;
  std::vector<std::string> warnings;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnEngineTime) {
  AudioSource source;
  source.setClip(Beep(1.0));
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Advance(0.6);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.6, 1e-9);
  Advance(0.39);
  EXPECT_TRUE(source.isPlaying());
  Advance(0.02);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);

  source.Play();  // again, from the start
  Advance(0.5);
  source.Play();  // while playing: restarts
  Advance(0.7);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayResumesIt) {
  AudioSource source;
  source.setClip(Beep(1.0));
  source.Pause();  // not playing: nothing to pause
  EXPECT_FALSE(source.isPaused());
  source.Play();
  Advance(0.4);
  source.Pause();
  EXPECT_TRUE(source.isPaused());
  EXPECT_FALSE(source.isPlaying());
  Advance(5);
  EXPECT_NEAR(source.time(), 0.4, 1e-9);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  Advance(0.5);
  source.Pause();
  source.Play();  // on a paused source: resumes
  Advance(0.05);
  EXPECT_NEAR(source.time(), 0.95, 1e-9);
  Advance(0.1);
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();  // not paused: nothing
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingRunsOnUntilTurnedOffThenFinishesThePass) {
  AudioSource source;
  source.setClip(Beep(1.0));
  source.setLoop(true);
  source.Play();
  Advance(3.25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-9);
  source.setLoop(false);
  Advance(0.7);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.95, 1e-9);
  Advance(0.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ClipChangesEmptyClipsAndSettings) {
  AudioSource source;
  source.Play();  // no clip
  EXPECT_FALSE(source.isPlaying());
  source.setClip(Beep(1.0));
  source.Play();
  source.setClip(Beep(2.0));  // stops the old one
  EXPECT_FALSE(source.isPlaying());
  source.setClip(AudioClip("nothing", {}));
  source.Play();
  EXPECT_FALSE(source.isPlaying());

  source.setVolume(3);
  EXPECT_EQ(source.volume(), 1);
  source.setVolume(-1);
  EXPECT_EQ(source.volume(), 0);
  source.setVolume(std::nanf(""));
  EXPECT_EQ(source.volume(), 0);
  source.setMute(true);
  EXPECT_TRUE(source.mute());
  // Muted sources still play (and finish) logically.
  source.setClip(Beep(0.5));
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, OnTheDummyDriverSourcesTakeAndGiveBackMixerChannels) {
  AudioSettings settings;
  settings.headless = true;
  settings.channels = 2;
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
    sources.back()->setClip(beep);
    sources.back()->Play();
  }
  EXPECT_EQ(system->ChannelCount(), 4);  // grown past the two it started with
  EXPECT_EQ(system->ActiveChannelCount(), 3);
  sources[0]->setVolume(0.2f);
  sources[0]->setMute(true);
  sources[1]->Pause();
  sources[1]->UnPause();
  sources[2]->Stop();
  EXPECT_EQ(system->ActiveChannelCount(), 2);
  sources[1].reset();  // a destroyed source frees its channel
  EXPECT_EQ(system->ActiveChannelCount(), 1);

  // Channels of sources that finished on the engine's time are reused before growing.
  Advance(21);
  for (int i = 0; i < 4; ++i) {
    sources.push_back(std::make_unique<AudioSource>());
    sources.back()->setClip(beep);
    sources.back()->Play();
  }
  EXPECT_EQ(system->ChannelCount(), 4);
  EXPECT_FALSE(sources[0]->isPlaying());

  // The system going away leaves sources working silently.
  AudioSource& survivor = *sources.back();
  system.reset();
  EXPECT_EQ(AudioSystem::Current(), nullptr);
  EXPECT_TRUE(survivor.isPlaying());
  survivor.setVolume(0.5f);
  survivor.Pause();
  survivor.Play();
  survivor.Stop();
  EXPECT_FALSE(survivor.isPlaying());
}

TEST_F(AudioSourceTest, WhenNoDeviceOpensSourcesStillWorkLogically) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  {
    AudioSystem system;
    EXPECT_FALSE(system.HasDevice());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("silently"), std::string::npos);
    AudioSource source;
    source.setClip(Beep(0.3));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Advance(0.31);
    EXPECT_FALSE(source.isPlaying());
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);

  AudioSettings quiet;
  quiet.openDevice = false;
  AudioSystem first(quiet);
  EXPECT_FALSE(first.HasDevice());
  EXPECT_EQ(first.ChannelCount(), 0);
  AudioSystem second(quiet);  // one system at a time
  EXPECT_EQ(AudioSystem::Current(), &first);
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace engine
