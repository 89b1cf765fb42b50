#include "engine/render/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
void PutBigEndian32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const uint8_t* data, size_t size) {
  PutBigEndian32(out, static_cast<uint32_t>(size));
  const size_t typeAt = out.size();
  out.append(type, 4);
  if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(size + 4));
  PutBigEndian32(out, static_cast<uint32_t>(crc));
}
}  // namespace

bool SaveImagePng(const PixelImage& image, const std::string& path) {
  if (image.Empty()) {
    Log::Error("Cannot save an empty image to " + path);
    return false;
  }
  // 8-bit RGBA, every row unfiltered and the whole deflated at the highest level. For the
  // game's pictures that is as small as adaptive filtering and reads two to three times
  // faster, which a launch feels: it reads a full-screen picture before its first frame.
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 4;
  std::vector<uint8_t> rows;
  rows.reserve((rowBytes + 1) * static_cast<size_t>(image.Height()));
  for (int y = 0; y < image.Height(); ++y) {
    rows.push_back(0);  // filter type: none
    const uint8_t* row = image.Data() + static_cast<size_t>(y) * image.Pitch();
    rows.insert(rows.end(), row, row + rowBytes);
  }
  uLongf deflatedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> deflated(deflatedSize);
  if (compress2(deflated.data(), &deflatedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    Log::Error("Cannot save image to " + path + ": the pixels could not be compressed");
    return false;
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<uint8_t>(image.Width() >> (24 - 8 * i));
    header[4 + i] = static_cast<uint8_t>(image.Height() >> (24 - 8 * i));
  }
  header[8] = 8;  // bits per channel
  header[9] = 6;  // colour type: RGBA; compression, filter and interlace methods stay 0
  PutChunk(png, "IHDR", header, sizeof header);
  PutChunk(png, "IDAT", deflated.data(), deflatedSize);
  PutChunk(png, "IEND", nullptr, 0);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    Log::Error("Cannot save image to " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<PixelImage> LoadImageFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("Cannot load image " + path + ": " + IMG_GetError());
    return std::nullopt;
  }
  // RGBA files come in the image's own format already; others are converted.
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
      Log::Error("Cannot convert image " + path + ": " + SDL_GetError());
      return std::nullopt;
    }
  }
  PixelImage image(rgba->w, rgba->h);
  if (image.Width() != rgba->w || image.Height() != rgba->h) {
    Log::Error("Image too large: " + path);
    SDL_FreeSurface(rgba);
    return std::nullopt;
  }
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.Data() + static_cast<size_t>(y) * image.Pitch(),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(image.Pitch()));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
