#pragma once
// The runtime: owns the scenes and runs the frame loop. The order of one frame:
//   1. time advances; EarlyUpdate systems (input, web requests, device stand-in callbacks)
//   2. pending Start steps
//   3. fixed steps (at most kMaxFixedStepsPerFrame): FixedUpdate, then Physics systems
//      (physics step and trigger events)
//   4. pending Start steps of objects created in the fixed steps
//   5. Update, then resumed coroutines (next frame, delays, predicates), then Update systems
//      (tweens)
//   6. LateUpdate, then LateUpdate systems
//   7. end-of-frame resumptions
//   8. Render systems
//   9. deferred destruction, then a requested scene load
// One Runtime exists at a time; the app and the test driver create it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

enum class FramePhase { EarlyUpdate, Physics, Update, LateUpdate, Render };

class Runtime {
 public:
  Runtime();
  ~Runtime();  // quits if still running: OnApplicationQuit, then everything is destroyed
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();
  static Runtime& Get();  // throws std::logic_error when none exists

  static constexpr int kMaxFixedStepsPerFrame = 8;

  // Runs one frame of `unscaledDelta` seconds (the clock is advanced by the caller).
  void Step(double unscaledDelta);
  bool InFrame() const { return inFrame_; }

  // Systems are module hooks run at a phase of every frame, in registration order.
  int AddSystem(FramePhase phase, std::function<void()> system);
  void RemoveSystem(int handle);

  // Load-time hooks run once, in registration order, after the first scene has loaded and
  // before any Start step.
  void AddAfterFirstSceneLoadHook(std::function<void()> hook);

  // An object of a higher layer that lives as long as the current runtime: the services keep
  // their process-wide state in such objects, so that a new runtime starts from a clean slate.
  // Made by the first call for its type (before the first scene as well), destroyed after every
  // object and frame of the runtime, newest first. With no runtime, the one object of that type
  // belongs to the process.
  template <class T>
  static T& Owned();

  // Application events.
  void SetFocus(bool hasFocus);
  void SetPause(bool paused);
  // Quits: OnApplicationQuit for every component, then every object and frame is destroyed.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Objects.
  Scene* ActiveScene() const { return active_.get(); }
  Scene& KeptScene() { return kept_; }
  GameObject* CreateObject(const std::string& name, GameObject* parent, bool active);
  // While a batch is open, new components wake up only when the batch closes (a template
  // or a scene is built whole first, as a loaded scene is).
  void BeginBatch();
  void EndBatch();

  GameObject* Find(const std::string& name) const;  // first active object with that name
  std::vector<GameObject*> FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& go) {
      if (found || (!includeInactive && !go.ActiveInHierarchy())) return;
      if (auto* c = go.GetComponent<T>())
        if (includeInactive || c->IsActiveAndEnabled()) found = c;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& go) {
      if (!go.ActiveInHierarchy()) return;
      for (auto* c : go.GetComponents<T>())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    });
    return out;
  }
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  size_t LiveObjectCount() const;

  // Scenes (see SceneManager).
  void RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op);

  // Internal, for the object model.
  void OnComponentAdded(Component* c);
  void Activate(GameObject& go);    // object became active in the hierarchy
  void Deactivate(GameObject& go);  // object stopped being active in the hierarchy
  void EnableComponent(Component& c) { Advance(c, LifeStep::Enable); }
  void DisableComponent(Component& c) { Advance(c, LifeStep::Disable); }
  void QueueDestroy(Object* object);

 private:
  struct SystemEntry {
    int handle;
    FramePhase phase;
    std::function<void()> fn;
  };
  enum class LifeStep { Wake, Enable, Disable, Start, Destroy };
  // The one place a component changes stage: runs the life-cycle step the move calls for, or
  // nothing when the move does not apply to its stage (a second enable, a start after
  // destruction, an enable of a component that is inactive, disabled or being destroyed).
  void Advance(Component& c, LifeStep step);
  void RunSystems(FramePhase phase);
  void RunPendingStarts();
  template <class F>
  void ForEachLiveComponent(F&& fn);
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void TearDownComponent(Component& c);
  void LoadSceneNow(const std::string& name);
  void Wake(GameObject& go);

  std::unique_ptr<Scene> active_;
  Scene kept_{"DontDestroyOnLoad"};
  std::vector<Component*> live_;  // every woken component, in wake order
  bool liveDirty_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  struct OwnedEntry {
    const void* type;
    std::shared_ptr<void> object;
  };
  template <class T>
  static constexpr char kOwnedType = 0;  // its address names T
  void DestroyOwned();

  std::vector<OwnedEntry> owned_;
  std::vector<SystemEntry> systems_;
  int nextSystem_ = 1;
  std::vector<std::function<void()>> afterLoadHooks_;
  bool firstSceneLoaded_ = false;
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<PendingLoad> pendingLoads_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchRoots_;
  bool inFrame_ = false;
  bool quit_ = false;
  bool quitRequested_ = false;
  double fixedAccumulator_ = 0;
};

template <class T>
T& Runtime::Owned() {
  Runtime* runtime = Current();
  if (!runtime) {
    static T* const detached = new T();  // never destroyed: it may be used until the process ends
    return *detached;
  }
  for (const OwnedEntry& entry : runtime->owned_) {
    if (entry.type == &kOwnedType<T>) return *static_cast<T*>(entry.object.get());
  }
  auto object = std::make_shared<T>();
  T& made = *object;
  runtime->owned_.push_back({&kOwnedType<T>, std::move(object)});
  return made;
}

}  // namespace engine
