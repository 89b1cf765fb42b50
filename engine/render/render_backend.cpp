/*
 * Saves a screenshot by handing the result of ReadPixels to SaveImagePng.
 */
#include "engine/render/render_backend.h"

#include "engine/render/image_file.h"

namespace engine {

bool RenderBackend::SaveScreenshot(const std::string& path) {
  return SaveImagePng(ReadPixels(), path);
}

}  // namespace engine
