// Rows: cell sizes from the camera, rows laid ahead and removed behind, and the rock rules.
#include <cmath>
#include <map>
#include <set>

#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "game/play/column_pick.h"
#include "tests/game/play/run_fixture.h"

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

struct Row {
  float drillY;   // the drill when the row was laid
  float spacing;  // the rock spacing then
  double time;    // seconds since the load
  int rocks = 0;
};

}  // namespace

TEST_F(RunTest, BlockSizeAndCellCentresComeFromTheCamera) {
  // 450 x 800 pixels with half a height of 40/9 units: the screen spans x from -2.5 to 2.5.
  config.camera.orthographicSize = 40.0f / 9.0f;
  Load();
  driver.Step(kStep);
  ASSERT_NE(Rows(), nullptr);
  EXPECT_NEAR(Rows()->blockSize, 0.5f, 1e-5f);
  EXPECT_TRUE(driver.Log().HasContaining("<color=green>Block size: "));
  std::vector<float> xs;
  for (auto* block : Blocks()) {
    EXPECT_NEAR(block->GetTransform().localPosition.y, config.run.firstRowY, 1e-5f);
    EXPECT_NEAR(block->Renderer()->size.x, 0.5f, 1e-5f);
    xs.push_back(block->GetTransform().localPosition.x);
  }
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[i], -2.25f + 0.5f * i, 1e-4f) << i;
  auto* box = Blocks()[0]->GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(box->size.x, 0.5f * 0.85f, 1e-5f);
}

TEST_F(RunTest, RowsAreLaidAheadOfTheCameraAndRemovedBehindTheDrill) {
  config.obstacles = ObstacleSpawnConfigSAO(0, 10000, 10000, 0);  // no rocks
  Load();
  // One row per physics step until the rows reach 10 units below the camera.
  for (int i = 1; i <= 5; ++i) {
    driver.Step(kStep);
    EXPECT_EQ(static_cast<int>(Blocks().size()), 10 * i);
  }
  RunUntilPlaying();
  const float speed0 = config.run.speedValue;
  driver.RunFor(20, kStep);
  ASSERT_TRUE(Controller()->isPlay);
  const float drillY = Find("Player")->WorldPosition().y;
  const float cameraY = Find("Main Camera")->WorldPosition().y;
  EXPECT_LT(drillY, config.run.drillStart.y - 40);
  float lowest = 1e9f, highest = -1e9f;
  std::set<long> rows;
  for (auto* block : Blocks()) {
    const float y = block->GetTransform().localPosition.y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    rows.insert(std::lround(y * 100));
  }
  const float size = Rows()->blockSize;
  EXPECT_GT(lowest, cameraY - config.run.generatorDistance - size - 1e-3f);
  EXPECT_LE(lowest, cameraY - config.run.generatorDistance + size + 1e-3f);
  EXPECT_LE(highest, drillY + config.run.removeWhenDistanceMoreThan + 1e-3f);
  // Whole rows without gaps between the highest and the lowest (dug cells aside).
  EXPECT_EQ(static_cast<int>(rows.size()),
            static_cast<int>(std::lround((highest - lowest) / size)) + 1);
  // The drill has passed several speed steps.
  auto* values = Find("GameValues")->GetComponent<Bellmoor::GameValues>();
  EXPECT_GT(values->speedPlayer.value, speed0 * 1.02f * 1.02f);
}

