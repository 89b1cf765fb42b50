#include "tests/support/driver/test_driver.h"

#include <random>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/net/http_request.h"
#include "engine/storage/data_folder.h"

namespace testing_support {

TempFolder::TempFolder() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("digger-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestDriver::TestDriver(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
  if (dataDir_.empty()) {
    temp_ = std::make_unique<TempFolder>();
    dataDir_ = temp_->Path();
  }
  engine::Random::InitState(12345);
  Start();
}

TestDriver::~TestDriver() { Stop(); }

void TestDriver::Start() {
  engine::DataFolder::SetPath(dataDir_);
  settings_ = std::make_unique<engine::SettingsStore>(dataDir_ / "settings.json");
  engine::PlayerPrefs::Bind(settings_.get());
  engine::Time::SetClock(&clock_);
  runtime_ = std::make_unique<engine::Runtime>();
  runtime_->AddSystem(engine::FramePhase::EarlyUpdate, [] { engine::HttpClient::Instance().Step(); });
}

void TestDriver::Stop() {
  runtime_.reset();
  engine::Time::SetClock(nullptr);
  engine::PlayerPrefs::Bind(nullptr);
  settings_.reset();
}

void TestDriver::RestartRuntime() {
  Stop();
  Start();
}

void TestDriver::Step(double dt) {
  if (engine::HttpClient::Instance().InFlight() > 0) engine::HttpClient::Instance().Wait(2);
  clock_.Advance(dt);
  runtime_->Step(dt);
}

void TestDriver::RunFor(double seconds, double dt) {
  double end = clock_.RealSeconds() + seconds - 1e-9;
  while (clock_.RealSeconds() < end) Step(dt);
}

bool TestDriver::RunUntil(const std::function<bool()>& done, double limitSeconds, double dt) {
  double end = clock_.RealSeconds() + limitSeconds;
  while (!done()) {
    if (clock_.RealSeconds() >= end) return false;
    Step(dt);
  }
  return true;
}

}  // namespace testing_support
