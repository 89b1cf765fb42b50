#pragma once
// PNG files to and from PixelImage: written here with zlib, read through SDL2_image.
#include <optional>
#include <string>

#include "engine/render/pixel_image.h"

namespace engine {

// Writes `image` as an RGBA PNG. False, with the reason logged, when it cannot.
bool SaveImagePng(const PixelImage& image, const std::string& path);
// Reads any image file SDL2_image knows; nullopt, with the reason logged, on failure.
std::optional<PixelImage> LoadImageFile(const std::string& path);

}  // namespace engine
