#pragma once
// Scenes: a named set of root objects, built by code registered under the scene's name.
// Loading a scene replaces the current one: its objects that are not kept are destroyed
// before the new scene's objects are created. A load asked for during a frame happens at the
// end of that frame (after deferred destruction), so no running step loses its objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  const std::vector<std::shared_ptr<GameObject>>& RootObjects() const { return roots_; }
  bool IsLoaded() const { return loaded_; }

 private:
  friend class Runtime;
  friend class GameObject;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  bool loaded_ = false;
};

// Progress of an asynchronous scene load.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  std::function<void()> completed;  // called once when done
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // Registers the code that creates a scene's objects (in the then active, new scene); no
  // code takes the name's registration back.
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  // Replaces the current scene (at once outside a frame, else at the end of the frame).
  // An unknown name logs an error and changes nothing.
  static void LoadScene(const std::string& name);
  // Loads at the end of the current (or next) frame; the operation's done flag follows.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static Scene* GetActiveScene();
  // Raised after a scene has loaded and its objects have woken up.
  static void AddSceneLoadedListener(std::function<void(Scene&)> listener);
};

}  // namespace engine
