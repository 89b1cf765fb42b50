#pragma once
// The drawing of a frame: the main camera's background, then every active, enabled renderer
// (sprites, particle bursts) sorted by sortingOrder, ties in hierarchy order (the active
// scene's objects, then the kept ones, depth first, children after their parent), then the
// overlays (the UI) in the order they were added, then Present. Without a main camera the
// frame is cleared to black and only the overlays are drawn.
#include <functional>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

namespace engine {

class Runtime;
class Renderer;

class Graphics {
 public:
  using Overlay = std::function<void(RenderBackend&)>;

  // Draws into `backend`, which must outlive this object; binds it as the Screen's.
  explicit Graphics(RenderBackend& backend);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The instance made last, until it is destroyed; else null.
  static Graphics* Current();

  // Registers DrawFrame as a Render system of `runtime`.
  void Install(Runtime& runtime);
  int AddOverlay(Overlay overlay);
  void RemoveOverlay(int handle);

  // Draws and presents one frame (a no-op while drawing is disabled).
  void DrawFrame();
  // With drawing off, frames run without touching the back-end (benchmarks, fast tests).
  void SetDrawingEnabled(bool enabled) { drawing_ = enabled; }
  bool DrawingEnabled() const { return drawing_; }

  RenderBackend& Backend() const { return *backend_; }
  // Renderers asked to draw in the last frame, in drawing order (valid until the next
  // frame).
  const std::vector<Renderer*>& LastDrawn() const { return drawn_; }
  int FramesDrawn() const { return frames_; }

 private:
  void Gather();
  RenderBackend* backend_;
  Texture white_;
  struct OverlayEntry {
    int handle;
    Overlay draw;
  };
  std::vector<OverlayEntry> overlays_;
  int nextOverlay_ = 1;
  std::vector<Renderer*> drawn_;
  bool drawing_ = true;
  int frames_ = 0;
};

}  // namespace engine
