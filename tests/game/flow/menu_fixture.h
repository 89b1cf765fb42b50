#pragma once
// The game scene's panels over a scripted facade, with GameManager holding it (its start-up
// off), on the test driver's manual clock. The internet probe goes to a loopback server that
// answers 204, or 503 once the test sets `internet` to false.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/boot/game_registration.h"
#include "game/boot/shell_panel_hooks.h"
#include "game/shell/game_manager.h"
#include "game/ui/base_panel.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/generic_panels.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/setting_popup.h"
#include "game/ui/shop_panel.h"
#include "services/net/server_settings.h"
#include "tests/game/flow/fake_sdk.h"
#include "tests/support/driver/test_driver.h"
#include "tests/support/loopback/loopback_server.h"

namespace flow_test {

// Points the probe address at `url` for the life of the object.
class ProbeAddress {
 public:
  explicit ProbeAddress(const std::string& url) {
    setenv(Orvia::SDK::ServerSettings::kProbeVariable, url.c_str(), 1);
    Orvia::SDK::ServerSettings::Reload();
  }
  ~ProbeAddress() {
    unsetenv(Orvia::SDK::ServerSettings::kProbeVariable);
    Orvia::SDK::ServerSettings::Reload();
  }
};

// A loopback site for the probe: 204 while `internet` holds, else 503.
class ProbeSite {
 public:
  ProbeSite() : address_(server_.Url("/probe")) {
    server_.Handle("GET", "/probe", [this](const test_support::LoopbackRequest&) {
      test_support::LoopbackAnswer answer;
      answer.status = internet ? 204 : 503;
      return answer;
    });
  }
  std::atomic<bool> internet{true};
  test_support::LoopbackServer& Server() { return server_; }

 private:
  test_support::LoopbackServer server_;
  ProbeAddress address_;
};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    game::ShellPanelHooks::Install();
    game::GenericPanels::Register();
    game::MainPanel::RegisterTemplate();
    game::SettingPopup::RegisterTemplate();
    Quarvex::Interface::Panels::ShopPanel::RegisterTemplate();
    game::GameOverPanel::RegisterTemplate();
    sdk = engine::GameObject::Create("FakeSdk")->AddComponent<FakeSdk>();
    sdk->GetGameObject().DontDestroyOnLoad();  // kept with GameManager, as the real facade is
    manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    manager->runStartUp = false;
    manager->SetOrviaSDK(sdk);
    panels = game::PanelManager::Create(game::GameScenePanelIds());
    driver.Host().GetGraphics().SetDrawingEnabled(false);
    driver.Step();
  }

  // Shows `id` and lets its fade-in end.
  template <class T>
  T* Show(const std::string& id) {
    panels->ShowPanel(id);
    driver.RunFor(0.3);
    return panels->Get<T>(id);
  }
  bool Visible(const std::string& id) {
    game::BasePanel* panel = panels->Find(id);
    return panel && panel->GetGameObject().ActiveInHierarchy();
  }
  // Lets the flows started by a press run on for `limit` seconds of clock time.
  void Settle(double limit = 2) { driver.RunFor(limit); }

  test_support::TestDriver driver;
  ProbeSite site;
  FakeSdk* sdk = nullptr;
  game::GameManager* manager = nullptr;
  game::PanelManager* panels = nullptr;
};

}  // namespace flow_test
