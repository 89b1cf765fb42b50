// Clips: their 16-bit samples, WAV files written and read (now, on first use or streamed),
// and playing them at the mixer's rate or another one.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Appends the low `bytes` bytes of v, least significant first, as WAV fields are stored: 44100
// (0xAC44) in two bytes becomes 44 AC. Higher bits are dropped, so a negative sample cast to
// uint32_t still ends up as its two's complement pattern.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PCM WAV file with `channels` interleaved channels of `bits`-bit samples.
std::vector<uint8_t> Wav(int channels, int bits, int rate, const std::vector<int>& samples) {
  // A frame holds one sample of every channel, so 16-bit stereo takes 4 bytes.
  const uint32_t frameBytes = static_cast<uint32_t>(channels * bits / 8);
  // `samples` already counts the values of all channels, so the channel count must not be
  // multiplied in again: six 16-bit values are 12 bytes, mono or stereo.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * bits / 8);
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size covers what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8 for
  // the data chunk's header, and the data itself.
  Put(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  // Format tag 1 means integer PCM.
  Put(out, 1, 2);
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate) * frameBytes, 4);
  Put(out, frameBytes, 2);
  Put(out, static_cast<uint32_t>(bits), 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, dataBytes, 4);
  for (int s : samples) Put(out, static_cast<uint32_t>(s), bits / 8);
  return out;
}

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Log::SetConsoleEnabled(false);
    // Info entries are left out, so a test can ask for no problems or exactly one. The sink
    // captures the fixture, so TearDown has to remove it before the fixture is destroyed.
    sink = Log::AddSink([this](const LogEntry& e) {
      if (e.level != LogLevel::Info) problems.push_back(e.text);
    });
    std::string pattern = (std::filesystem::temp_directory_path() / "audio-clip-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
    // `pattern` holds the real folder name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload does not throw for a file system error, so the sink and the clock
    // are still restored below.
    std::filesystem::remove_all(folder, ignored);
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    Time::Reset();
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string path = (folder / name).string();
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the caller gets the path. Writing the same name again replaces the old contents.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  int sink = 0;
  std::vector<std::string> problems;
  std::filesystem::path folder;
};

