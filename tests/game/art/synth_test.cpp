// The synthesised effects and music: lengths, loudness, no clipping, clean ends and seams.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/synth_track.h"
#include "game/art/game_sounds.h"

namespace game {
namespace {

using engine::AudioClip;
namespace synth = engine::synth;

// One row of the clip table. `name` is both the name the clip must report and the stem of the WAV
// file written for it. `loop` picks the edge check: a seam comparison for looping music, near
// silence at both ends for one-shot sounds.
struct ClipCase {
  const char* name;
  std::function<AudioClip()> make;
  double seconds;
  bool loop;
};

// The table is built on the first call and shared by both clip tests, so a row added here gets the
// length, loudness and WAV checks together. The game music's length works out as 32 * 60 / 140,
// about 13.714 s.
const std::vector<ClipCase>& Clips() {
  static const std::vector<ClipCase> clips = {
      {"click", GameSounds::Click, 0.08, false},
      {"drill", GameSounds::Drill, 0.12, false},
      {"reward", GameSounds::Reward, 1.2, false},
      {"point", GameSounds::Point, 0.14, false},
      {"explode", GameSounds::Explode, 1.3, false},
      {"game over", GameSounds::GameOver, 2.0, false},
      {"ting", GameSounds::Ting, 0.5, false},
      {"menu music", GameSounds::MenuMusic, 16.0, true},
      {"game music", GameSounds::GameMusic, 8 * 4 * 60.0 / 140.0, true},
  };
  return clips;
}

// Takes absolute values, so a negative swing counts as much as a positive one. An empty span gives
// 0.
float PeakOf(std::span<const float> s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(Synth, ClipsHaveTheirLengthsAreAudibleAndDoNotClip) {
  for (const ClipCase& c : Clips()) {
    const AudioClip clip = c.make();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clip.Name(), c.name);
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_NEAR(clip.Length(), c.seconds, 0.001);
    EXPECT_GT(clip.Peak(), 0.1f);
    EXPECT_LT(clip.Peak(), 0.9f);
    // The bound scales with the clip's own peak: at a peak of 0.8 the RMS must exceed 0.04.
    EXPECT_GT(clip.Rms(), clip.Peak() * 0.05f) << "not just a spike";
    auto s = clip.Samples();
    // The subtraction `s.size() - edge` below is unsigned, so a clip needs at least 441 samples.
    // The shortest row, 0.08 s, has about 3528.
    const size_t edge = 441;  // 10 ms
    if (c.loop) {
      // The end flows into the start: no jump bigger than the music's own steps.
      float biggestStep = 0;
      for (size_t i = 1; i < s.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
      // The jump from the last sample back to the first is treated as one more step of the
      // waveform.
      EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep);
    } else {
      // One-shot sounds start and end near silence, so they never click.
      EXPECT_LT(std::fabs(s.front()), 0.05f);
      // The start is tested on one sample, since a sound may rise at once, but the whole last 10
      // ms must have faded.
      EXPECT_LT(PeakOf(s.subspan(s.size() - edge)), 0.05f);
    }
  }
}

TEST(Synth, ClipsAreRenderedOnceAndWrittenAsWavFiles) {
  for (const ClipCase& c : Clips()) {
    const AudioClip a = c.make();
    const AudioClip b = c.make();
    EXPECT_TRUE(a.SameAs(b)) << c.name;
    const std::vector<uint8_t> wav = a.ToWav();
    // The size is a 44-byte header plus two bytes per sample: 3528 samples give 7100 bytes. It is
    // an ASSERT because the lines below read the first 12 bytes through iterators.
    ASSERT_EQ(wav.size(), 44 + a.SampleCount() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    std::string file = std::string(DIGGER_AUDIO_OUTPUT_DIR) + "/" + c.name + ".wav";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
}

TEST(SynthTrack, VoicesLandWhereTheyArePlacedAndWrapOnlyWhenLooping) {
  synth::Voice v;
  v.wave = synth::Wave::Sine;
  v.seconds = 0.1;
  v.envelope = {0.001, 0.05, 1, 0.01};
  synth::Track once(1.0);
  once.Add(0.95, v);  // runs 0.06 s past the end
  synth::Track looped(1.0, true);
  looped.Add(0.95, v);
  // A looping track folds the overhang back to its start, so the first 2000 samples, about 45 ms
  // at 44100 Hz, tell the two tracks apart.
  auto head = [](const synth::Track& t) { return PeakOf(std::span(t.Samples()).first(2000)); };
  EXPECT_EQ(head(once), 0.0f);
  EXPECT_GT(head(looped), 0.3f);
  // At 44100 Hz the voice begins at about sample 41895, so everything before sample 40000 must
  // still be zero.
  EXPECT_EQ(PeakOf(std::span(once.Samples()).first(40000)), 0.0f);

  synth::Track silent(0.5);
  // Silence has no peak to raise to 0.8, so it must stay at zero.
  silent.Normalize(0.8f);
  EXPECT_EQ(PeakOf(silent.Samples()), 0.0f);
  EXPECT_NEAR(synth::NoteHz(69), 440.0, 1e-9);
  // Twelve notes up is an octave, which doubles the frequency: 440 becomes 880.
  EXPECT_NEAR(synth::NoteHz(81), 880.0, 1e-9);
  EXPECT_TRUE(synth::Track(-3).Samples().empty());
}

}  // namespace
}  // namespace game
