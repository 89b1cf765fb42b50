#include "engine/render/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {

bool SaveImagePng(const PixelImage& image, const std::string& path) {
  if (image.Empty()) {
    Log::Error("Cannot save an empty image to " + path);
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Data()), image.Width(),
                                         image.Height(), 32, image.Pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Cannot save image: ") + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot save image to " + path + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<PixelImage> LoadImageFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("Cannot load image " + path + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Cannot convert image " + path + ": " + SDL_GetError());
    return std::nullopt;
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
