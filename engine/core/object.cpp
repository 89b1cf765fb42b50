/*
 * Keeps the object tree, its activity flags and its transforms, and turns changes in them into
 * life-cycle work for the current Runtime. An object is effectively active only while it and all
 * its ancestors are, so SetActive and SetParent compare that state before and after and call the
 * Runtime just on a real change. The scene is stored at the root and found by climbing the
 * parents. Coroutine frames are tied to their owners through the FrameRegistry.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/async/frame_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}
const std::string& Component::Name() const {
  return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake there is nothing to undo, so storing the flag is enough. Enabling is still passed
  // on, since the component may now be due to wake.
  if (stage_ == Stage::Created && !enabled) return;
  if (auto* rt = Runtime::Current()) {
    if (enabled)
      rt->EnableComponent(*this);
    else
      rt->DisableComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  // owner_ is null until AttachComponent sets it, so this is false inside a component's
  // constructor.
  return enabled_ && IsAlive() && owner_ && owner_->ActiveInHierarchy();
}

Object::~Object() {
  FrameRegistry::Instance().StopOwnedBy(this, false);
}

void Object::AttachFrame(uint64_t frameId, bool isRoutine) {
  // A routine needs an active, enabled component; any owned frame needs a living owner.
  const auto* component = dynamic_cast<const Component*>(this);
  // A GameObject is not a Component, so it can own tasks but is refused routines. A refused frame
  // is stopped at once rather than left running without an owner.
  const bool refused = isRoutine ? !(component && component->IsActiveAndEnabled()) : !IsAlive();
  if (refused)
    FrameRegistry::Instance().Stop(frameId);
  else
    FrameRegistry::Instance().SetOwner(frameId, this, isRoutine);
}

void Component::StartCoroutine(const Task<void>& routine) {
  if (!routine.IsDone()) AttachFrame(routine.FrameId(), true);
}

void Component::StopCoroutine(const Task<void>& routine) {
  if (!routine.IsDone()) FrameRegistry::Instance().Stop(routine.FrameId());
}

void Component::StopAllCoroutines() {
  FrameRegistry::Instance().StopOwnedBy(this, false);
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent, bool active) {
  return Runtime::Get().CreateObject(name, parent, active);
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, so
  // only the flag is stored.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  bool now = ActiveInHierarchy();
  auto* rt = Runtime::Current();
  if (!rt || was == now || !IsAlive()) return;
  if (now)
    rt->Activate(*this);
  else
    rt->Deactivate(*this);
}

Vec2 GameObject::WorldScale() const {
  Vec2 s = transform_.localScale;
  for (const GameObject* p = parent_; p; p = p->parent_)
    s = Vec2::Scale(s, p->transform_.localScale);
  return s;
}

// Climbs from parent to root, applying scale, then rotation, then translation at each level. Local
// (1, 0) under a parent at (5, 5) with scale 2 and rotation 90 becomes (2, 0), then (0, 2), then
// (5, 7).
Vec2 GameObject::WorldPosition() const {
  Vec2 pos = transform_.localPosition;
  for (const GameObject* p = parent_; p; p = p->parent_) {
    const Transform& t = p->transform_;
    pos = Vec2::Scale(pos, t.localScale);
    if (t.localRotation != 0) {
      float r = t.localRotation * 3.14159265358979f / 180.0f;
      float c = std::cos(r), s = std::sin(r);
      pos = {pos.x * c - pos.y * s, pos.x * s + pos.y * c};
    }
    pos += t.localPosition;
  }
  return pos;
}

void GameObject::SetWorldPosition(Vec2 world) {
  if (!parent_) {
    transform_.localPosition = world;
    return;
  }
  // Parents in this game are not rotated where world positions are set; invert scale and
  // translation, and rotation when present.
  Vec2 origin = parent_->WorldPosition();
  Vec2 scale = parent_->WorldScale();
  Vec2 d = world - origin;
  float rot = 0;
  for (const GameObject* p = parent_; p; p = p->parent_) rot += p->transform_.localRotation;
  if (rot != 0) {
    float r = -rot * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    d = {d.x * c - d.y * s, d.x * s + d.y * c};
  }
  // With an unrotated parent at (10, 0) and scale 2, world (14, 6) gives d = (4, 6) and local (2,
  // 3). An axis scaled to zero cannot be inverted and is set to 0.
  transform_.localPosition = {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
}

Scene* GameObject::GetScene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  // Under itself or one of its descendants the tree would become a loop.
  for (const GameObject* p = parent; p; p = p->parent_) {
    if (p != this) continue;
    Log::Error("SetParent: \"" + name_ + "\" cannot be placed under \"" + parent->name_ +
               "\", which is itself or one of its descendants");
    return;
  }
  bool was = ActiveInHierarchy();
  auto self = std::static_pointer_cast<GameObject>(shared_from_this());
  // The old list and scene are looked up while parent_ still points to the old place; self keeps
  // the object alive between the erase and the push_back.
  auto& from = parent_ ? parent_->children_ : GetScene()->roots_;
  Scene* oldScene = GetScene();
  std::erase(from, self);
  parent_ = parent;
  if (parent) {
    scene_ = nullptr;
    parent->children_.push_back(self);
  } else {
    scene_ = oldScene;
    oldScene->roots_.push_back(self);
  }
  bool now = ActiveInHierarchy();
  if (auto* rt = Runtime::Current(); rt && was != now) {
    if (now)
      rt->Activate(*this);
    else
      rt->Deactivate(*this);
  }
}

GameObject* GameObject::FindChild(const std::string& name) const {
  // All direct children are checked before any is searched deeper, so a direct child wins over a
  // nested one of the same name. Inactive objects are found too.
  for (auto& ch : children_)
    if (ch->IsAlive() && ch->name_ == name) return ch.get();
  for (auto& ch : children_)
    if (ch->IsAlive())
      if (auto* found = ch->FindChild(name)) return found;
  return nullptr;
}

std::vector<std::shared_ptr<GameObject>>& GameObject::Siblings() const {
  return parent_ ? parent_->children_ : GetScene()->roots_;
}

int GameObject::SiblingIndex() const {
  auto& list = Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = Siblings();
  int cur = SiblingIndex();
  if (cur < 0) return;
  auto self = list[cur];
  list.erase(list.begin() + cur);
  // Clamped after the erase, against the shortened list: moving A in [A, B, C] to 1 << 30 clamps
  // to 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, self);
}

void GameObject::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

void GameObject::DontDestroyOnLoad() {
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  auto& rt = Runtime::Get();
  if (root->scene_ == &rt.KeptScene()) return;
  auto self = std::static_pointer_cast<GameObject>(root->shared_from_this());
  if (root->scene_) std::erase(root->scene_->roots_, self);
  // A scene load tears down the roots of the active scene only, so moving the root to the kept
  // scene is what preserves the whole tree.
  root->scene_ = &rt.KeptScene();
  rt.KeptScene().roots_.push_back(self);
  root->kept_ = true;
}

bool GameObject::IsKept() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->kept_;
}

void GameObject::AttachComponent(std::shared_ptr<Component> c) {
  // Set before the Runtime is told, because Awake and OnEnable may run inside that call and reach
  // the owner.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (auto* rt = Runtime::Current()) rt->OnComponentAdded(raw);
}

void Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* rt = Runtime::Current()) rt->QueueDestroy(object);
}

}  // namespace engine
