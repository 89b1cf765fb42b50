/*
 * Builds the first scene in code and registers that builder under the scene's name, so its objects
 * appear when the scene is loaded rather than at registration. The builder hands GameManager a
 * services object and two currencies, then creates the panel manager last. It relies on the sound
 * and panel templates registered next to it, because it refers to them by id.
 */
#include "game/boot/launch_scene.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/shell/dummy_orvia_sdk.h"
#include "game/shell/game_manager.h"
#include "game/shell/music_controller.h"
#include "game/shell/notification_controller.h"
#include "game/shell/offline_services_setting.h"
#include "game/shell/orvia_sdk.h"
#include "game/shell/scenes_controller.h"
#include "game/shell/screen_setup.h"
#include "game/shell/shop_assets.h"
#include "game/shell/sound_templates.h"
#include "game/ui/generic_panels.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

void BuildLaunchScene() {
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = engine::Color::RGBA8(40, 26, 18);

  engine::GameObject::Create("SettingsInit")->AddComponent<Bellmoor::SettingsInit>();
  engine::GameObject::Create("ScenesController")->AddComponent<Bellmoor::ScenesController>();

  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // Exactly one of the two services objects is created, and GameManager receives it from here.
  if (OfflineServicesSetting::UseDummyOrviaSDK()) {
    manager->SetOrviaSDK(
        engine::GameObject::Create("DummyOrviaSDK")->AddComponent<DummyOrviaSDK>());
  } else {
    manager->SetOrviaSDK(engine::GameObject::Create("OrviaSDK")->AddComponent<OrviaSDK>());
  }
  const ShopAssets& assets = ShopAssets::Get();
  manager->_coin = assets.Coin();
  manager->_gem = assets.Gem();

  engine::GameObject::Create("NotificationController")
      ->AddComponent<Bellmoor::NotificationController>()
      ->LoadDesignerValues();

  // An existing controller is kept, so building this scene again does not add a second one.
  if (!Bellmoor::MusicController::Instance()) engine::Instantiate(SoundTemplates::kMusicController);

  PanelManager::Create(GenericPanels::Ids());
}

}  // namespace

// The templates go in ahead of the builder, which instantiates the music controller from one of
// them.
void RegisterLaunchScene() {
  SoundTemplates::Register();
  GenericPanels::Register();
  engine::SceneManager::Register(Bellmoor::SceneName::LAUNCH_SCENE, BuildLaunchScene);
}

}  // namespace game
