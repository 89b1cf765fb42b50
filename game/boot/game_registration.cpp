#include "game/boot/game_registration.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/boot/game_controller_end_of_run.h"
#include "game/boot/launch_scene.h"
#include "game/boot/shell_panel_hooks.h"
#include "game/classic/classic_scene.h"
#include "game/devtools/developer_scene.h"
#include "game/play/game_scene.h"
#include "game/shell/scenes_controller.h"
#include "game/shell/shop_assets.h"
#include "game/ui/game_over_panel.h"
#include "game/ui/generic_panels.h"
#include "game/ui/main_panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/setting_popup.h"
#include "game/ui/shop_panel.h"
#include "services/facade/services_load_hooks.h"

namespace game {

namespace {

// The menus of the game scene sit in front of the run's interface.
constexpr int kMenuSortingOrder = 100;

void AddGameSceneMenus(engine::Scene& scene) {
  if (scene.Name() != Bellmoor::SceneName::GAMEPLAY_SCENE) return;
  // A second registration in the same runtime adds nothing.
  if (PanelManager::Instance()) return;
  PanelManager::Create(GameScenePanelIds(), kMenuSortingOrder);
}

}  // namespace

const std::vector<std::string>& GameScenePanelIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> list = {MainPanel::kPanelId, SettingPopup::kPanelId,
                                     Quarvex::Interface::Panels::ShopPanel::kPanelId,
                                     GameOverPanel::kPanelId};
    for (const std::string& id : GenericPanels::Ids()) list.push_back(id);
    return list;
  }();
  return ids;
}

void RegisterGame() {
  // The shop's designer assets are read first: a bad one stops the start, naming it.
  ShopAssets::Get();
  RegisterLaunchScene();
  Bellmoor::RegisterGameScene();
  // Opened only from the command line (and the developer scene), never from the menus.
  RegisterDeveloperScene();
  RegisterClassicScene();
  MainPanel::RegisterTemplate();
  SettingPopup::RegisterTemplate();
  Quarvex::Interface::Panels::ShopPanel::RegisterTemplate();
  GameOverPanel::RegisterTemplate();
  game::GameControllerEndOfRun::Install();
  ShellPanelHooks::Install();

  // The game scene's builder belongs to the run; its menus join it once it has loaded,
  // before any of its objects runs its first frame. The runtime keeps the listener.
  engine::SceneManager::AddSceneLoadedListener(AddGameSceneMenus);

  if (engine::Runtime* runtime = engine::Runtime::Current()) {
    // The services' load-time hooks, in one fixed order; all run before any Start step, so
    // the first login already reaches the ad-network provider.
    Orvia::SDK::AddServicesLoadHooks(*runtime);
  } else {
    engine::Log::Error("RegisterGame: no runtime for the services' load-time hooks");
  }
}

std::string FirstSceneName() {
  return Bellmoor::SceneName::LAUNCH_SCENE;
}

}  // namespace game