TEST_F(RunTest, RocksFollowTheSpacingRulesOnTheManualClock) {
  config.obstacles = ObstacleSpawnConfigSAO(6, 1.5f, 4, 0.4f);
  Load();
  // The drill never touches anything here, so the run goes on for as long as we like.
  Find("Player")->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
  std::map<long, Row> rows;  // by row y
  double clock = 0;
  while (clock < 30) {
    const float drillY = Find("Player")->WorldPosition().y;
    const float spacing = Rows()->spawnDistance;
    driver.Step(kStep);
    clock += kStep;
    std::map<long, Row> laid;
    for (auto* block : Blocks()) {
      long key = std::lround(block->GetTransform().localPosition.y * 1000);
      if (rows.count(key)) continue;
      Row& row = laid.try_emplace(key, Row{drillY, spacing, clock}).first->second;
      if (block->type == Bellmoor::Block::Type::Rock) ++row.rocks;
    }
    EXPECT_LE(laid.size(), 1u) << "more than one row in one physics step";
    rows.insert(laid.begin(), laid.end());
  }
  ASSERT_TRUE(Controller()->isPlay);
  int rockRows = 0, doubleRows = 0;
  const Row* previous = nullptr;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {  // top row first: laying order
    const Row& row = it->second;
    if (row.rocks == 0) continue;
    ++rockRows;
    EXPECT_LT(row.drillY, 0) << "a rock row while the drill was above y 0";
    EXPECT_LE(row.rocks, 2);
    if (row.rocks == 2) ++doubleRows;
    if (previous) {
      EXPECT_GE(previous->drillY - row.drillY, row.spacing - 1e-3f);
      EXPECT_GE(previous->drillY - row.drillY, 1.5f - 1e-3f);
      EXPECT_NE(static_cast<int>(previous->drillY), static_cast<int>(row.drillY));
    }
    previous = &row;
  }
  EXPECT_GT(rockRows, 10);
  EXPECT_GT(doubleRows, 0);
  // Until 6 s after the load every rock row holds a single rock.
  for (const auto& [key, row] : rows) {
    if (row.rocks == 2) {
      EXPECT_GE(row.time, 6 - 2 * kStep);
    }
  }
}

// The whole part of the drill's y decides whether a row may hold a rock; with no spacing the
// first row that sees a new whole y is a rock row.
TEST_F(RunTest, TheDrillsWholeYIsTakenTowardZero) {
  struct Case {
    float startY;
    int rockRows;
  } cases[] = {{-0.5f, 0}, {-1.5f, 1}, {1.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startY);
    config.obstacles = ObstacleSpawnConfigSAO(0, 0, 0, 0);
    config.run.drillStart = {0, c.startY};
    config.run.isWaitToStart = false;  // the drill stays where it is
    Load();
    driver.RunFor(0.5, kStep);
    std::set<long> rockRows;
    for (auto* block : Blocks())
      if (block->type == Bellmoor::Block::Type::Rock)
        rockRows.insert(std::lround(block->GetTransform().localPosition.y * 1000));
    EXPECT_EQ(static_cast<int>(rockRows.size()), c.rockRows);
  }
}

TEST_F(RunTest, TwoDrawsOfOneColumnGiveOneRockAndTheCoinPickNeverLoops) {
  config.obstacles = ObstacleSpawnConfigSAO(0, 0, 0, 0);  // two rocks per rock row at once
  config.run.worldWidth = 1;
  config.run.setCoinAfter = 1;  // a coin pick on every row
  config.run.drillStart = {0, -1.5f};
  config.run.isWaitToStart = false;
  Load();
  driver.Step(kStep);  // the first row: a rock row whose only column holds both rocks
  ASSERT_EQ(Blocks().size(), 1u);
  EXPECT_EQ(Blocks()[0]->type, Bellmoor::Block::Type::Rock);
  EXPECT_EQ(Rows()->lastCoinColumn, -1);
  driver.Step(kStep);  // same whole y: a plain row, its coin column is the only one
  EXPECT_EQ(Blocks().size(), 2u);
  EXPECT_EQ(Rows()->lastCoinColumn, 0);
}

TEST(ColumnPick, DrawsOnlyFromTheAllowedColumns) {
  engine::Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int column = Bellmoor::PickColumnWithExceptions(5, true, {1, 3, -1});
    EXPECT_TRUE(column == 0 || column == 2 || column == 4) << column;
    seen.insert(column);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Bellmoor::PickColumnWithExceptions(2, true, {0, 1}), -1);
  EXPECT_EQ(Bellmoor::PickColumnWithExceptions(0, false, {}), -1);
  EXPECT_EQ(Bellmoor::PickColumn(1, true, 0), -1);
  EXPECT_EQ(Bellmoor::PickColumn(1, false, 0), 0);
}
