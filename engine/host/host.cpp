/*
 * Builds the services of one run, drives them frame by frame and takes them down again. The
 * constructor makes whatever may throw first, then binds the process-wide state and installs the
 * module systems on the runtime. RunLoop works out each frame's delta and calls Step, which runs
 * those systems and then saves changed settings. Window events come back through the first system
 * and become quit, focus, pause or resize calls. A quit request only ends the loop; Quit is a
 * separate call that ends the runtime and saves.
 */
#include "engine/host/host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device_dispatch.h"
#include "engine/device/notification_service.h"
#include "engine/device/url_opener.h"
#include "engine/host/application.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/headless_backend.h"
#include "engine/render/screen.h"
#include "engine/storage/data_folder.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

Host* gHost = nullptr;

constexpr double kFirstFrame = 1.0 / 60.0;
constexpr double kMaxFrame = 0.1;

// Gives 0 when there is no window or the rate cannot be read; Application::FrameRateCap then
// assumes 60 under vertical sync.
double DisplayRefresh(RenderBackend& backend) {
  auto* window = dynamic_cast<WindowBackend*>(&backend);
  if (!window || !window->Window()) return 0;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window->Window());
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

Host::Host(HostConfig config) : config_(std::move(config)) {
  if (gHost) throw std::logic_error("a Host already exists");
  if (Runtime::Current()) throw std::logic_error("a Runtime exists outside the Host");
  if (config_.clock) {
    clock_ = config_.clock;
  } else if (config_.manualClock) {
    ownClock_ = std::make_unique<ManualClock>();
    clock_ = ownClock_.get();
  } else {
    ownClock_ = std::make_unique<SystemClock>();
    clock_ = ownClock_.get();
  }
  // Found by type, so a ManualClock handed in by the caller is also advanced by Step and makes
  // RunLoop run without sleeping.
  manual_ = dynamic_cast<ManualClock*>(clock_);

  // The path must be set before the next line asks for it, or the settings would be kept in the
  // default folder.
  if (!config_.dataDir.empty()) DataFolder::SetPath(config_.dataDir);
  settings_ = std::make_unique<SettingsStore>(DataFolder::Path() / "settings.json");

  if (!config_.headless) {
    backend_ = WindowBackend::Create(config_.window);
    if (!backend_) {
      if (!config_.fallbackToHeadless) throw std::runtime_error("cannot open a window");
      Log::Warning("Host: no window could be opened; running headless");
    }
  }
  if (!backend_) backend_ = HeadlessBackend::Create(config_.window.width, config_.window.height);
  if (!backend_) throw std::runtime_error("cannot create a render back-end");

  // Nothing can fail from here on: the process-wide bindings are made last.
  gHost = this;
  PlayerPrefs::Bind(settings_.get());
  Time::SetClock(clock_);
  // These settings are static and outlive a Host, so the values of an earlier run are cleared
  // before this window's vsync choice is applied.
  Application::Reset();
  Application::SetVSyncCount(config_.window.vsync && !backend_->IsHeadless() ? 1 : 0);
  AudioSettings audio = config_.audio;
  if (backend_->IsHeadless()) audio.headless = true;
  audio_ = std::make_unique<AudioSystem>(audio);
  textures_ = std::make_unique<TextureCache>(*backend_);
  graphics_ = std::make_unique<Graphics>(*backend_);
  UpdateScreenSize();
  runtime_ = std::make_unique<Runtime>();
  UrlOpener::SetDesktopAvailable(!backend_->IsHeadless());
  InstallSystems();
}

Host::~Host() {
  runtime_.reset();  // OnApplicationQuit and destruction, with every service still bound
  // Requests still in flight are aborted.
  if (HttpClient* http = HttpClient::Existing()) http->Shutdown();
  DeviceDispatch::Reset();
  Input::Reset();
  // Graphics and textures were built on the back-end's reference, so they go before it.
  graphics_.reset();
  textures_.reset();
  audio_.reset();
  backend_.reset();
  // The settings store and the host's own clock are members, destroyed after this body; the global
  // pointers to them are cleared while both still exist.
  PlayerPrefs::Bind(nullptr);
  Time::SetClock(nullptr);
  gHost = nullptr;
}

Host* Host::Current() {
  return gHost;
}

