// A whole run as a player would play it, drawn headless: touch drags that dodge the rocks
// for a while (with a pause on the way), then one that steers into a rock. Screenshots go to
// the build folder: run_countdown.png, run_start.png, run_middle.png, run_pause.png and
// run_end.png; each is checked for what it must show.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/settings_store.h"
#include "tests/game/play/run_fixture.h"
#include "tests/support/driver/frame_pixels.h"

namespace {

using engine::PixelImage;
using engine::Rect;
using engine::Rgba8;
using engine::Vec2;
using test_support::Pointer;

Rect Around(Vec2 centre, float half) {
  return {centre.x - half, centre.y - half, 2 * half, 2 * half};
}

}  // namespace

class ScriptedRunTest : public RunTest {
 protected:
  // Frames are drawn only for the screenshots; the run itself needs no drawing.
  PixelImage Shoot(const std::string& file) {
    PixelImage frame = driver.DrawFrame();
    EXPECT_FALSE(driver.Screenshot(file).empty());
    return frame;
  }
  // The share of `screen` that `parts` cover in `frame`: the pixels that change when they are
  // hidden and the same moment is drawn again.
  template <class Part>
  double Cover(const PixelImage& frame, const std::vector<Part*>& parts, const Rect& screen) {
    for (auto* part : parts) part->SetEnabled(false);
    const PixelImage hidden = driver.Redraw();
    for (auto* part : parts) part->SetEnabled(true);
    return test_support::ChangedShare(frame, hidden, screen, 40, 2);
  }
  // The share of a part of the drill's place that its picture covers: `part` is in units of
  // the picture's size, from its object's place (the picture spans -0.5 to 0.5 each way).
  double DrillCover(const PixelImage& frame, const Rect& part) {
    const auto sprites = Find("Player")->GetComponentsInChildren<engine::SpriteRenderer>();
    if (sprites.empty()) return 0;
    const engine::SpriteRenderer& look = *sprites.front();
    const Vec2 at = look.GetGameObject().WorldPosition();
    const Vec2 lo = Screen({at.x + part.x * look.size.x, at.y + part.y * look.size.y});
    const Vec2 hi = Screen(
        {at.x + (part.x + part.width) * look.size.x, at.y + (part.y + part.height) * look.size.y});
    return Cover(frame, sprites, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  }
  // The drill's picture covers its middle and nothing beside it.
  void ExpectDrillWhereItIs(const PixelImage& frame) {
    EXPECT_GT(DrillCover(frame, {-0.3f, -0.3f, 0.6f, 0.6f}), 0.5) << "the drill's middle";
    EXPECT_LT(DrillCover(frame, {-0.9f, -0.3f, 0.3f, 0.6f}), 0.02) << "left of the drill";
    EXPECT_LT(DrillCover(frame, {0.6f, -0.3f, 0.3f, 0.6f}), 0.02) << "right of the drill";
  }
  // The pause screen dims the run it covers and shows its light panel with the green resume
  // button over it; `before` is the run a few frames earlier.
  void ExpectPauseScreenOver(const PixelImage& before, const PixelImage& paused) {
    const float w = static_cast<float>(paused.Width());
    const Rect strip{0, 0, w, 150};  // below the panel
    const int was = test_support::Brightness(test_support::MeanColor(before, strip));
    const int now = test_support::Brightness(test_support::MeanColor(paused, strip));
    // The dim lets a third of the run through (alpha 170 of 255).
    EXPECT_LT(now, was * 0.45) << "the run is dimmed";
    EXPECT_GT(now, was * 0.28) << "the run shows through the dim";
    const std::optional<Rect> panel = driver.ScreenRect("CanvasPause/Panel");
    const std::optional<Rect> resume = driver.ScreenRect("ButtonResume");
    ASSERT_TRUE(panel && resume);
    const Rect paper{panel->x + panel->width * 0.1f, panel->y + panel->height * 0.3f,
                     panel->width * 0.08f, panel->height * 0.1f};
    const Rgba8 light = test_support::MeanColor(paused, paper);
    EXPECT_GT(test_support::Brightness(light), 600) << "the panel's paper";
    const Rgba8 green = test_support::MeanColor(
        paused, {resume->x + resume->width * 0.08f, resume->y + resume->height * 0.4f, 8, 8});
    EXPECT_GT(green.g, green.r + 40) << "the resume button";
    EXPECT_GT(green.g, green.b + 40) << "the resume button";
  }
  Vec2 Screen(Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
  Vec2 DrillAt() { return Find("Player")->WorldPosition(); }
  float ColumnX(int column) {
    const float size = Rows()->blockSize;
    return -size * config.run.worldWidth * 0.5f + size * (column + 0.5f);
  }
  int ColumnOf(float x) {
    const float size = Rows()->blockSize;
    return std::clamp(static_cast<int>(std::floor(x / size + config.run.worldWidth * 0.5f)), 0,
                      config.run.worldWidth - 1);
  }
  // Columns holding a rock between `below` and `above` world units under the drill's bit.
  std::set<int> RockColumns(float below, float above) {
    std::set<int> out;
    const float bit = DrillAt().y + config.run.drillColliderOffset.y;
    for (auto* block : Blocks()) {
      if (block->type != Bellmoor::Block::Type::Rock) continue;
      const Vec2 p = block->GetTransform().localPosition;
      if (p.y < bit - below || p.y > bit + above) continue;
      out.insert(ColumnOf(p.x));
    }
    return out;
  }
  // The nearest column free of rocks ahead, reached without crossing a column with one.
  int SafeColumn() {
    const std::set<int> blocked = RockColumns(4.5f, 1.0f);
    const int here = ColumnOf(DrillAt().x);
    if (!blocked.count(here)) return here;
    for (int d = 1; d < config.run.worldWidth; ++d) {
      for (int step : {-1, 1}) {
        const int c = here + step * d;
        if (c < 0 || c >= config.run.worldWidth) continue;
        bool clear = true;
        for (int k = here + step; k != c + step; k += step) clear = clear && !blocked.count(k);
        if (clear) return c;
      }
    }
    return here;
  }
};

TEST_F(ScriptedRunTest, PlaysAWholeRunAndTakesScreenshots) {
  engine::PlayerPrefs::SetInt("_isGameWin", 3);
  Load();
  driver.RunFor(0.55);  // "2" of the countdown
  const PixelImage countdown = Shoot("run_countdown.png");
  const std::optional<Rect> digit = driver.ScreenRect("TextStepWait");
  ASSERT_TRUE(digit);
  RunUntilPlaying();
  driver.RunFor(0.4);
  const PixelImage started = Shoot("run_start.png");
  // The digit is drawn in gold over the middle of the screen, and goes when play starts.
  const Vec2 middle = test_support::Centre(*digit);
  EXPECT_NEAR(middle.x, countdown.Width() / 2.0f, 2);
  const Rect core = Around(middle, 60);
  EXPECT_GT(test_support::LookShare(countdown, core, test_support::Look::Gold), 0.1)
      << "the countdown's digit";
  EXPECT_LT(test_support::LookShare(started, core, test_support::Look::Gold), 0.01)
      << "the countdown is gone";
  ExpectDrillWhereItIs(started);

  // Dodge for 25 s: the finger stays down and slides to the free column ahead.
  const Vec2 start = Screen({0, DrillAt().y - 2});
  driver.PointerDown(start, Pointer::Touch);
  driver.Step();
  Vec2 finger = start;
  double clock = 0;
  bool middleShot = false;
  while (clock < 25 && Controller()->isPlay) {
    const float targetX = ColumnX(SafeColumn());
    const Vec2 goal = Screen({targetX, DrillAt().y - 2});
    finger = {finger.x + std::clamp(goal.x - finger.x, -30.0f, 30.0f), goal.y};
    driver.PointerMove(finger, Pointer::Touch);
    driver.Step();
    clock += test_support::TestDriver::kFrame;
    if (!middleShot && clock >= 12) {
      const PixelImage running = Shoot("run_middle.png");
      ExpectDrillWhereItIs(running);
      middleShot = true;
      // A pause on the way: the finger lifts, taps pause, then resume, and goes down again.
      driver.PointerUp(finger, Pointer::Touch);
      driver.Step();
      ASSERT_TRUE(driver.Click("ButtonPause", Pointer::Touch));
      const PixelImage paused = Shoot("run_pause.png");
      ExpectPauseScreenOver(running, paused);
      ASSERT_TRUE(driver.Click("ButtonResume", Pointer::Touch));
      driver.PointerDown(finger, Pointer::Touch);
      driver.Step();
    }
  }
  ASSERT_TRUE(Controller()->isPlay) << "the dodging drill hit a rock after " << clock << " s";
  EXPECT_GT(Controller()->score, 40);
  EXPECT_LT(DrillAt().y, config.run.drillStart.y - 50);

  // Then into the nearest rock ahead.
  while (Controller()->isPlay && clock < 60) {
    std::set<int> rocks = RockColumns(8, 0.5f);
    float targetX = DrillAt().x;
    if (!rocks.empty()) targetX = ColumnX(*rocks.begin());
    const Vec2 goal = Screen({targetX, DrillAt().y - 2});
    finger = {finger.x + std::clamp(goal.x - finger.x, -30.0f, 30.0f), goal.y};
    driver.PointerMove(finger, Pointer::Touch);
    driver.Step();
    clock += test_support::TestDriver::kFrame;
  }
  ASSERT_FALSE(Controller()->isPlay) << "no rock was hit";
  driver.PointerUp(finger, Pointer::Touch);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_isGameWin", -1), 0);
  EXPECT_EQ(SoundCount(Bellmoor::SoundName::Explode), 1);
  driver.RunFor(0.25);
  const PixelImage end = Shoot("run_end.png");
  // The explosion burns where the drill was.
  const auto blast =
      Drill()->particleSystemExplosion->GetComponentsInChildren<engine::ParticleBurst>();
  EXPECT_GT(Cover(end, blast, Around(Screen(DrillAt()), 80)), 0.12) << "the explosion";
  driver.RunFor(1.2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("scoreResult", -1), Controller()->score);
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}
