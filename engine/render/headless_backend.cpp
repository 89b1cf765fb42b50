/*
 * Sets up an off-screen surface with a software renderer on top of it and hands both to the base
 * class's drawing code. Create returns a backend only when both exist, with a black frame already
 * begun.
 */
#include "engine/render/headless_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(int width, int height) {
  width = std::clamp(width, 1, PixelImage::kMaxSide);
  height = std::clamp(height, 1, PixelImage::kMaxSide);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Headless back-end: cannot create the surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error(std::string("Headless back-end: cannot create the renderer: ") + SDL_GetError());
    // No backend owns the surface yet, so it is freed by hand.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
  backend->surface_ = surface;
  backend->Attach(renderer, width, height);
  backend->SetCachePictures(true);
  backend->BeginFrame(Color::Black());
  return backend;
}

HeadlessBackend::~HeadlessBackend() {
  Detach();  // the renderer draws into the surface: it goes first
  SDL_FreeSurface(surface_);
}

void HeadlessBackend::Present() {
  // This comes before the flush so that any drawing it issues reaches the surface too.
  FinishFrame();
  // The software renderer batches commands; flushing makes the surface hold the frame.
  if (GetRenderer()) SDL_RenderFlush(GetRenderer());
}

}  // namespace engine
