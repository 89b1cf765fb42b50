#pragma once
// The game scene on the test driver's manual clock, with its designer values from the assets
// (tests adjust them before loading), a record of the effects the run asks for, and look-ups
// of the run's objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/play/block.h"
#include "game/play/game_controller.h"
#include "game/play/game_scene.h"
#include "game/play/generator.h"
#include "game/play/player.h"
#include "game/play/run_hooks.h"
#include "game/play/run_sound.h"
#include "tests/support/driver/test_driver.h"

class RunTest : public ::testing::Test {
 protected:
  // Drawing is off unless a test takes screenshots: frames then cost only the simulation.
  explicit RunTest(bool draw = false) : config(Bellmoor::GameSceneConfig::Load()) {
    // The run on its own, without the menus: the countdown starts at once.
    config.run.isWaitToStart = true;
    driver.Host().GetGraphics().SetDrawingEnabled(draw);
    Bellmoor::RunHooks::Reset();
    soundHandle = Bellmoor::RunSound::Played().Add(
        [this](Bellmoor::SoundName name) { sounds.push_back(name); });
  }
  ~RunTest() override {
    Bellmoor::RunSound::Played().Remove(soundHandle);
    Bellmoor::RunHooks::Reset();
  }

  void Load() {
    Bellmoor::RegisterGameScene(config);
    engine::SceneManager::LoadScene("GameScene");
  }

  engine::GameObject* Find(const std::string& name) { return driver.Runtime().Find(name); }
  Bellmoor::GameController* Controller() { return Bellmoor::GameController::Instance(); }
  Bellmoor::Player* Drill() {
    auto* object = Find("Player");
    return object ? object->GetComponent<Bellmoor::Player>() : nullptr;
  }
  Bellmoor::Generator* Rows() {
    auto* object = Find("Generator");
    return object ? object->GetComponent<Bellmoor::Generator>() : nullptr;
  }
  std::vector<Bellmoor::Block*> Blocks() {
    std::vector<Bellmoor::Block*> out;
    for (auto* object : driver.Runtime().FindWithTag("Block"))
      if (auto* block = object->GetComponent<Bellmoor::Block>()) out.push_back(block);
    return out;
  }
  // Steps until play is on (the countdown takes 0.9 s).
  void RunUntilPlaying() {
    ASSERT_TRUE(driver.RunUntil([this] { return Controller() && Controller()->isPlay; }, 5));
  }
  int SoundCount(Bellmoor::SoundName name) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }

  test_support::TestDriver driver;
  Bellmoor::GameSceneConfig config;
  std::vector<Bellmoor::SoundName> sounds;
  int soundHandle = 0;
};
