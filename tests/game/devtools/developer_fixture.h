#pragma once
// The developer scene opened as the executable's --dev opens it (the game's registration,
// then the developer scene as the first scene), against the publisher's stand-in server and
// the driver's fresh device stand-ins, with helpers that press the panel's buttons and wait
// for log lines.
#include <gtest/gtest.h>

#include <string>

#include "game/devtools/developer_scene.h"
#include "game/devtools/test_ads_mode.h"
#include "tests/game/flow/flow_fixture.h"

namespace devtools_test {

inline constexpr const char* kLogin = "POST /api/v1/user/login";

class DeveloperSceneTest : public flow_test::OnlineFlowTest {
 protected:
  // Registers the game and opens the developer scene as the first scene.
  void Open() {
    game::RegisterGame();
    engine::SceneManager::LoadScene(game::kDeveloperSceneName);
    driver.Step();
  }
  // Opens the scene and runs until the login its Fyber test starts has ended.
  void OpenAndLogIn() {
    Open();
    ASSERT_TRUE(WaitFor([] { return Orvia::SDK::OrviaLoginSupport::User() != nullptr; }, 10))
        << driver.Log().Dump();
    driver.RunFor(0.5);
  }
  TestAdsMode* Ads() const {
    engine::GameObject* object = driver.Find("TestAdsMode");
    return object ? object->GetComponent<TestAdsMode>() : nullptr;
  }
  // Presses "<caption>Button" of the panel.
  void Press(const std::string& caption) {
    ASSERT_TRUE(driver.Click(caption + "Button")) << caption;
  }
  // Runs until the log holds `line` `count` times; false after `limit` seconds.
  bool UntilLogged(const std::string& line, int count = 1, double limit = 30) {
    return WaitFor([&] { return driver.Log().Count(line) >= count; }, limit,
                   test_support::TestDriver::kFrame);
  }
};

}  // namespace devtools_test
