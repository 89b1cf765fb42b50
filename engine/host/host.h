#pragma once
// The host: owns everything one run of the game needs and wires the engine modules into one
// frame loop. It owns (in order of creation) the clock, the persistent data folder's settings
// store bound to PlayerPrefs, the render back-end (a window or headless), the sound output,
// the texture cache, the drawing, and the Runtime, and installs the module systems in this
// order:
//   EarlyUpdate: window events (close -> quit request, focus -> Runtime::SetFocus, minimise
//                -> Runtime::SetPause), input, web requests, the device stand-ins' callbacks
//   Physics:     the 2D physics step
//   Update:      tweens, then the UI (layout and pointer dispatch)
//   Render:      Graphics (world, then the UI, then Present)
// One Host exists at a time.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/render/graphics.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/render/window_backend.h"
#include "engine/storage/settings_store.h"

namespace engine {

struct HostConfig {
  bool headless = false;           // draw off-screen instead of opening a window
  bool fallbackToHeadless = true;  // a window that cannot open gives a headless run (logged)
  WindowConfig window;             // title and size (also the headless size) and vsync
  Clock* clock = nullptr;          // a clock owned by the caller; null: the host makes one
  bool manualClock = false;        // the host's own clock: manual (tests) or the system's
  std::filesystem::path dataDir;   // empty: the data folder's own choice (see DataFolder)
  AudioSettings audio;             // a headless run always uses the silent dummy driver
};

class Host {
 public:
  // Throws std::runtime_error when no back-end can be made.
  explicit Host(HostConfig config = {});
  // Tears the runtime down (OnApplicationQuit, then destruction) WITHOUT saving settings, as
  // a killed process would; call Quit() for an orderly end.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host* Current();

  Clock& GetClock() const { return *clock_; }
  ManualClock* GetManualClock() const { return manual_; }  // null with the system clock
  Runtime& GetRuntime() const { return *runtime_; }
  SettingsStore& Settings() const { return *settings_; }
  RenderBackend& Backend() const { return *backend_; }
  AudioSystem& Audio() const { return *audio_; }
  TextureCache& Textures() const { return *textures_; }
  Graphics& GetGraphics() const { return *graphics_; }
  bool Headless() const { return backend_->IsHeadless(); }

  // Runs one frame of `dt` seconds. A manual clock is advanced by `dt` first; the system
  // clock runs by itself. A settings store changed during the frame is saved at its end.
  void Step(double dt);
  // The live loop: each frame's delta is the real time since the previous frame (1/60 for
  // the first; a manual clock moves 1/60 per frame), clamped to 0.1 s; frames are paced by
  // vertical sync or Application's frame-rate cap. Stops after `maxFrames` frames (when at
  // least 0) or when a quit is requested. Returns the number of frames run.
  long long RunLoop(long long maxFrames = -1);
  bool QuitRequested() const;
  long long Frames() const { return frames_; }

  // Writes the last drawn frame to a PNG file; false (logged) on failure.
  bool SaveScreenshot(const std::filesystem::path& file);

  // Writes the settings store to its file (done at the end of every frame that changed it,
  // and when the window loses focus or is minimised); false (logged) when it cannot.
  bool SaveSettings();
  // Quits the runtime (OnApplicationQuit for every component, then every object is
  // destroyed), then saves the settings store. Idempotent; false when the save failed.
  bool Quit();
  bool HasQuit() const { return quit_; }
  // One window event (close, focus, minimise, resize), as the frame loop hands them over.
  void HandleWindowEvent(const SDL_Event& event);

 private:
  void InstallSystems();
  void UpdateScreenSize();

  HostConfig config_;
  std::unique_ptr<Clock> ownClock_;
  Clock* clock_ = nullptr;
  ManualClock* manual_ = nullptr;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<RenderBackend> backend_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<Runtime> runtime_;
  long long frames_ = 0;
  bool quit_ = false;
  bool saveFailing_ = false;  // the last settings save failed
};

}  // namespace engine
