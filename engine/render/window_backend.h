#pragma once
// An SDL2 window with an accelerated renderer when one is available, the software renderer
// otherwise. Frames are drawn into an off-screen target (when the renderer supports one)
// and copied to the window at Present, so a screenshot also works after Present.
#include <memory>
#include <string>

#include "engine/render/sdl_render_backend.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title = "Digger";
  int width = kDefaultWindowWidth;  // output pixels, clamped to [1, PixelImage::MaxSide]
  int height = kDefaultWindowHeight;
  bool accelerated = true;  // try a GPU renderer first
  bool vsync = true;
  bool hidden = false;  // create the window without showing it
};

class WindowBackend final : public SdlRenderBackend {
 public:
  // Null (logged) when no window can be opened (no display, no video driver).
  static std::unique_ptr<WindowBackend> Create(const WindowConfig& config = {});
  ~WindowBackend() override;

  bool IsHeadless() const override { return false; }
  void Present() override;
  void PollEvents(const EventHandler& handler) override;

  bool IsAccelerated() const { return accelerated_; }
  SDL_Window* Window() const { return window_; }

 private:
  WindowBackend() = default;
  SDL_Window* window_ = nullptr;
  bool accelerated_ = false;
  bool videoInitialised_ = false;
};

}  // namespace engine
