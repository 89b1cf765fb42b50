/*
 * Opens an SDL window, picks a renderer for it and moves finished frames to the screen. Create
 * builds the object step by step and returns null at the first fatal failure, leaving the
 * destructor to release what was already made. Drawing goes to the base class's frame target when
 * there is one; Present copies it to the window and then makes it the render target again.
 */
#include "engine/render/window_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowConfig& config) {
  std::unique_ptr<WindowBackend> backend(new WindowBackend());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window back-end: no video: ") + SDL_GetError());
    return nullptr;
  }
  // Set only once the init has succeeded, so the destructor's SDL_QuitSubSystem balances a real
  // init.
  backend->videoInitialised_ = true;
  const int width = std::clamp(config.width, 1, PixelImage::kMaxSide);
  const int height = std::clamp(config.height, 1, PixelImage::kMaxSide);
  Uint32 flags = config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  backend->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!backend->window_) {
    Log::Error(std::string("Window back-end: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  if (config.accelerated) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(backend->window_, -1, rflags);
    backend->accelerated_ = renderer != nullptr;
  }
  // Reached when acceleration was not asked for or could not be had; accelerated_ is then false.
  if (!renderer) renderer = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    Log::Error(std::string("Window back-end: no renderer: ") + SDL_GetError());
    return nullptr;
  }
  int outW = width, outH = height;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  backend->Attach(renderer, outW, outH);
  backend->UseFrameTarget();
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  Log::Info(std::string("Window back-end: ") + (info.name ? info.name : "?") + " renderer, " +
            std::to_string(outW) + "x" + std::to_string(outH));
  backend->BeginFrame(Color::Black());
  return backend;
}

WindowBackend::~WindowBackend() {
  // Detach comes first because the renderer was created on this window.
  Detach();
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::Present() {
  FinishFrame();
  SDL_Renderer* r = GetRenderer();
  if (!r) return;
  if (SDL_Texture* target = FrameTarget()) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    // With blending off the copy replaces the window's pixels instead of mixing translucent ones
    // with them.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, target, nullptr, nullptr);
    SDL_RenderPresent(r);
    // The next frame must land in the off-screen target again, not in the window.
    SDL_SetRenderTarget(r, target);
    return;
  }
  SDL_RenderPresent(r);
}

void WindowBackend::PollEvents(const EventHandler& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (handler) handler(event);
  }
}

}  // namespace engine
