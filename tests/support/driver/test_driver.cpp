#include "tests/support/driver/test_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/core/random.h"
#include "engine/device/ad_network.h"
#include "engine/device/advertising_id.h"
#include "engine/device/analytics_service.h"
#include "engine/device/fyber.h"
#include "engine/device/notification_service.h"
#include "engine/device/tapjoy.h"
#include "engine/device/url_opener.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"

namespace test_support {

using engine::Input;
using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Every simulated touch uses this one id, so its start, moves and end belong to the same finger.
constexpr int kFinger = 0;

// The phone services' stand-ins are process-wide, as the services of a phone outlive an app:
// each driver starts from their defaults and leaves them so.
void ResetDeviceStandIns() {
  engine::AdNetworkControl::Reset();
  engine::AdvertisingIdClient::Reset();
  engine::AnalyticsService::Reset();
  engine::Fyber::Reset();
  engine::NotificationService::Reset();
  engine::Tapjoy::Reset();
  engine::UrlOpener::Reset();
}

}  // namespace

TempFolder::TempFolder() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("digger-test-" + std::to_string(rd()));
    // False means a folder of that name exists, and another number is tried. Other errors throw,
    // so they cannot keep the loop going.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(path_, ec);
}

TestDriver::TestDriver(std::filesystem::path dataDir, int width, int height)
    : dataDir_(std::move(dataDir)), width_(width), height_(height) {
  if (dataDir_.empty()) {
    temp_ = std::make_unique<TempFolder>();
    dataDir_ = temp_->Path();
  }
  // The fixed seed gives each driver the same random sequence at its start. RestartRuntime does
  // not seed again.
  engine::Random::InitState(12345);
  ResetDeviceStandIns();
  Start();
}

TestDriver::~TestDriver() {
  Stop();
  ResetDeviceStandIns();
}

void TestDriver::Start() {
  engine::HostConfig config;
  config.headless = true;
  config.window.width = width_;
  config.window.height = height_;
  // The host gets the address of a member, so clock_ has to stay declared before host_ to outlive
  // it.
  config.clock = &clock_;
  config.dataDir = dataDir_;
  config.audio.openDevice = false;
  host_ = std::make_unique<engine::Host>(config);
}

void TestDriver::Stop() {
  host_.reset();
}

void TestDriver::RestartRuntime() {
  // Start alone would build the new host while the old one is still alive, since the assignment
  // releases the old one last.
  Stop();
  Start();
}

void TestDriver::Step(double dt) {
  // Loopback servers answer within milliseconds: waiting for every answer keeps a test's
  // frames in step with them on a busy machine. Transfers still running after a full wait are
  // scripted slow answers, which then get only a short wait per frame until the set changes.
  engine::HttpClient& http = engine::HttpClient::Instance();
  if (http.InFlight() > 0) {
    // With 3 requests in flight and none known as stalled, the wait is the long one. If 1 is left
    // after it, later frames take the short wait while the count stays 1; a new request makes it 2
    // and brings the long wait back.
    http.WaitAll(http.InFlight() == stalledInFlight_ ? 2 : 25);
    stalledInFlight_ = http.InFlight();
  }
  host_->Step(dt);
}

void TestDriver::RunFor(double seconds, double dt) {
  // The margin absorbs rounding: sixty steps of 1/60 may add up to just under 1, and RunFor(1)
  // would then run a 61st frame.
  double end = clock_.RealSeconds() + seconds - 1e-9;
  while (clock_.RealSeconds() < end) Step(dt);
}

bool TestDriver::RunUntil(const std::function<bool()>& done, double limitSeconds, double dt) {
  double end = clock_.RealSeconds() + limitSeconds;
  // The condition is asked before the limit, so one that already holds costs no frame and one met
  // by the last step still counts.
  while (!done()) {
    if (clock_.RealSeconds() >= end) return false;
    Step(dt);
  }
  return true;
}

