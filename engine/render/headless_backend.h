#pragma once
// Draws into an off-screen surface with SDL's software renderer: needs no display and no
// video driver, so tests and CI render exactly what a player would see.
#include <memory>

#include "engine/render/sdl_render_backend.h"

namespace engine {

class HeadlessBackend final : public SdlRenderBackend {
 public:
  // Sides are clamped to [1, PixelImage::kMaxSide]. Null (logged) when SDL cannot make one.
  static std::unique_ptr<HeadlessBackend> Create(int width = kDefaultWindowWidth,
                                                 int height = kDefaultWindowHeight);
  ~HeadlessBackend() override;

  bool IsHeadless() const override { return true; }
  void Present() override;
  void PollEvents(const EventHandler&) override {}

 protected:
  SDL_Surface* FrameSurface() const override { return surface_; }

 private:
  HeadlessBackend() = default;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
