/*
 * Drives the whole engine: it owns the scenes, runs the frame phases in a fixed order and moves
 * components through their life-cycle. Step runs starts, fixed steps, updates, coroutines, systems
 * and rendering, then carries out the queued destructions and finally the queued scene loads.
 * Stage changes go through Advance, whose checks make a repeated or untimely step do nothing.
 * Callbacks may create, move or destroy objects at almost any point, so loops here work on copies
 * or on index bounds, and removal is mostly deferred. One Runtime may exist at a time.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/async/frame_registry.h"
#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

Runtime* gCurrent = nullptr;

std::map<std::string, SceneManager::Builder>& SceneBuilders() {
  static std::map<std::string, SceneManager::Builder> builders;
  return builders;
}

std::vector<std::function<void(Scene&)>> gSceneLoaded;

// Visits parents before children. self keeps the object alive while fn runs, even if fn detaches
// it.
template <class F>
void ForEachInTree(GameObject& go, F&& fn) {
  auto self = std::static_pointer_cast<GameObject>(go.shared_from_this());
  fn(go);
  auto children = go.Children();  // snapshot: callbacks may add or move children
  for (auto& ch : children) ForEachInTree(*ch, fn);
}

// Holds a weak handle across the wait, so a target destroyed earlier in some other way is simply
// skipped.
Task<void> DestroyLater(Ref<GameObject> target, double seconds) {
  co_await Delay(seconds, TimeKind::Scaled);
  if (auto* go = target.Get()) Destroy(go);
}

}  // namespace

void Destroy(GameObject* object, double seconds) {
  if (!object) return;
  if (seconds <= 0) return Destroy(static_cast<Object*>(object));
  DestroyLater(Ref<GameObject>(object), seconds).Forget();
}

namespace {

double CoroutineTime(TimeKind kind) {
  switch (kind) {
    case TimeKind::Scaled:
      return Time::GetTime();
    case TimeKind::Unscaled:
      return Time::UnscaledTime();
    case TimeKind::Real:
      return Time::RealtimeSinceStartup();
  }
  return 0;
}

void LogUnobservedError(std::exception_ptr error) {
  Log::Exception(error);
}

}  // namespace

Runtime::Runtime() {
  if (gCurrent) throw std::logic_error("a Runtime already exists");
  gCurrent = this;
  Time::Reset();
  // The coroutine layer sits below this one: it reads our clock and reports to our log.
  Scheduler::SetTimeSource({&CoroutineTime, &Time::FrameCount});
  SetUnobservedErrorHandler(&LogUnobservedError);
  // Listeners do not carry over from an earlier Runtime and must be added after this constructor.
  // Registered scene builders are left in place.
  gSceneLoaded.clear();
}

Runtime::~Runtime() {
  Quit();
  DestroyOwned();
  // Cleared last, so teardown callbacks and the destructors of owned objects can still reach this
  // Runtime through Current.
  gCurrent = nullptr;
}

void Runtime::DestroyOwned() {
  // One at a time, newest first: a destructor may still reach an older object (or make one
  // again, which is then destroyed in turn).
  while (!owned_.empty()) {
    std::shared_ptr<void> last = std::move(owned_.back().object);
    // Removed from the list before its destructor runs, since that destructor may add to owned_.
    owned_.pop_back();
    last.reset();
  }
}

Runtime* Runtime::Current() {
  return gCurrent;
}

Runtime& Runtime::Get() {
  if (!gCurrent) throw std::logic_error("no Runtime exists");
  return *gCurrent;
}

int Runtime::AddSystem(FramePhase phase, std::function<void()> system) {
  int h = nextSystem_++;
  systems_.push_back({h, phase, std::move(system)});
  return h;
}

void Runtime::RemoveSystem(int handle) {
  std::erase_if(systems_, [handle](const SystemEntry& s) { return s.handle == handle; });
}

void Runtime::RunSystems(FramePhase phase) {
  // The copy lets a system add or remove systems. One removed during the phase still runs in it;
  // one added waits for the next time the phase runs.
  auto snapshot = systems_;
  for (auto& s : snapshot)
    if (s.phase == phase) RunLogged(s.fn);
}

void Runtime::AddAfterFirstSceneLoadHook(std::function<void()> hook) {
  afterLoadHooks_.push_back(std::move(hook));
}

template <class F>
void Runtime::ForEachLiveComponent(F&& fn) {
  // The count is taken up front, so components woken during the pass wait for the next one.
  // Indexing survives a reallocation of live_, destroyed entries read as null, and the size check
  // covers a callback that empties the list.
  size_t n = live_.size();
  for (size_t i = 0; i < n && i < live_.size(); ++i) {
    Component* c = live_[i];
    if (!c || c->IsDestroyPending() || c->stage_ != Component::Stage::Running) continue;
    RunLogged([&] { fn(*c); });
  }
}

void Runtime::Step(double unscaledDelta) {
  if (quit_) return;
  inFrame_ = true;
  Time::BeginFrame(unscaledDelta);
  RunSystems(FramePhase::EarlyUpdate);
  RunPendingStarts();

  // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried into the next
  // frame. The 1e-9 keeps rounding errors from delaying a step that is due.
  fixedAccumulator_ += Time::DeltaTime();
  const double fixed = Time::FixedDeltaTime();
  int steps = 0;
  while (fixed > 0 && fixedAccumulator_ + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
    Time::BeginFixedStep();
    ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
    RunSystems(FramePhase::Physics);
    Time::EndFixedStep();
    fixedAccumulator_ -= fixed;
    ++steps;
  }
  // After a long frame the backlog is cut to at most one step; otherwise slow frames would pile up
  // ever more physics work.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, fixed);

  // Runs again so that components enabled during the fixed steps get their Start before their
  // first Update.
  RunPendingStarts();
  ForEachLiveComponent([](Component& c) { c.Update(); });
  Scheduler::Instance().ResumeUpdatePhase();
  RunSystems(FramePhase::Update);
  ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
  RunSystems(FramePhase::LateUpdate);
  Scheduler::Instance().ResumeEndOfFramePhase();
  RunSystems(FramePhase::Render);
  // Comes after rendering, so objects destroyed during the frame stay in the tree until its phases
  // are done.
  ProcessDestroyQueue();

  inFrame_ = false;
  // Taken out first, so a load queued while these run waits for the next Step.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& load : loads) {
    LoadSceneNow(load.name);
    if (load.op) {
      load.op->progress = 1;
      // Set before the callback, which then sees a finished operation.
      load.op->isDone = true;
      if (load.op->completed) RunLogged(load.op->completed);
    }
  }
}

void Runtime::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  // Moving the list out lets a Start enable further components; they queue in the fresh list for
  // the next call.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  // One disabled before its start left the list; its next enable puts it back.
  for (auto& ref : pending)
    if (Component* c = ref.Get()) Advance(*c, LifeStep::Start);
}

GameObject* Runtime::CreateObject(const std::string& name, GameObject* parent, bool active) {
  if (quit_) throw std::logic_error("the runtime has quit");
  // The constructor is private, so make_shared cannot reach it; Runtime can, as a friend.
  auto go = std::shared_ptr<GameObject>(new GameObject(name));
  go->activeSelf_ = active;
  GameObject* raw = go.get();
  if (parent) {
    go->parent_ = parent;
    parent->children_.push_back(std::move(go));
  } else {
    // Objects may be created before any scene is loaded; they then go into an empty scene made
    // here.
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    go->scene_ = active_.get();
    active_->roots_.push_back(std::move(go));
  }
  if (batchDepth_ > 0) batchRoots_.push_back(Ref<GameObject>(raw));
  return raw;
}

void Runtime::BeginBatch() {
  ++batchDepth_;
}

void Runtime::EndBatch() {
  // Only the outermost EndBatch goes on to wake anything, and a call without a matching BeginBatch
  // is ignored.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  auto roots = std::move(batchRoots_);
  batchRoots_.clear();
  // An object can be listed several times, once for itself and once per component added. That is
  // harmless, because Advance wakes a component once. Inactive objects are passed over and wake on
  // activation.
  for (auto& r : roots)
    if (auto* go = r.Get(); go && go->ActiveInHierarchy()) Wake(*go);
}

void Runtime::OnComponentAdded(Component* c) {
  if (batchDepth_ > 0) {
    batchRoots_.push_back(Ref<GameObject>(&c->GetGameObject()));
    return;
  }
  if (!c->GetGameObject().ActiveInHierarchy()) return;
  Advance(*c, LifeStep::Wake);
  Advance(*c, LifeStep::Enable);
}

void Runtime::Wake(GameObject& go) {
  if (batchDepth_ > 0) return;
  ForEachInTree(go, [this](GameObject& g) {
    if (!g.IsAlive() || !g.ActiveInHierarchy()) return;
    auto comps = g.Components();
    for (auto& c : comps) {
      if (!c->IsAlive()) continue;
      Advance(*c, LifeStep::Wake);
      // Checked again because Awake may have deactivated the object.
      if (g.ActiveInHierarchy()) Advance(*c, LifeStep::Enable);
    }
  });
}

void Runtime::Activate(GameObject& go) {
  Wake(go);
}

void Runtime::Deactivate(GameObject& go) {
  ForEachInTree(go, [this](GameObject& g) {
    auto comps = g.Components();
    for (auto& c : comps) Advance(*c, LifeStep::Disable);
  });
}

void Runtime::Advance(Component& c, LifeStep step) {
  using Stage = Component::Stage;
  // The stage moves before the step runs, so a step that calls back (a component that
  // disables itself in OnEnable) finds it where it now is.
  switch (step) {
    case LifeStep::Wake:
      if (c.stage_ != Stage::Created) return;
      c.stage_ = Stage::Awake;
      // Created is left just once, so a component enters live_ once.
      live_.push_back(&c);
      RunLogged([&] { c.Awake(); });
      return;
    case LifeStep::Enable: {
      // Covers a component enabled before its Awake has run. Awake may change the stage or the
      // flags, so the checks below read them afresh.
      if (c.stage_ == Stage::Created && batchDepth_ == 0 && c.GetGameObject().ActiveInHierarchy())
        Advance(c, LifeStep::Wake);
      if (c.stage_ != Stage::Awake && c.stage_ != Stage::Sleeping) return;
      if (!c.enabled_ || c.IsDestroyPending() || !c.GetGameObject().ActiveInHierarchy()) return;
      const bool firstEnable = c.stage_ == Stage::Awake;
      c.stage_ = firstEnable ? Stage::Enabled : Stage::Running;
      RunLogged([&] { c.OnEnable(); });
      // Queued even if OnEnable disabled the component again; the Start step checks the stage and
      // drops it. If disabling and re-enabling leaves two entries, the first moves it to Running
      // and the second does nothing.
      if (firstEnable) pendingStart_.push_back(Ref<Component>(&c));
      return;
    }
    case LifeStep::Disable:
      if (c.stage_ == Stage::Enabled)
        c.stage_ = Stage::Awake;  // its Start waits for the next enable
      else if (c.stage_ == Stage::Running)
        c.stage_ = Stage::Sleeping;
      else
        return;
      RunLogged([&] { c.OnDisable(); });
      // The true limits this to routines; owned tasks go on until the Destroy step, which passes
      // false.
      FrameRegistry::Instance().StopOwnedBy(&c, true);
      return;
    case LifeStep::Start:
      if (c.stage_ != Stage::Enabled || c.IsDestroyPending()) return;
      c.stage_ = Stage::Running;
      RunLogged([&] { c.Start(); });
      return;
    case LifeStep::Destroy: {
      if (c.stage_ == Stage::Destroyed) return;
      // Runs first so that OnDisable precedes OnDestroy. A component that never woke gets neither.
      Advance(c, LifeStep::Disable);
      const bool woke = c.stage_ != Stage::Created;
      c.stage_ = Stage::Destroyed;
      if (woke) RunLogged([&] { c.OnDestroy(); });
      FrameRegistry::Instance().StopOwnedBy(&c, false);
      c.destroyed_ = true;
      // The slot is nulled, not erased, because a ForEachLiveComponent pass may be walking the
      // list by index. ProcessDestroyQueue compacts it later.
      auto it = std::find(live_.begin(), live_.end(), &c);
      if (it != live_.end()) {
        *it = nullptr;
        liveDirty_ = true;
      }
      return;
    }
  }
}

void Runtime::QueueDestroy(Object* object) {
  if (object->destroyPending_) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Marking the whole tree now keeps its components out of further per-frame passes and hides
    // its objects from Find, although they still read as alive.
    ForEachInTree(*go, [](GameObject& g) {
      g.destroyPending_ = true;
      for (auto& c : g.Components()) c->destroyPending_ = true;
    });
  } else {
    object->destroyPending_ = true;
  }
  // Always deferred, also outside a frame: the caller may be inside a life-cycle step of the
  // very object (a duplicate singleton destroys itself in Awake).
  destroyQueue_.push_back(Ref<Object>(object));
}

void Runtime::TearDownComponent(Component& c) {
  Advance(c, LifeStep::Destroy);
}

void Runtime::DestroyNow(GameObject& go) {
  auto keep = std::static_pointer_cast<GameObject>(go.shared_from_this());
  // Two passes: all components are torn down before any object is marked destroyed, so OnDisable
  // and OnDestroy can still reach the other objects of the tree through Ref.
  ForEachInTree(go, [this](GameObject& g) {
    g.destroyPending_ = true;
    auto comps = g.Components();
    for (auto& c : comps) TearDownComponent(*c);
  });
  ForEachInTree(go, [](GameObject& g) { g.destroyed_ = true; });
  if (go.parent_) {
    // This drops the owning pointer; keep holds the object until the function returns.
    std::erase(go.parent_->children_, keep);
    go.parent_ = nullptr;
  } else if (go.scene_) {
    std::erase(go.scene_->roots_, keep);
  }
}

void Runtime::DestroyComponentNow(Component& c) {
  // Keeps c valid while its owner's list lets go of it.
  auto keep = c.shared_from_this();
  TearDownComponent(c);
  std::erase_if(c.owner_->components_,
                [&](const std::shared_ptr<Component>& p) { return p.get() == &c; });
}

void Runtime::ProcessDestroyQueue() {
  // Loops because OnDestroy may queue more objects, which are then destroyed in the same call.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue) {
      Object* o = ref.Get();
      // Already gone, for example as the child of an object earlier in the queue.
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(*c);
    }
  }
  if (liveDirty_) {
    std::erase(live_, nullptr);
    liveDirty_ = false;
  }
}

GameObject* Runtime::Find(const std::string& name) const {
  GameObject* found = nullptr;
  // The walk cannot stop early, so found keeps the first match: active scene before kept objects,
  // parents before children.
  ForEachObject([&](GameObject& go) {
    if (!found && go.Name() == name && go.ActiveInHierarchy() && !go.IsDestroyPending())
      found = &go;
  });
  return found;
}

std::vector<GameObject*> Runtime::FindWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& go) {
    if (go.CompareTag(tag) && go.ActiveInHierarchy() && !go.IsDestroyPending()) out.push_back(&go);
  });
  return out;
}

// Walks the real lists, not copies, so fn must not add, remove or reparent objects. Inactive
// objects are included.
void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  std::function<void(GameObject&)> walk = [&](GameObject& go) {
    if (!go.IsAlive()) return;
    fn(go);
    for (auto& ch : go.Children()) walk(*ch);
  };
  if (active_)
    for (auto& r : active_->RootObjects()) walk(*r);
  for (auto& r : kept_.RootObjects()) walk(*r);
}

size_t Runtime::LiveObjectCount() const {
  size_t n = 0;
  ForEachObject([&](GameObject&) { ++n; });
  return n;
}

void Runtime::RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op) {
  if (!SceneBuilders().count(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // A load during a frame would destroy components that are still being stepped, so it waits for
  // the end of Step. With an op it waits even outside a frame, which gives the caller time to set
  // completed.
  if (inFrame_ || op) {
    pendingLoads_.push_back({name, std::move(op)});
    return;
  }
  LoadSceneNow(name);
}

void Runtime::LoadSceneNow(const std::string& name) {
  if (quit_) return;
  if (active_) {
    // A copy, since DestroyNow erases each root from the scene's own list. Kept objects live in
    // another scene and are not touched.
    auto roots = active_->roots_;
    for (auto& r : roots) DestroyNow(*r);
    ProcessDestroyQueue();
  }
  active_ = std::make_unique<Scene>(name);
  // The builder creates all its objects before any component wakes, so Awake can find objects
  // built later in the same scene. Listeners run after Awake and OnEnable, while Start waits for
  // the next Step.
  BeginBatch();
  RunLogged([&] { SceneBuilders()[name](); });
  EndBatch();
  active_->loaded_ = true;
  auto listeners = gSceneLoaded;
  for (auto& l : listeners) RunLogged([&] { l(*active_); });
  if (!firstSceneLoaded_) {
    // Set before the hooks run, so a hook that loads a scene does not trigger them again.
    firstSceneLoaded_ = true;
    for (auto& hook : afterLoadHooks_) RunLogged(hook);
  }
}

void Runtime::SetFocus(bool hasFocus) {
  ForEachLiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Runtime::SetPause(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::Quit() {
  if (quit_) return;
  ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
  // From here on CreateObject throws and Step returns at once, so teardown callbacks cannot add
  // objects.
  quit_ = true;
  if (active_) {
    auto roots = active_->roots_;
    for (auto& r : roots) DestroyNow(*r);
  }
  auto kept = kept_.roots_;
  for (auto& r : kept) DestroyNow(*r);
  ProcessDestroyQueue();
  // Frames are destroyed after the objects, whose OnDisable and OnDestroy may still stop tasks of
  // their own.
  FrameRegistry::Instance().DestroyAll();
  Scheduler::Instance().Clear();
  live_.clear();
  pendingStart_.clear();
  active_.reset();
}

// SceneManager: the static face of the current runtime's scenes.

void SceneManager::Register(const std::string& name, Builder builder) {
  // An empty builder unregisters the scene.
  if (!builder) {
    SceneBuilders().erase(name);
    return;
  }
  SceneBuilders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
  return SceneBuilders().count(name) != 0;
}

void SceneManager::LoadScene(const std::string& name) {
  Runtime::Get().RequestSceneLoad(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    op->isDone = true;  // nothing will load: a caller waiting on the flag must not hang
    return op;
  }
  Runtime::Get().RequestSceneLoad(name, op);
  return op;
}

Scene* SceneManager::GetActiveScene() {
  auto* rt = Runtime::Current();
  return rt ? rt->ActiveScene() : nullptr;
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  gSceneLoaded.push_back(std::move(listener));
}

}  // namespace engine
