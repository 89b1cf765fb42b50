// A whole run as a player would play it, drawn headless: touch drags that dodge the rocks
// for a while (with a pause on the way), then one that steers into a rock. Screenshots go to
// the build folder: run_countdown.png, run_start.png, run_middle.png, run_pause.png and
// run_end.png.
#include <filesystem>
#include <set>

#include "engine/render/camera.h"
#include "engine/storage/settings_store.h"
#include "tests/game/play/run_fixture.h"

namespace {

using engine::Vec2;
using test_support::Pointer;

}  // namespace

class ScriptedRunTest : public RunTest {
 protected:
  // Frames are drawn only for the screenshots; the run itself needs no drawing.
  void Shoot(const std::string& file) {
    driver.Host().GetGraphics().SetDrawingEnabled(true);
    driver.Step();
    EXPECT_FALSE(driver.Screenshot(file).empty());
    driver.Host().GetGraphics().SetDrawingEnabled(false);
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
  Shoot("run_countdown.png");
  RunUntilPlaying();
  driver.RunFor(0.4);
  Shoot("run_start.png");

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
      Shoot("run_middle.png");
      middleShot = true;
      // A pause on the way: the finger lifts, taps pause, then resume, and goes down again.
      driver.PointerUp(finger, Pointer::Touch);
      driver.Step();
      ASSERT_TRUE(driver.Click("ButtonPause", Pointer::Touch));
      Shoot("run_pause.png");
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
  Shoot("run_end.png");
  driver.RunFor(1.2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("scoreResult", -1), Controller()->score);
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0) << driver.Log().Dump();
}
