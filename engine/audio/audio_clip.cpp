/*
 * Turns float samples or WAV files into shared 16-bit mono data and answers questions about it.
 * Whatever needs a length, rate or samples goes through Load, which does any reading the clip put
 * off, or through LoadSamples, which also fetches a streamed clip's samples. Both are const yet
 * change the shared Data, so the first use of one copy serves them all. ReadWavHeader only locates
 * the samples; ReadWav takes over when it turns a file down.
 */
#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/audio/audio_clip_data.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Full scale is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
constexpr float kScale = 32767.0f;

// Name() returns a reference, so a clip without data needs a string that outlives the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

// Low byte first on any machine, as WAV stores it: 0x1234 is appended as 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

int16_t Quantise(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kScale));
}

}  // namespace

// A streamed clip can have a count while `pcm` is still null, so callers pass what LoadSamples
// returns, not Load.
std::span<const int16_t> AudioClip::Pcm(const Data* data) {
  if (!data || data->count == 0) return {};
  return {data->pcm.get(), data->count};
}

// An unreadable file or wrong format leaves `data` untouched. A file without one whole frame also
// returns false, but after the fields are set, so callers discard or reset them.
bool AudioClip::ReadWav(Data& data, const std::string& path) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) {
    Log::Error("Audio: cannot read " + path + ": " + SDL_GetError());
    return false;
  }
  if (spec.format != AUDIO_S16LSB || spec.channels == 0) {
    SDL_FreeWAV(buffer);
    Log::Error("Audio: " + path + " is not 16-bit PCM");
    return false;
  }
  // Division drops an incomplete last frame: 10 bytes of stereo make 2 frames.
  const size_t frames = bytes / 2 / spec.channels;
  if (spec.channels == 1 && AUDIO_S16LSB == AUDIO_S16SYS) {
    // Mono in the machine's byte order: the reader's buffer is kept as the samples.
    data.pcm = std::shared_ptr<int16_t[]>(reinterpret_cast<int16_t*>(buffer), [](int16_t* p) {
      // The buffer was allocated by SDL, so it must go back through SDL_FreeWAV rather than
      // delete[].
      SDL_FreeWAV(reinterpret_cast<Uint8*>(p));
    });
  } else {
    // Mixed down the way a clip of the channels' mean in [-1, 1] would be kept.
    data.pcm = std::shared_ptr<int16_t[]>(new int16_t[frames]);
    for (size_t i = 0; i < frames; ++i) {
      float sum = 0;
      for (int c = 0; c < spec.channels; ++c) {
        // Byte offset of the sample: frame 3, channel 1 of a stereo file is at (3 * 2 + 1) * 2 =
        // 14.
        const size_t at = (i * spec.channels + c) * 2;
        sum += static_cast<int16_t>(buffer[at] | (buffer[at + 1] << 8)) / kScale;
      }
      data.pcm[i] = Quantise(sum / spec.channels);
    }
    SDL_FreeWAV(buffer);
  }
  data.count = frames;
  data.sampleRate = std::clamp(spec.freq, 8000, 192000);
  return frames > 0;
}

// Walks the chunks until "data" without touching `pcm`. A rate stored before a false return does
// no harm, as a successful ReadWav overwrites it.
bool AudioClip::ReadWavHeader(Data& data, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;  // the full reader says why
  auto read32 = [&in](uint32_t& v) {
    uint8_t b[4] = {};
    in.read(reinterpret_cast<char*>(b), 4);
    // The top byte is widened to unsigned first, because shifting 128 or more by 24 does not fit
    // in an int.
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<bool>(in);
  };
  char id[4] = {};
  uint32_t size = 0;
  in.read(id, 4);
  if (!in || std::memcmp(id, "RIFF", 4) != 0 || !read32(size)) return false;
  in.read(id, 4);
  if (!in || std::memcmp(id, "WAVE", 4) != 0) return false;
  bool format = false;
  while (in.read(id, 4) && read32(size)) {
    const std::streamoff body = in.tellg();
    if (std::memcmp(id, "fmt ", 4) == 0) {
      uint8_t f[16] = {};
      if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) return false;
      const int tag = f[0] | (f[1] << 8), channels = f[2] | (f[3] << 8),
                bits = f[14] | (f[15] << 8);
      const int rate =
          static_cast<int>(f[4] | (f[5] << 8) | (f[6] << 16) | (static_cast<uint32_t>(f[7]) << 24));
      if (tag != 1 || channels != 1 || bits != 16 || rate < 8000 || rate > 192000) return false;
      data.sampleRate = rate;
      format = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      // Samples cannot be interpreted before the format is known, so "fmt " has to come first.
      if (!format) return false;
      data.dataStart = static_cast<uint64_t>(body);
      data.count = size / 2;
      return true;
    }
    // Seeking from `body` also passes what was left unread: an 18-byte format chunk still has 2
    // bytes to go.
    in.seekg(body + static_cast<std::streamoff>(size) +
             (size & 1));  // chunks are padded to even sizes
  }
  return false;
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : data_(std::make_shared<Data>()) {
  data_->name = std::move(name);
  data_->sampleRate = std::clamp(sampleRate, 8000, 192000);
  data_->count = samples.size();
  if (!samples.empty()) {
    data_->pcm = std::shared_ptr<int16_t[]>(new int16_t[samples.size()]);
    for (size_t i = 0; i < samples.size(); ++i) data_->pcm[i] = Quantise(samples[i]);
  }
}

