#pragma once
// Scene objects and their components.
//
// Ownership: a Scene owns its GameObjects, a GameObject owns its Components and child
// objects. Other code holds objects through Ref<T>, a weak handle that reads as empty once
// the target is destroyed. Destroy is deferred to the end of the frame: the rest of the
// current step still runs, and the object still reads as alive until then.
//
// Life-cycle of a component (see Runtime for the frame order): Awake at creation (or at the
// first activation of an inactive object), OnEnable, Start once just before its first
// per-frame step (never when destroyed before it), then FixedUpdate / Update / LateUpdate;
// OnDisable on deactivation, and OnDisable + OnDestroy on destruction, scene unload and quit.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Component;
class Scene;
class Collider2D;

// Base of everything that can be destroyed.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object();  // stops the tasks it still owns
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Alive until its deferred destruction has run.
  bool IsAlive() const { return !destroyed_; }
  bool IsDestroyPending() const { return destroyPending_; }

  // Makes this object the owner of a started task: the task is destroyed, never resumed, once
  // the object is destroyed (a component: at its destruction step; at once when it already
  // is), and an awaiter of it is released with TaskCancelled. Returns the same task.
  template <class T>
  Task<T> Own(Task<T> task) {
    if (!task.IsDone()) AttachFrame(task.FrameId(), false);
    return task;
  }

 protected:
  Object() = default;
  void AttachFrame(uint64_t frameId, bool isRoutine);

 private:
  friend class GameObject;
  friend class Runtime;
  bool destroyed_ = false;
  bool destroyPending_ = false;
};

// Weak handle: empty once the target is destroyed (or was never set).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::weak_ptr<T>(std::static_pointer_cast<T>(target->shared_from_this()));
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    auto p = ptr_.lock();
    if (!p || !static_cast<const Object*>(p.get())->IsAlive()) return nullptr;
    return p.get();
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { ptr_.reset(); }

 private:
  std::weak_ptr<T> ptr_;
};

// Position, rotation and scale of an object, relative to its parent.
struct Transform {
  Vec2 localPosition;
  float localRotation = 0;  // degrees, counter-clockwise
  Vec2 localScale{1, 1};
};

class Component : public Object {
 public:
  // Where a component is in its life-cycle. The runtime moves it, in one place, along
  //   Created -> Awake <-> Enabled -> Running <-> Sleeping, and from any stage to Destroyed:
  // Awake before the first OnEnable, Enabled between OnEnable and Start, Running once
  // started and enabled, Sleeping when disabled after its start.
  enum class Stage { Created, Awake, Enabled, Running, Sleeping, Destroyed };
  Stage GetStage() const { return stage_; }

  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  // A disabled component gets no per-frame steps and its routines are stopped.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Life-cycle steps, overridden as needed.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Makes a started task a routine of this component: it stops when the component is
  // disabled or destroyed, and at once when the component is not active and enabled. Keep a
  // copy of the task to stop it early with StopCoroutine.
  void StartCoroutine(const Task<void>& routine);
  // (Own, from Object, gives a task that disabling does not stop.)
  void StopCoroutine(const Task<void>& routine);
  // Stops every routine and owned task of this component.
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;  // the wish; whether OnEnable ran is the stage's business
  Stage stage_ = Stage::Created;
};

class GameObject : public Object {
 public:
  // Creates an object in the active scene (or under `parent`). Prefer Runtime helpers.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr,
                            bool active = true);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 world);
  Vec2 WorldScale() const;

  GameObject* Parent() const { return parent_; }
  void SetParent(GameObject* parent);
  const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }
  GameObject* FindChild(const std::string& name) const;  // direct or nested, first by name
  // Sibling order: the last child is drawn on top.
  int SiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetSiblingIndex(int index);

  Scene* GetScene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (ch->IsAlive())
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // Marks the object to survive scene loads (a root object only; a child's root is kept).
  void DontDestroyOnLoad();
  bool IsKept() const;

  ~GameObject() override;

 private:
  friend class Runtime;
  friend class Scene;
  friend class Component;
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  void AttachComponent(std::shared_ptr<Component> c);
  std::vector<std::shared_ptr<GameObject>>& Siblings() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_)
      if (ch->IsAlive()) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set for root objects; children use their root's
  bool kept_ = false;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

// Deferred destruction of an object (with its children and components) or of one component.
void Destroy(Object* object);
// Destroys after `seconds` of scaled time.
void Destroy(GameObject* object, double seconds);

}  // namespace engine
