// The host's frame loop and the test driver's pointer helpers: settings saved at the end of a
// frame that changed them and on quit (a tear-down saves nothing),
// the live loop's frame limit and quit request, and clicks and drags reaching the game as
// real input at the right screen points.
#include "engine/host/host.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/host/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings_store.h"
#include "tests/support/driver/test_driver.h"

namespace engine {
namespace {

using test_support::Pointer;
using test_support::TempFolder;
using test_support::TestDriver;

// Records, in world units, where the primary pointer went down and up, and where a touch
// moved, as game code reads them.
class PointerProbe : public Component {
 public:
  std::vector<Vec2> downs, ups, touchMoves;
  void Update() override {
    // Points are turned into world units through the main camera, so a scene with this probe needs
    // one before any input is sent.
    Camera* cam = Camera::main();
    if (Input::GetMouseButtonDown(0))
      downs.push_back(cam->ScreenToWorldPoint(Input::MousePosition()));
    if (Input::GetMouseButtonUp(0)) ups.push_back(cam->ScreenToWorldPoint(Input::MousePosition()));
    for (auto& t : Input::Touches()) {
      if (t.phase == TouchPhase::Began) downs.push_back(cam->ScreenToWorldPoint(t.position));
      if (t.phase == TouchPhase::Moved) touchMoves.push_back(cam->ScreenToWorldPoint(t.position));
      if (t.phase == TouchPhase::Ended) ups.push_back(cam->ScreenToWorldPoint(t.position));
    }
  }
};

// The driver member is built before this constructor's body, so a host is running when the objects
// are created. The camera and the target both sit off the origin, so a helper that mixed up world
// and screen points would miss.
class DriverInputTest : public ::testing::Test {
 protected:
  DriverInputTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().localPosition = {0, -3};
    cam->AddComponent<Camera>();
    GameObject* target = GameObject::Create("Target");
    target->GetTransform().localPosition = {1.5f, -1};
    target->AddComponent<SpriteRenderer>()->size = {0.5f, 0.5f};
    probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
    driver.Step();
  }
  TestDriver driver;
  PointerProbe* probe = nullptr;
};

// The tolerance of 0.02 units is 1.6 pixels at 80 pixels per unit.
void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 0.02);
  EXPECT_NEAR(a.y, b.y, 0.02);
}

TEST_F(DriverInputTest, ClickByNameHitsTheCentreOfTheSpriteOnScreen) {
  auto rect = driver.ScreenRect("Target");
  ASSERT_TRUE(rect);
  EXPECT_NEAR(rect->width, 40, 0.01);  // half a unit at 80 pixels per unit
  for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
    // The lists are emptied for each pointer, so a count of 1 means one press per click; a touch
    // that also arrived as a mouse press would give 2.
    probe->downs.clear();
    probe->ups.clear();
    ASSERT_TRUE(driver.Click("Target", pointer));
    ASSERT_EQ(probe->downs.size(), 1u);
    ASSERT_EQ(probe->ups.size(), 1u);
    ExpectNear(probe->downs[0], {1.5f, -1});
    ExpectNear(probe->ups[0], {1.5f, -1});
  }
}

TEST_F(DriverInputTest, ClickOnAMissingObjectFailsTheTestWithItsName) {
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // Click reports a test failure by itself, so it is called while results are intercepted;
    // otherwise this test would fail too. Probe exists but draws nothing, which gives the second
    // message instead of the first.
    EXPECT_FALSE(driver.Click("Nowhere"));
    EXPECT_FALSE(driver.Click("Probe"));
  }
  ASSERT_EQ(failures.size(), 2);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("no active object 'Nowhere'"),
            std::string::npos);
  EXPECT_NE(std::string(failures.GetTestPartResult(1).message())
                .find("no screen rect for object 'Probe'"),
            std::string::npos);
  EXPECT_TRUE(probe->downs.empty());
}

TEST_F(DriverInputTest, DragMovesAlongTheLineAndLiftsAtTheEnd) {
  Camera* cam = Camera::main();
  Vec2 from = cam->WorldToScreenPoint({-1, -3}), to = cam->WorldToScreenPoint({2, 1});
  // Four equal moves cover (3, 4) units, so each adds (0.75, 1): the second ends at (-1 + 1.5, -3
  // + 2) = (0.5, -1) and the fourth at the end point.
  driver.Drag(from, to, 4, Pointer::Touch);
  ASSERT_EQ(probe->downs.size(), 1u);
  ExpectNear(probe->downs[0], {-1, -3});
  ASSERT_EQ(probe->touchMoves.size(), 4u);
  ExpectNear(probe->touchMoves[1], {0.5f, -1});
  ExpectNear(probe->touchMoves[3], {2, 1});
  ASSERT_EQ(probe->ups.size(), 1u);
  ExpectNear(probe->ups[0], {2, 1});
}