void Host::InstallSystems() {
  Runtime& rt = *runtime_;
  // Added before Input's own system, so events polled in a frame are queued in time to be applied
  // in that same frame. Input also gets the window events, which it ignores.
  rt.AddSystem(FramePhase::EarlyUpdate, [this] {
    backend_->PollEvents([this](const SDL_Event& e) {
      HandleWindowEvent(e);
      Input::HandleEvent(e);
    });
  });
  Input::Install(rt);
  rt.AddSystem(FramePhase::EarlyUpdate, [] {
    if (HttpClient* http = HttpClient::Existing()) http->Step();
  });
  DeviceDispatch::Install(rt);
  NotificationService::Install(rt);
  Physics2D::Install(rt);
  Tweens::Install(rt);
  UiSystem::Install(rt);
  graphics_->AddOverlay([this](RenderBackend& b) { UiRenderer::Draw(b, *textures_); });
  graphics_->Install(rt);
}

void Host::HandleWindowEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    runtime_->RequestQuit();
    return;
  }
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      runtime_->RequestQuit();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      runtime_->SetFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      runtime_->SetFocus(false);
      SaveSettings();  // a phone may end an app it has left without telling it
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      runtime_->SetPause(true);
      SaveSettings();
      break;
    case SDL_WINDOWEVENT_RESTORED:
      runtime_->SetPause(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateScreenSize();
      break;
    default:
      break;
  }
}

void Host::UpdateScreenSize() {
  // Mouse events come in window coordinates; on a high-density display the output has more
  // pixels than the window has points.
  float scale = 1;
  if (auto* window = dynamic_cast<WindowBackend*>(backend_.get()); window && window->Window()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Window(), &w, &h);
    // An output 2880 pixels wide in a window of 1440 points gives a scale of 2. A zero width keeps
    // 1 and avoids dividing by zero.
    if (w > 0) scale = static_cast<float>(backend_->Width()) / static_cast<float>(w);
  }
  Input::SetScreenSize(backend_->Width(), backend_->Height(), scale);
}

void Host::Step(double dt) {
  if (quit_) return;
  if (!(dt >= 0)) dt = 0;  // also catches NaN
  // Advanced before the systems run, so they see this frame's time and not the previous one's.
  if (manual_) manual_->Advance(dt);
  runtime_->Step(dt);
  ++frames_;
  // A change of this frame is on disk when the frame ends: at most one write per frame.
  if (settings_->HasUnsavedChanges()) SaveSettings();
}

bool Host::QuitRequested() const {
  return runtime_->QuitRequested();
}

long long Host::RunLoop(long long maxFrames) {
  using SteadyClock = std::chrono::steady_clock;
  long long run = 0;
  double last = clock_->RealSeconds();
  bool first = true;
  while (!quit_ && !QuitRequested() && (maxFrames < 0 || run < maxFrames)) {
    auto frameStart = SteadyClock::now();
    double dt = kFirstFrame;
    if (!manual_) {
      double now = clock_->RealSeconds();
      // A stall of 0.25 s is passed on as 0.1, and a clock that went backwards as 0; the time cut
      // off is not made up later.
      if (!first) dt = std::clamp(now - last, 0.0, kMaxFrame);
      last = now;
    }
    first = false;
    Step(dt);
    ++run;
    double cap = Application::FrameRateCap(DisplayRefresh(*backend_));
    // With a cap of 60 a frame is due about 16.7 ms after its start, so 5 ms of work leaves about
    // 11.7 ms of sleep. An overrun frame does not sleep, and the next is measured from its own
    // start, so no burst of short frames follows. The cap is read anew each frame, so changed
    // settings apply at once.
    auto due = frameStart + std::chrono::duration_cast<SteadyClock::duration>(
                                std::chrono::duration<double>(1.0 / cap));
    if (!manual_) std::this_thread::sleep_until(due);
  }
  return run;
}

bool Host::SaveScreenshot(const std::filesystem::path& file) {
  if (file.has_parent_path()) {
    std::error_code ec;
    // An error here is not reported by itself; the result of the write below is what the caller
    // gets.
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  return backend_->SaveScreenshot(file.string());
}

bool Host::SaveSettings() {
  try {
    settings_->Save();
  } catch (const std::exception& e) {
    // Tried again every frame while changes wait; logged once per run of failures.
    if (!saveFailing_)
      Log::Error(std::string("Host: the settings could not be saved: ") + e.what());
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) Log::Info("Host: the settings are saved again");
  saveFailing_ = false;
  return true;
}

bool Host::Quit() {
  if (quit_) return true;
  // Set before the runtime quits, so a nested call from a component's quit handler returns at
  // once. Saving comes last, so settings changed by those handlers are written too. A repeated
  // call returns true without another save.
  quit_ = true;
  runtime_->Quit();
  return SaveSettings();
}

}  // namespace engine
