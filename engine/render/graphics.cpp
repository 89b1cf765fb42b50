/*
 * Runs the drawing of a frame: it collects the visible renderers from the scene trees, sorts them,
 * lets each one draw through a shared RenderContext, and then runs the overlays and presents.
 * Install hooks DrawFrame into the runtime's Render phase. The collected pointers are rebuilt for
 * each frame drawn with a camera.
 */
#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

Graphics* gCurrent = nullptr;

void Collect(GameObject& go, std::vector<Renderer*>& out) {
  // Returning here skips the whole subtree, since children are reached only through their parent.
  if (!go.ActiveSelf() || go.IsDestroyPending()) return;
  for (auto& c : go.Components())
    if (c->IsAlive() && c->Enabled())
      if (auto* r = dynamic_cast<Renderer*>(c.get())) out.push_back(r);
  for (auto& ch : go.Children())
    if (ch->IsAlive()) Collect(*ch, out);
}

}  // namespace

Graphics::Graphics(RenderBackend& backend) : backend_(&backend) {
  gCurrent = this;
  Screen::Bind(&backend);
  white_ = backend.CreateTexture(PixelImage(4, 4, Color::White()));
}

Graphics::~Graphics() {
  // Destroying an older instance must not unbind the Screen from a newer one.
  if (gCurrent == this) {
    gCurrent = nullptr;
    Screen::Bind(nullptr);
  }
}

Graphics* Graphics::Current() {
  return gCurrent;
}

void Graphics::Install(Runtime& runtime) {
  // The callback captures this object, which must therefore outlive its use by the runtime.
  runtime.AddSystem(FramePhase::Render, [this] { DrawFrame(); });
}

int Graphics::AddOverlay(Overlay overlay) {
  int h = nextOverlay_++;
  overlays_.push_back({h, std::move(overlay)});
  return h;
}

void Graphics::RemoveOverlay(int handle) {
  std::erase_if(overlays_, [handle](const OverlayEntry& o) { return o.handle == handle; });
}

void Graphics::Gather() {
  drawn_.clear();
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  if (Scene* scene = rt->ActiveScene())
    for (auto& root : scene->RootObjects())
      if (root->IsAlive()) Collect(*root, drawn_);
  for (auto& root : rt->KeptScene().RootObjects())
    if (root->IsAlive()) Collect(*root, drawn_);
  // Stability keeps the gathering order for equal sortingOrder values, so a child draws over its
  // parent.
  std::stable_sort(drawn_.begin(), drawn_.end(), [](const Renderer* a, const Renderer* b) {
    return a->sortingOrder < b->sortingOrder;
  });
}

void Graphics::DrawFrame() {
  if (!drawing_) return;
  Camera* camera = Camera::main();
  backend_->BeginFrame(camera ? camera->backgroundColor : Color::Black());
  if (camera) {
    Gather();
    RenderContext context{*backend_, *camera, white_, camera->ViewRect()};
    for (Renderer* r : drawn_) {
      // An exception is logged and costs only this renderer's drawing; the rest of the frame still
      // runs.
      try {
        r->Render(context);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  } else {
    drawn_.clear();
  }
  auto overlays = overlays_;  // an overlay may add or remove overlays
  // Because a copy is walked, an overlay added now first draws in the next frame, and one removed
  // now can still draw in this one.
  for (auto& o : overlays) {
    try {
      o.draw(*backend_);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
  backend_->Present();
  ++frames_;
}

}  // namespace engine