AudioClip::Data* AudioClip::Load() const {
  if (!data_) return nullptr;
  if (data_->pending) {
    // Cleared before reading, so a failed file is neither retried nor logged again by later calls.
    data_->pending = false;
    if (data_->streamOnPlay && ReadWavHeader(*data_, data_->path)) {
      // A header announcing no samples leaves an ordinary empty clip, with nothing to stream.
      data_->streamed = data_->count > 0;
    } else if (!ReadWav(*data_, data_->path)) {
      // Logged by the reader: an empty clip from now on.
      data_->pcm.reset();
      data_->count = 0;
    }
  }
  return data_.get();
}

// `streamed` stays set after the read; a non-null `pcm` is what stops the next call from reading
// again.
AudioClip::Data* AudioClip::LoadSamples() const {
  Data* data = Load();
  if (data && data->streamed && !data->pcm) {
    // Saved because ReadWav overwrites the count that Length has been reporting.
    const size_t count = data->count;
    if (!ReadWav(*data, data->path) || data->count != count) {
      // The file changed since its header was read: the clip keeps its length, silent.
      data->pcm = std::shared_ptr<int16_t[]>(new int16_t[count]());
      data->count = count;
    }
  }
  return data;
}

// Looks at the flags without calling Load, so asking never triggers a read.
bool AudioClip::InMemory() const {
  return !data_ || (!data_->pending && (!data_->streamed || data_->pcm));
}

const std::string& AudioClip::Name() const {
  return data_ ? data_->name : EmptyName();
}

double AudioClip::Length() const {
  const Data* data = Load();
  // The rate is kept at 8000 or more wherever it is set, so this never divides by zero; 22050
  // samples at 44100 last 0.5 seconds.
  return data ? static_cast<double>(data->count) / data->sampleRate : 0.0;
}

int AudioClip::SampleRate() const {
  const Data* data = Load();
  return data ? data->sampleRate : kDefaultSampleRate;
}

size_t AudioClip::SampleCount() const {
  const Data* data = Load();
  return data ? data->count : 0;
}

std::span<const float> AudioClip::Samples() const {
  Data* data = LoadSamples();
  if (!data) return {};
  // Converted once for all copies; the returned span points into the shared Data and lasts only as
  // long as some copy holds it.
  std::call_once(data->floatsOnce, [data] {
    const std::span<const int16_t> pcm = Pcm(data);
    data->floats.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) data->floats[i] = pcm[i] / kScale;
  });
  return data->floats;
}

float AudioClip::Peak() const {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit in 16 bits.
  for (int16_t s : Pcm(LoadSamples())) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / kScale;
}

float AudioClip::Rms() const {
  const std::span<const int16_t> pcm = Pcm(LoadSamples());
  if (pcm.empty()) return 0;
  double sum = 0;
  for (int16_t s : pcm) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(pcm.size())) / kScale);
}

std::vector<uint8_t> AudioClip::ToWav() const {
  const std::span<const int16_t> pcm = Pcm(LoadSamples());
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  const uint32_t rate = static_cast<uint32_t>(SampleRate());
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 100 samples give 200 data bytes, 236 here and
  // a 244-byte file.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);  // format chunk size
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, rate);
  Put32(out, rate * 2);  // bytes per second
  Put16(out, 2);         // bytes per frame
  Put16(out, 16);        // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
  return out;
}

AudioClip AudioClip::LoadWav(std::string name, const std::string& path) {
  AudioClip clip;
  clip.data_ = std::make_shared<Data>();
  clip.data_->name = std::move(name);
  // Failure returns a clip without data, so the name is dropped too; a clip read on first use
  // keeps its name.
  if (!ReadWav(*clip.data_, path)) return {};
  return clip;
}

AudioClip AudioClip::LoadWavOnFirstUse(std::string name, std::string path) {
  AudioClip clip;
  clip.data_ = std::make_shared<Data>();
  clip.data_->name = std::move(name);
  clip.data_->path = std::move(path);
  clip.data_->pending = true;
  return clip;
}

AudioClip AudioClip::StreamWav(std::string name, std::string path) {
  AudioClip clip = LoadWavOnFirstUse(std::move(name), std::move(path));
  // Load looks at this only while the read is pending, so it must be set before first use.
  clip.data_->streamOnPlay = true;
  return clip;
}

}  // namespace engine
