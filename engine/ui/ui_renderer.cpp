/*
 * Draws one frame of the interface in a fixed order: screen size, layout groups, selectable
 * visuals, then the walk over the nodes. The earlier steps set sizes and scales that the walk
 * reads, so running them later would draw stale ones. Without a runtime only the screen size is
 * set.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void UiRenderer::Draw(RenderBackend& backend, TextureCache& cache) {
  Canvas::SetScreenSize(backend.Width(), backend.Height());
  auto* runtime = Runtime::Current();
  if (!runtime) return;
  ApplyLayoutGroups();
  // Transitions first: they change the scales the walk draws with.
  for (auto* s : runtime->FindObjectsOfType<Selectable>()) s->RefreshVisual();
  auto nodes = CollectUiNodes();
  float screenHeight = static_cast<float>(backend.Height());
  std::optional<Rect> current;
  for (auto& node : nodes) {
    // Skipped before the clip is touched, so a fully faded node causes no clip change.
    if (node.groups.alpha <= 0) continue;
    auto graphics = node.object->GetComponents<Graphic>();
    if (graphics.empty()) continue;
    const Canvas* canvas = node.placement.canvas;
    if (node.clip != current) {
      current = node.clip;
      backend.SetClip(current ? std::optional<Rect>(CanvasToPixels(canvas, *current))
                              : std::nullopt);
    }
    UiDrawContext ctx{backend,
                      cache,
                      node.placement.local,
                      node.drawSpace,
                      canvas ? canvas->ScaleFactor() : 1,
                      screenHeight,
                      node.groups.alpha};
    for (auto* g : graphics) {
      if (!g->Enabled()) continue;
      // A graphic that throws is logged and the others still draw.
      try {
        g->Render(ctx);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }
  // Leaves no clip behind for whatever the back-end draws next.
  if (current) backend.SetClip(std::nullopt);
}

}  // namespace engine
