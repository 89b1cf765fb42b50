#pragma once
// The test driver: the game's host, headless, on a manual clock, with a private data folder
// and settings store, a silent sound output (sources keep their logical state; no audio
// device is opened, which keeps a driver cheap to make) and a captured log. Step advances the clock
// and runs one frame; the pointer helpers go through the input module's simulate side, so the UI
// and the game see the same input a player would give.
//
// A driver is the one reset a test needs: its runtime owns the services' process-wide state
// (see Runtime::Owned), so each driver, and each RestartRuntime, starts it from a clean slate;
// the device stand-ins are set back to their defaults when a driver is made and destroyed.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/host/host.h"
#include "engine/render/pixel_image.h"
#include "engine/storage/settings_store.h"
#include "tests/support/driver/log_capture.h"

namespace test_support {

// A fresh temporary folder, removed with its content at destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

enum class Pointer { Mouse, Touch };

class TestDriver {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  // `dataDir` empty: a fresh temporary folder (kept across a RestartRuntime). The headless
  // screen is `width` x `height` pixels.
  explicit TestDriver(std::filesystem::path dataDir = {}, int width = engine::kDefaultWindowWidth,
                      int height = engine::kDefaultWindowHeight);
  ~TestDriver();

  engine::ManualClock& Clock() { return clock_; }
  engine::Runtime& Runtime() { return host_->GetRuntime(); }
  engine::SettingsStore& Settings() { return host_->Settings(); }
  engine::Host& Host() { return *host_; }
  LogCapture& Log() { return log_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Advances the clock by `dt` and runs one frame. Web requests in flight get a short real
  // wait first, so loopback servers can answer.
  void Step(double dt = kFrame);
  void RunFor(double seconds, double dt = kFrame);
  // Steps until `done` holds; false when `limitSeconds` of clock time passed first.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds = 30, double dt = kFrame);

  // Quits the runtime (saving nothing) and starts a new host over the same data folder and a
  // settings store re-read from its file, as a restart of the game would.
  void RestartRuntime();

  // Writes the last frame to a PNG. A relative path is taken from $DIGGER_SCREENSHOT_DIR when
  // set, else from the working directory (CTest runs a test in its build folder). Returns
  // the file written, or an empty path (with a test failure) when it could not be written.
  std::filesystem::path Screenshot(const std::filesystem::path& file);
  // Runs one frame with drawing on (then as it was before) and returns its picture; a
  // Screenshot after it writes the same picture. See frame_pixels.h for reading it.
  engine::PixelImage DrawFrame(double dt = kFrame);
  // Draws the scene as it stands again, without running a frame (nothing moves or changes),
  // and returns the picture: to compare a frame with one where something is hidden.
  engine::PixelImage Redraw();

  // Look-ups. The first active object named `name`, or null.
  engine::GameObject* Find(const std::string& name) const;
  // Where an object shows on the screen, in screen pixels (bottom-left origin, y up): the
  // rect of a UI element, else the bounds of its sprite through the main camera; nullopt for
  // an object that is neither (or is missing). `name` may be a UI path such as
  // "ShopMenuPanel/BuyButton" (see UiQuery).
  std::optional<engine::Rect> ScreenRect(const std::string& name) const;
  std::optional<engine::Rect> ScreenRect(const engine::GameObject& object) const;

  // Pointer input at screen points (bottom-left origin). Each helper steps the frames it
  // needs: a click is down in one frame and up in the next.
  void ClickAt(engine::Vec2 screen, Pointer pointer = Pointer::Mouse);
  // Down at `from`, `moveFrames` frames of moves along the line, up at `to`.
  void Drag(engine::Vec2 from, engine::Vec2 to, int moveFrames = 6,
            Pointer pointer = Pointer::Mouse);
  // Clicks the centre of the object's screen rect (a name or UI path, as ScreenRect); false
  // (with a test failure naming the object) when there is no such active object or it has
  // no screen rect.
  bool Click(const std::string& objectName, Pointer pointer = Pointer::Mouse);
  // The single steps, for holds and custom gestures; they queue input for the next Step.
  void PointerDown(engine::Vec2 screen, Pointer pointer = Pointer::Mouse);
  void PointerMove(engine::Vec2 screen, Pointer pointer = Pointer::Mouse);
  void PointerUp(engine::Vec2 screen, Pointer pointer = Pointer::Mouse);

 private:
  void Start();
  void Stop();
  std::unique_ptr<TempFolder> temp_;
  std::filesystem::path dataDir_;
  int width_, height_;
  LogCapture log_;
  int stalledInFlight_ = 0;  // requests still in flight after the last frame's wait
  engine::ManualClock clock_;
  std::unique_ptr<engine::Host> host_;
};

}  // namespace test_support
