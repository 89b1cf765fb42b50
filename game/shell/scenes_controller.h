#pragma once
// Scene changes. ScenesController (persistent) loads scenes asynchronously by name and calls
// back once the load is done; it also offers a delayed change behind a scene-out animation,
// and a launch scenario that the game does not start. AnimationController places the
// scene-in and scene-out animation objects. The per-device screen set-up is in
// screen_setup.h.
#include <functional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/shell/singleton.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Bellmoor {

struct SceneName {
  static constexpr const char* GAMEPLAY_SCENE = "GameScene";
  static constexpr const char* MAIN_SCENE = "MenuScene";
  static constexpr const char* LAUNCH_SCENE = "LaunchScene";
};

class ScenesController : public game::PersistentSingleton<ScenesController> {
 public:
  using Action = std::function<void()>;

  float delay = 0.85f;             // seconds of scaled time before a delayed change
  bool isLaunchScreen = false;     // whether RunScenarios changes scene
  float launchScreenDelay = 1.6f;  // seconds of scaled time before that change

  // Loads "GameScene" and then calls back; the app state becomes Main at once, before the
  // load ends.
  void ChangeMainScene(Action onLoadSceneCompleted);
  // Loads `name` in place of the current scene (kept objects survive), then calls back once
  // the load is done. An unknown name logs an error and changes nothing (no callback). The
  // load belongs to this controller and cannot be cancelled.
  void ChangeScene(const std::string& name, Action onLoadSceneCompleted);
  // Plays the scene-out animation of the scene's "AnimationController" (when it has one with
  // animateSceneOff set), then changes scene after `delay`.
  void ChangeSceneWithDelay(const std::string& name);
  // The launch scenario: with isLaunchScreen set, changes to "MenuScene" (with delay) after
  // launchScreenDelay. Nothing in the game starts it.
  void RunScenarios();

 private:
  engine::Task<void> Load(std::string name, Action onLoadSceneCompleted);
  engine::Task<void> ChangeAfter(float seconds, std::string name, bool withDelay);
};

// The scene-in and scene-out animation objects, given as template names (empty: none).
class AnimationController : public engine::Component {
 public:
  std::string animationSceneOn;
  std::string animationSceneOff;
  bool animateSceneOn = true;
  bool animateSceneOff = true;
  // Put the scene-out object under the scene object "AnimationHolder" (it follows the
  // camera); without that object it goes to the top level, with a warning.
  bool isSetToAnimationHolder = false;

  // For scene events: the scene-out animation when animateSceneOff.
  void SceneWillBeClosedSoon();
  void ShowSceneOn();
  void ShowSceneOff();

  void Start() override;

 private:
  static engine::GameObject* SetObject(const std::string& templateName);
  static engine::GameObject* SetObjectToCamera(const std::string& templateName);
};

}  // namespace Bellmoor