std::filesystem::path TestDriver::Screenshot(const std::filesystem::path& file) {
  std::filesystem::path path = file;
  if (path.is_relative()) {
    const char* dir = std::getenv("DIGGER_SCREENSHOT_DIR");
    path = (dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / path;
  }
  if (!host_->SaveScreenshot(path)) {
    ADD_FAILURE() << "screenshot not written: " << path;
    return {};
  }
  return path;
}

engine::PixelImage TestDriver::DrawFrame(double dt) {
  engine::Graphics& graphics = host_->GetGraphics();
  // Remembered rather than assumed off, so a test that draws every frame goes on doing so.
  const bool drawing = graphics.DrawingEnabled();
  graphics.SetDrawingEnabled(true);
  Step(dt);
  graphics.SetDrawingEnabled(drawing);
  return host_->Backend().ReadPixels();
}

engine::PixelImage TestDriver::Redraw() {
  engine::Graphics& graphics = host_->GetGraphics();
  const bool drawing = graphics.DrawingEnabled();
  graphics.SetDrawingEnabled(true);
  // Goes to the graphics directly instead of through Step, so no time passes between a frame and
  // its redraw.
  graphics.DrawFrame();
  graphics.SetDrawingEnabled(drawing);
  return host_->Backend().ReadPixels();
}

engine::GameObject* TestDriver::Find(const std::string& name) const {
  return host_->GetRuntime().Find(name);
}

std::optional<Rect> TestDriver::ScreenRect(const std::string& name) const {
  // Tried first, so a UI element wins over a scene object of the same name.
  if (auto rect = engine::UiQuery::ScreenRect(name)) return rect;
  engine::GameObject* go = Find(name);
  if (!go) return std::nullopt;
  return ScreenRect(*go);
}

std::optional<Rect> TestDriver::ScreenRect(const engine::GameObject& object) const {
  // A RectTransform outside a canvas has no screen rect here and falls through to the sprite.
  if (auto* rect = object.GetComponent<engine::RectTransform>(); rect && rect->GetCanvas())
    return rect->ScreenRect();
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    Rect b = sprite->Bounds();
    Vec2 lo = camera->WorldToScreenPoint({b.x, b.y});
    Vec2 hi = camera->WorldToScreenPoint({b.x + b.width, b.y + b.height});
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  return std::nullopt;
}

void TestDriver::PointerDown(Vec2 screen, Pointer pointer) {
  if (pointer == Pointer::Touch) return Input::SimulateTouch(kFinger, TouchPhase::Began, screen);
  // The pointer is moved first, so the button changes at the new position; PointerUp keeps the
  // same order.
  Input::SimulateMouseMove(screen);
  Input::SimulateMouseDown(screen);
}

void TestDriver::PointerMove(Vec2 screen, Pointer pointer) {
  if (pointer == Pointer::Touch) return Input::SimulateTouch(kFinger, TouchPhase::Moved, screen);
  Input::SimulateMouseMove(screen);
}

void TestDriver::PointerUp(Vec2 screen, Pointer pointer) {
  if (pointer == Pointer::Touch) return Input::SimulateTouch(kFinger, TouchPhase::Ended, screen);
  Input::SimulateMouseMove(screen);
  Input::SimulateMouseUp(screen);
}

void TestDriver::ClickAt(Vec2 screen, Pointer pointer) {
  PointerDown(screen, pointer);
  // Keeps press and release in separate frames; the step after the release lets the game handle it
  // before the call returns.
  Step();
  PointerUp(screen, pointer);
  Step();
}

void TestDriver::Drag(Vec2 from, Vec2 to, int moveFrames, Pointer pointer) {
  moveFrames = std::max(1, moveFrames);
  PointerDown(from, pointer);
  Step();
  for (int i = 1; i <= moveFrames; ++i) {
    // Runs from 1/moveFrames to 1, so the last move reaches the end point before the release. From
    // x 0 to 60 in 6 moves it visits 10, 20 and so on to 60, in 8 frames with the press and
    // release.
    float t = static_cast<float>(i) / static_cast<float>(moveFrames);
    PointerMove({engine::Lerp(from.x, to.x, t), engine::Lerp(from.y, to.y, t)}, pointer);
    Step();
  }
  PointerUp(to, pointer);
  Step();
}

bool TestDriver::Click(const std::string& objectName, Pointer pointer) {
  std::optional<Rect> rect = ScreenRect(objectName);
  if (!rect) {
    // Only chooses the message: an object without a rect, or no such object.
    bool exists = Find(objectName) || engine::UiQuery::Find(objectName);
    ADD_FAILURE() << (exists ? "no screen rect for object '" : "no active object '") << objectName
                  << "'";
    return false;
  }
  ClickAt({rect->x + rect->width / 2, rect->y + rect->height / 2}, pointer);
  return true;
}

}  // namespace test_support
