#pragma once
// A runtime on a manual clock with input, the interface step and a headless back-end that
// draws the interface every frame, for the interface's tests.
#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/render/headless_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/core/core_fixture.h"

class UiTest : public CoreTest {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;

  UiTest() {
    backend = engine::HeadlessBackend::Create(kWidth, kHeight);
    cache = std::make_unique<engine::TextureCache>(*backend);
    engine::Input::SetScreenSize(kWidth, kHeight);
    engine::Canvas::SetScreenSize(kWidth, kHeight);
    engine::Input::Install(*runtime);
    engine::UiSystem::Install(*runtime);
    runtime->AddSystem(engine::FramePhase::Render, [this] { Draw(); });
  }
  ~UiTest() override {
    engine::Input::Reset();
    engine::UiSystem::Reset();
    engine::Canvas::ResetScreenSize();
  }

  void Draw() {
    backend->BeginFrame(engine::Color::Black());
    engine::UiRenderer::Draw(*backend, *cache);
    backend->Present();
  }

  // A mouse press and release at a screen point (the input's pixels), over two frames.
  void ClickAt(engine::Vec2 p) {
    engine::UiQuery::SimulateClickAt(p);
    Step();
    Step();
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(engine::UiQuery::SimulateClick(path)) << path;
    Step();
    Step();
  }
  // Mouse down at `from`, moves in `steps` frames to `to`, then up.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
    engine::Input::SimulateMouseDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      engine::Input::SimulateMouseMove(from + (to - from) * (static_cast<float>(i) / steps));
      Step();
    }
    engine::Input::SimulateMouseUp(to);
    Step();
  }

  std::unique_ptr<engine::HeadlessBackend> backend;
  std::unique_ptr<engine::TextureCache> cache;
};
