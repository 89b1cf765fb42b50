/*
 * Checks the small numeric building blocks of play: a value that moves by a percentage toward a
 * limit, a countdown that restarts itself, random picks from a range, and the component that ties
 * such a value to the camera's borders. The plain types are driven directly, with InitComponent
 * called by hand after the fields are set. The component tests need a driver, whose first step
 * runs the set-up, so the camera and the designer values must be in place before it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/play/counter.h"
#include "game/play/from_to.h"
#include "game/play/game_value.h"
#include "game/play/game_values.h"
#include "tests/support/driver/test_driver.h"

using namespace Bellmoor;

namespace {

// The fields are set before InitComponent, because that call fixes the direction by comparing
// value with max.
GameValue Make(float value, float max, float percent) {
  GameValue v;
  v.value = value;
  v.max = max;
  v.changeByPercent = percent;
  v.InitComponent();
  return v;
}

// The defaults run from 2 toward 4 at 2 percent, compounding: 2 * 1.02 = 2.04, then 2.0808. After
// 35 steps the value is about 3.9998, still short; step 36 would give about 4.08 and is held at 4.
TEST(GameValueTest, DefaultSpeedGrowsTwoPercentPerStepAndStopsOnMaxAtStep36) {
  GameValue speed;
  speed.InitComponent();
  EXPECT_TRUE(speed.IsIncrease());
  const std::vector<float> first = {2.04f, 2.0808f, 2.122416f};
  for (float expected : first) {
    speed.ChangeValue();
    EXPECT_FLOAT_EQ(speed.value, expected);
  }
  // Three steps are already done, so this brings the total to 35.
  for (int step = 4; step <= 35; ++step) speed.ChangeValue();
  EXPECT_TRUE(speed.IsActive());
  EXPECT_LT(speed.value, 4.0f);
  speed.ChangeValue();
  EXPECT_EQ(speed.value, 4.0f);
  EXPECT_FALSE(speed.IsActive());
  speed.ChangeValue();
  EXPECT_EQ(speed.value, 4.0f) << "a stopped value stays";
}

TEST(GameValueTest, EdgeCases) {
  struct Case {
    const char* what;
    float value, max, percent;
    int steps;
    bool increase;  // after InitComponent
    float expected;
    bool active;
  };
  // Traces: 5 at 10 percent goes 4.5, 4.05, then 3.645, which is held at 4; 10 at 50 percent goes
  // 5, 2.5, 1.25; 2 at 150 percent jumps to 5 and is held at 4. A value that cannot move stays
  // active, since it never reaches max.
  const std::vector<Case> cases = {
      {"equal to max counts as decreasing and stops at once", 4, 4, 2, 1, false, 4, false},
      {"above max shrinks until it reaches max", 5, 4, 10, 2, false, 4.05f, true},
      {"above max then lands on max", 5, 4, 10, 3, false, 4, false},
      {"decreasing toward a lower max", 10, 1, 50, 3, false, 1.25f, true},
      {"no percentage never moves", 2, 4, 0, 100, true, 2, true},
      {"zero never moves", 0, 4, 2, 100, true, 0, true},
      {"one large step overshoots onto max", 2, 4, 150, 1, true, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameValue v = Make(c.value, c.max, c.percent);
    EXPECT_EQ(v.IsIncrease(), c.increase);
    for (int i = 0; i < c.steps; ++i) v.ChangeValue();
    EXPECT_FLOAT_EQ(v.value, c.expected);
    EXPECT_EQ(v.IsActive(), c.active);
  }
}

// From 3 the calls count 2, 1, 0; the third answers true and puts 3 back, so the pattern repeats.
// A start of 0 or below answers true on each call and keeps its value.
TEST(CounterTest, PerfomAndCheckFiresOnTheLastCountAndStartsAgain) {
  struct Case {
    int value;
    std::vector<bool> answers;
    int valueAfter;
  };
  const std::vector<Case> cases = {
      {1, {true, true, true}, 1},
      {3, {false, false, true, false, false, true}, 3},
      {0, {true, true}, 0},
      {-2, {true, true}, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Counter counter(c.value);
    std::vector<bool> answers;
    for (size_t i = 0; i < c.answers.size(); ++i) answers.push_back(counter.PerfomAndCheck());
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(counter.value, c.valueAfter);
  }
}

TEST(CounterTest, DefaultIsTakenOnTheFirstCountOnly) {
  Counter fresh(5);
  fresh.Restore();
  EXPECT_EQ(fresh.value, 0) << "no default captured before a count";

  Counter counter(2);
  counter.Decrease();
  EXPECT_FALSE(counter.IsReady());
  counter.Decrease();
  EXPECT_TRUE(counter.IsReady());
  // The first Decrease captured 2 as the default, so Restore gives 2, neither the 7 set here nor
  // the 6 left after the next count.
  counter.value = 7;  // a later change is not the default
  counter.Decrease();
  counter.Restore();
  EXPECT_EQ(counter.value, 2);
}

TEST(FromToTest, RandomPicksStayInTheirRanges) {
  // A fixed seed makes the picks repeat from run to run, so the check that 300 draws hit each
  // expected integer cannot fail by chance.
  engine::Random::InitState(7);
  std::set<int> ints;
  for (int i = 0; i < 300; ++i) {
    ints.insert(FromToInt(-1, 2).GetRandom());
    // The bounds are given in reverse on purpose; picks must still fall between 1 and 3. The
    // integer range above leaves out its upper bound, so 2 is not drawn.
    float f = FromToFloat(3, 1).GetRandom();
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 3.0f);
  }
  EXPECT_EQ(ints, (std::set<int>{-1, 0, 1}));
  EXPECT_EQ(FromToInt(5, 5).GetRandom(), 5);
  EXPECT_EQ(FromToFloat().GetRandom(), 0.0f);
}

TEST(GameValuesTest, SetUpTakesTheSpeedDirectionAndTheBordersFromTheMainCamera) {
  test_support::TestDriver driver({}, 450, 800);
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = 4;  // 8 units high, 4.5 wide on a 9:16 screen
  auto* values = engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
  values->speedPlayer.value = 6;  // designer value above max: a slowing value
  values->speedPlayer.changeByPercent = 50;
  driver.Step();
  EXPECT_FALSE(values->speedPlayer.IsIncrease());
  EXPECT_FLOAT_EQ(values->worldBorderRight, 2.25f);
  EXPECT_FLOAT_EQ(values->worldBorderLeft, -2.25f);
  EXPECT_FLOAT_EQ(values->worldBorderTop, -4.0f) << "the bottom edge, as the camera gives it";
  EXPECT_FLOAT_EQ(values->worldBorderBottom, 4.0f);

  // One step of 50 percent takes 6 to 3, which is past the limit, so the value lands on 4.
  values->ChangeGameValues();
  EXPECT_FLOAT_EQ(values->speedPlayer.value, 4.0f);
}

TEST(GameValuesTest, WithoutACameraTheBordersStayAndAnErrorIsLogged) {
  test_support::TestDriver driver;
  auto* values = engine::GameObject::Create("GameValues")->AddComponent<GameValues>();
  // A value set by hand shows whether the set-up wrote to the border although it found no camera.
  values->worldBorderRight = 1;
  driver.Step();
  EXPECT_EQ(values->worldBorderRight, 1.0f);
  EXPECT_TRUE(driver.Log().HasContaining("GameValues: no main camera"));
}

}  // namespace
