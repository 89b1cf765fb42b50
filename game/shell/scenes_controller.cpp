/*
 * Runs scene changes as coroutines on a controller and places the animation objects around them. A
 * direct change checks the name and starts Load, which waits for the engine and then calls back. A
 * delayed change first starts the scene-out animation, waits in ChangeAfter and then takes the
 * direct path. The launch scenario enters ChangeAfter with a flag that sends it through the
 * delayed path.
 */
#include "game/shell/scenes_controller.h"

#include <exception>
#include <memory>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/shell/game_manager.h"

namespace Bellmoor {

// ScenesController

void ScenesController::ChangeMainScene(Action onLoadSceneCompleted) {
  ChangeScene(SceneName::GAMEPLAY_SCENE, std::move(onLoadSceneCompleted));
  if (auto* manager = game::GameManager::Instance())
    manager->state = game::GameManager::SceneState::Main;
}

void ScenesController::ChangeScene(const std::string& name, Action onLoadSceneCompleted) {
  if (!engine::SceneManager::IsRegistered(name)) {
    engine::Log::Error("ScenesController: there is no scene named \"" + name + "\"");
    return;
  }
  StartCoroutine(Load(name, std::move(onLoadSceneCompleted)));
}

// The name is taken by value because the coroutine can outlive the caller's string.
engine::Task<void> ScenesController::Load(std::string name, Action onLoadSceneCompleted) {
  std::shared_ptr<engine::AsyncOperation> operation = engine::SceneManager::LoadSceneAsync(name);
  // The lambda shares ownership of the operation, so it stays alive while it is polled.
  const auto loaded = [operation] { return operation->isDone; };
  co_await engine::WaitUntil(loaded);
  if (onLoadSceneCompleted) onLoadSceneCompleted();
}

void ScenesController::ChangeSceneWithDelay(const std::string& name) {
  if (engine::Runtime* runtime = engine::Runtime::Current()) {
    if (engine::GameObject* holder = runtime->Find("AnimationController")) {
      if (auto* animation = holder->GetComponent<AnimationController>();
          animation && animation->animateSceneOff)
        animation->ShowSceneOff();
    }
  }
  // The persistent instance is preferred because it outlives the scene being replaced; without
  // one, this object runs the wait.
  ScenesController* controller = Instance();
  if (!controller) controller = this;
  controller->StartCoroutine(controller->ChangeAfter(delay, name, false));
}

void ScenesController::RunScenarios() {
  if (!isLaunchScreen) return;
  ScenesController* controller = Instance();
  if (!controller) controller = this;
  // With the default settings this waits 1.6 s, starts the scene-out animation, then waits another
  // 0.85 s, so loading begins after about 2.45 s of scaled time.
  controller->StartCoroutine(
      controller->ChangeAfter(launchScreenDelay, SceneName::MAIN_SCENE, true));
}

engine::Task<void> ScenesController::ChangeAfter(float seconds, std::string name, bool withDelay) {
  co_await engine::Delay(seconds, engine::TimeKind::Scaled);
  if (withDelay) {
    // This leads back into ChangeAfter with the flag false, so the second pass ends in ChangeScene
    // and does not repeat.
    ChangeSceneWithDelay(name);
  } else {
    ChangeScene(name, {});
  }
}

// AnimationController

void AnimationController::Start() {
  if (animateSceneOn) SetObject(animationSceneOn);
}

void AnimationController::SceneWillBeClosedSoon() {
  if (animateSceneOff) ShowSceneOff();
}

void AnimationController::ShowSceneOn() {
  SetObject(animationSceneOn);
}

void AnimationController::ShowSceneOff() {
  if (isSetToAnimationHolder) {
    SetObjectToCamera(animationSceneOff);
  } else {
    SetObject(animationSceneOff);
  }
}

// Gives null for an empty name or a template that fails to instantiate; the failure is logged, so
// a missing animation does not stop a scene change.
engine::GameObject* AnimationController::SetObject(const std::string& templateName) {
  if (templateName.empty()) return nullptr;
  try {
    // A template's root keeps the local position its builder gave it.
    return engine::Instantiate(templateName);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AnimationController: ") + e.what());
    return nullptr;
  }
}

engine::GameObject* AnimationController::SetObjectToCamera(const std::string& templateName) {
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::GameObject* holder = runtime ? runtime->Find("AnimationHolder") : nullptr;
  if (!holder) {
    engine::Log::Warning(
        "AnimationController: the scene has no \"AnimationHolder\"; the scene-out animation "
        "is placed at the top level");
    return SetObject(templateName);
  }
  engine::GameObject* object = SetObject(templateName);
  if (!object) return nullptr;
  // Read before the change of parent and written back after it, so the template's local position
  // is kept, now relative to the holder. The scale is replaced, not kept.
  const engine::Vec2 position = object->GetTransform().localPosition;
  object->SetParent(holder);
  object->GetTransform().localPosition = position;
  object->GetTransform().localScale = {1.5f, 1.5f};
  return object;
}

}  // namespace Bellmoor