TEST(HostTest, QuitSavesTheSettingsAndATearDownDoesNot) {
  TempFolder folder;
  auto file = folder.Path() / "settings.json";
  {
    TestDriver driver(folder.Path());
    PlayerPrefs::SetInt("kept", 1);
    driver.RestartRuntime();  // as a killed game: nothing saved
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    PlayerPrefs::SetInt("kept", 2);
    EXPECT_TRUE(driver.Host().Quit());
    EXPECT_TRUE(driver.Host().HasQuit());
    driver.Step();  // a step after quitting does nothing
  }
  SettingsStore reread(file);
  EXPECT_EQ(reread.GetInt("kept"), 2);
}

TEST(HostTest, AChangeIsOnDiskAtTheEndOfItsFrameAndAFrameWithoutOneWritesNothing) {
  struct CountsUp : Component {
    int frames = 0;
    void Update() override {
      if (++frames <= 3) PlayerPrefs::SetInt("coins", frames);
    }
  };
  TempFolder folder;
  auto file = folder.Path() / "settings.json";
  TestDriver driver(folder.Path());
  GameObject::Create("Counter")->AddComponent<CountsUp>();
  for (int frame = 1; frame <= 3; ++frame) {
    driver.Step();
    // A new store reads the file itself, so the value must have been saved within the step just
    // made and not merely kept in memory.
    EXPECT_EQ(SettingsStore(file).GetInt("coins"), frame);
  }
  const auto written = std::filesystem::last_write_time(file);
  // Two checks cover two ways to write. A new file renamed over the old one has another inode even
  // if a coarse timestamp hides the write, while writing in place keeps the inode but moves the
  // modification time.
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  driver.RunFor(0.5);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged store was written again";
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

TEST(HostTest, LosingFocusOrMinimisingSavesTheSettings) {
  TempFolder folder;
  auto file = folder.Path() / "settings.json";
  TestDriver driver(folder.Path());
  for (Uint8 windowEvent : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SCOPED_TRACE(windowEvent);
    // The event code serves as the value, so it differs on each turn and the second check cannot
    // pass on the first save. No frame is stepped, so the save must come from handling the event.
    PlayerPrefs::SetInt("coins", windowEvent);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    driver.Host().HandleWindowEvent(event);
    EXPECT_EQ(SettingsStore(file).GetInt("coins"), windowEvent);
  }
}

TEST(HostTest, QuitRunsApplicationQuitBeforeSavingSoItsWritesAreKept) {
  struct SavesOnQuit : Component {
    // This is written while the host is already quitting; if the save came before this call, the
    // value would never reach the file.
    void OnApplicationQuit() override { PlayerPrefs::SetString("last", "bye"); }
  };
  TempFolder folder;
  {
    TestDriver driver(folder.Path());
    GameObject::Create("Saver")->AddComponent<SavesOnQuit>();
    driver.Step();
    driver.Host().Quit();
  }
  EXPECT_EQ(SettingsStore(folder.Path() / "settings.json").GetString("last"), "bye");
}

TEST(HostTest, RunLoopStopsAtTheFrameLimitOrAQuitRequest) {
  HostConfig config;
  config.headless = true;
  config.manualClock = true;
  TempFolder folder;
  config.dataDir = folder.Path();
  Host host(config);
  // RunLoop returns the number of frames it ran, and 30 frames of 1/60 s make the 0.5 s checked
  // below.
  EXPECT_EQ(host.RunLoop(30), 30);
  EXPECT_EQ(Time::FrameCount(), 30);
  EXPECT_NEAR(host.GetClock().RealSeconds(), 0.5, 1e-9);  // a manual clock moves 1/60 a frame

  struct QuitsOnFrame : Component {
    void Update() override {
      if (Time::FrameCount() == 35) Application::Quit();
    }
  };
  GameObject::Create("Quitter")->AddComponent<QuitsOnFrame>();
  // No limit is given this time. The loop goes on from frame 30 and runs frames 31 to 35; the
  // frame that asks to quit is completed and counted, which gives 5.
  EXPECT_EQ(host.RunLoop(), 5);
  EXPECT_TRUE(host.QuitRequested());
  EXPECT_TRUE(host.Quit());
  EXPECT_TRUE(std::ifstream(folder.Path() / "settings.json").good());
}

TEST(HostTest, OnlyOneHostAtATime) {
  TestDriver driver;
  EXPECT_EQ(Host::Current(), &driver.Host());
  HostConfig second;
  second.headless = true;
  second.manualClock = true;
  // The braces matter: Host(second) as a statement would declare a variable named second instead
  // of building a host from the config.
  EXPECT_THROW(Host{second}, std::logic_error);
}

TEST(HostTest, FrameRateCapFollowsVSyncThenTheTarget) {
  Application::Reset();
  EXPECT_EQ(Application::FrameRateCap(0), 60);
  Application::SetTargetFrameRate(300);
  EXPECT_EQ(Application::FrameRateCap(144), 300);
  Application::SetVSyncCount(1);
  EXPECT_EQ(Application::FrameRateCap(144), 144);  // vertical sync wins over the target
  // With vertical sync on and a rate of 0, the cap falls back to 60 and not to the target of 300.
  EXPECT_EQ(Application::FrameRateCap(0), 60);
  Application::Reset();
}

}  // namespace
}  // namespace engine