TEST_F(AudioClipTest, SamplesAreKeptAtSixteenBitsAndClampedToTheirRange) {
  const AudioClip clip("tone", {0.5f, -0.25f, 2.0f, -3.0f, 0.0f}, 22050);
  // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5, kept as 16384, and -0.25 gives
  // -8191.75, kept as -8192. Out of range values, 2 and -3, end at 1 and -1.
  const std::vector<float> expected = {16384 / 32767.0f, -8192 / 32767.0f, 1, -1, 0};
  ASSERT_EQ(clip.SampleCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(clip.Samples()[i], expected[i]) << i;
  EXPECT_EQ(clip.SampleRate(), 22050);
  EXPECT_DOUBLE_EQ(clip.Length(), 5.0 / 22050);
  EXPECT_EQ(clip.Peak(), 1.0f);
  // The expected value uses the unrounded inputs, with the two clamped samples counted as 1 each,
  // so the tolerance has to cover the rounding to 16 bits.
  EXPECT_NEAR(clip.Rms(), std::sqrt((0.25 + 0.0625 + 1 + 1) / 5), 1e-4);
  EXPECT_EQ(clip.Samples().data(), clip.Samples().data()) << "made once, then kept";

  const AudioClip empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_TRUE(empty.Samples().empty());
  EXPECT_EQ(empty.Peak(), 0);
  EXPECT_EQ(empty.Rms(), 0);
}

TEST_F(AudioClipTest, AWavFileReadsBackAsTheClipItWasWrittenFrom) {
  std::vector<float> samples(1000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(i * 0.05f) * 0.7f;
  const AudioClip written("wave", samples, 32000);
  const std::vector<uint8_t> wav = written.ToWav();
  const AudioClip read = AudioClip::LoadWav("wave", Write("wave.wav", wav));
  ASSERT_EQ(read.SampleCount(), written.SampleCount());
  EXPECT_EQ(read.SampleRate(), 32000);
  // The comparison is with the written clip's samples, not the sine values: those were rounded
  // once when the clip was made, and from there the round trip must be exact.
  for (size_t i = 0; i < samples.size(); ++i)
    ASSERT_EQ(read.Samples()[i], written.Samples()[i]) << i;
  EXPECT_EQ(read.Peak(), written.Peak());
  EXPECT_EQ(read.Rms(), written.Rms());
  EXPECT_EQ(read.ToWav(), wav);
  EXPECT_TRUE(problems.empty());
}

TEST_F(AudioClipTest, FilesThatAreNotSixteenBitMonoAreMixedDownOrRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<float> samples;  // empty: refused
    // Part of the single log entry the case must produce, or null when the case expects no
    // particular entry, as for a valid file that simply holds no samples.
    const char* problem;
  };
  // In the stereo case each pair is averaged: (16384, 0) gives 8192, (-32767, -32767) gives -1 and
  // (-2000, 2000) gives 0. The mask on -2000 leaves its 16-bit pattern, the same two bytes Put
  // would write without it.
  const std::vector<Case> cases = {
      {"stereo is mixed down",
       Wav(2, 16, 44100, {16384, 0, -32767, -32767, 0xFFFF & -2000, 2000}),
       {8192 / 32767.0f, -1, 0},
       nullptr},
      {"8-bit is refused", Wav(1, 8, 44100, {10, 200, 128}), {}, "is not 16-bit PCM"},
      {"no samples", Wav(1, 16, 44100, {}), {}, nullptr},
      {"not a WAV file", {'n', 'o', 'p', 'e'}, {}, "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is shared by all cases, so it is emptied before each one to keep the count of one
    // meaningful.
    problems.clear();
    const AudioClip clip = AudioClip::LoadWav("x", Write("case.wav", c.bytes));
    ASSERT_EQ(clip.SampleCount(), c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) EXPECT_EQ(clip.Samples()[i], c.samples[i]) << i;
    if (c.problem) {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
  problems.clear();
  EXPECT_TRUE(AudioClip::LoadWav("x", (folder / "missing.wav").string()).Empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot read"), std::string::npos);
}

TEST_F(AudioClipTest, AClipReadOnFirstUseOpensItsFileOnlyThenAndOnceForEveryCopy) {
  const std::string path = (folder / "later.wav").string();
  const AudioClip clip = AudioClip::LoadWavOnFirstUse("later", path);
  // The copy is made before anything is read, so the checks below show that both objects share one
  // loaded state.
  const AudioClip copy = clip;
  EXPECT_EQ(clip.Name(), "later");
  EXPECT_FALSE(clip.InMemory());
  // The file is written after the clip is made: only its first use reads it.
  const AudioClip source("source", std::vector<float>(2205, 0.5f));
  Write("later.wav", source.ToWav());
  // 2205 samples at 44100 per second last 0.05 s. Asking the copy for its length is the first use,
  // and it loads the original as well.
  EXPECT_DOUBLE_EQ(copy.Length(), 0.05);
  EXPECT_TRUE(clip.InMemory());
  // With the file gone, a second read would fail and be logged, so the checks that follow can only
  // pass from memory.
  std::filesystem::remove(path);
  EXPECT_EQ(clip.SampleCount(), 2205u) << "read once, through the copy";
  EXPECT_EQ(clip.Peak(), source.Peak());
  EXPECT_TRUE(problems.empty());

  // A file that cannot be read makes an empty clip, logged at first use, once.
  const AudioClip missing = AudioClip::LoadWavOnFirstUse("missing", path);
  EXPECT_TRUE(problems.empty());
  AudioSource player;
  // `path` was deleted above, so this clip has no file to read. Play finds it empty and does not
  // start, and the later Empty call must not log the failure again.
  player.SetClip(missing);
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(missing.Empty());
  EXPECT_EQ(missing.Name(), "missing");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot read"), std::string::npos);
}

TEST_F(AudioClipTest, AStreamedClipReadsOnlyItsHeaderUntilItsSamplesAreAskedFor) {
  std::vector<float> samples(3000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(i * 0.01f) * 0.5f;
  const AudioClip source("source", samples, 32000);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t count;
    bool headerOnly;  // the length comes without the samples
  };
  const std::vector<Case> cases = {
      {"mono 16-bit", source.ToWav(), 3000, true},
      {"stereo is read whole and mixed down", Wav(2, 16, 32000, {100, 300, -50, -150}), 2, false},
      {"8-bit is refused", Wav(1, 8, 44100, {10, 200, 128}), 0, false},
      {"not a WAV file", {'n', 'o', 'p', 'e'}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    problems.clear();
    // Every case reuses one file name, which works because the previous case's clips are gone by
    // then.
    const std::string path = Write("streamed.wav", c.bytes);
    const AudioClip clip = AudioClip::StreamWav("streamed", path);
    EXPECT_TRUE(problems.empty()) << "nothing is read before the first use";
    ASSERT_EQ(clip.SampleCount(), c.count);
    // A file that cannot be streamed, refused ones included, counts as in memory after the first
    // use, since nothing is left to read later.
    EXPECT_EQ(clip.InMemory(), !c.headerOnly);
    EXPECT_EQ(problems.size(), c.count == 0 ? 1u : 0u) << "a refused file is logged once";
    const AudioClip whole = AudioClip::LoadWav("whole", path);
    // Drops the entries of both the first use and LoadWav, so the last check of the case shows
    // that asking a refused clip for its samples logs nothing more.
    problems.clear();
    ASSERT_EQ(clip.Samples().size(), whole.Samples().size());
    for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(clip.Samples()[i], whole.Samples()[i]) << i;
    EXPECT_EQ(clip.Peak(), whole.Peak());
    EXPECT_TRUE(clip.InMemory());
    EXPECT_TRUE(problems.empty());
  }
  // The rate and the length come from the header.
  const AudioClip clip = AudioClip::StreamWav("again", Write("again.wav", source.ToWav()));
  EXPECT_EQ(clip.SampleRate(), 32000);
  EXPECT_DOUBLE_EQ(clip.Length(), 3000.0 / 32000);
  // ToWav needs the samples, so this check that only the header was read has to come before it.
  EXPECT_FALSE(clip.InMemory());
  EXPECT_EQ(clip.ToWav(), source.ToWav());
}

TEST_F(AudioClipTest, ClipsPlayOnTheMixerAtItsRateAndAtOthers) {
  AudioSettings settings;
  settings.headless = true;
  AudioSystem system(settings);
  if (!system.HasDevice()) GTEST_SKIP() << "no dummy audio driver here";
  // Long enough that the mixer, which runs in real time, is still playing at the checks.
  const std::string slow =
      Write("slow.wav", AudioClip("slow", std::vector<float>(22050 * 20, 0.2f), 22050).ToWav());
  const std::string music =
      Write("music.wav", AudioClip("music", std::vector<float>(44100 * 20, 0.2f)).ToWav());
  const std::vector<AudioClip> clips = {
      AudioClip("mixer rate", std::vector<float>(44100 * 20, 0.3f)),
      AudioClip("half rate", std::vector<float>(22050 * 20, 0.3f), 22050),
      AudioClip::LoadWavOnFirstUse("read on play", slow),
      AudioClip::StreamWav("streamed", music),
      AudioClip::StreamWav("streamed at half rate", slow),
  };
  // Declared after `system`, so the sources are destroyed while the mixer still exists.
  std::vector<std::unique_ptr<AudioSource>> sources;
  for (const AudioClip& clip : clips) {
    sources.push_back(std::make_unique<AudioSource>());
    sources.back()->SetClip(clip);
    sources.back()->Play();
    EXPECT_TRUE(sources.back()->IsPlaying()) << clip.Name();
  }
  EXPECT_EQ(system.ActiveChannelCount(), 5);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // A stream plays the file at the mixer's rate; at another rate its samples are converted.
  EXPECT_FALSE(clips[3].InMemory());
  EXPECT_TRUE(clips[4].InMemory());

  // A clip played again, and by a second source, reuses what the mixer prepared; a stream
  // opens its file again for each.
  sources[1]->Play();
  AudioSource again, alongside;
  again.SetClip(clips[1]);
  again.Play();
  alongside.SetClip(clips[3]);
  alongside.Play();
  // Playing sources[1] again restarts it without taking a further channel, so only the two new
  // sources add to the five.
  EXPECT_EQ(system.ActiveChannelCount(), 7);
  // Pausing, resuming, looping and restarting a stream must leave it with one channel, so the
  // count stays at 7.
  sources[3]->Pause();
  sources[3]->UnPause();
  sources[3]->SetLoop(true);
  sources[3]->Play();
  EXPECT_EQ(system.ActiveChannelCount(), 7);
  sources[3]->Stop();
  alongside.Stop();
  EXPECT_EQ(system.ActiveChannelCount(), 5);
  EXPECT_FALSE(clips[3].InMemory());

  // A stream whose file went away is logged and stays silent; the source goes on logically.
  std::filesystem::remove(music);
  // This source was stopped above, so Play has to open the deleted file again. That fails, and no
  // channel is taken, yet IsPlaying is true because it follows engine time, not the mixer.
  sources[3]->Play();
  EXPECT_TRUE(sources[3]->IsPlaying());
  EXPECT_EQ(system.ActiveChannelCount(), 5);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot stream clip \"streamed\""), std::string::npos) << problems[0];

  // One 21 s frame carries engine time past the end of the 20 s clip without any real waiting.
  Time::BeginFrame(21);
  EXPECT_FALSE(again.IsPlaying());
}

}  // namespace
}  // namespace engine
