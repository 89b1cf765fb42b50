#pragma once
// Singleton bases for scene components. The first instance of T wins; a later one destroys
// its whole scene object at creation. The persistent form is kept across scene loads; the
// scoped form lives and dies with its scene. Instance finds a live T in the loaded scenes
// when none is registered (again on every call while none exists).
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

namespace detail {
template <class T, bool Persistent>
class SingletonBase : public engine::Component {
 public:
  static T* Instance() {
    if (!instance_) {
      auto* rt = engine::Runtime::Current();
      instance_ = rt ? rt->FindObjectOfType<T>() : nullptr;
    }
    return instance_.Get();
  }

 protected:
  // Derived classes that override Awake call this first; after it, IsDuplicate() tells
  // whether this copy is being removed.
  void Awake() override {
    if (T* live = instance_.Get(); live && live != static_cast<T*>(this)) {
      duplicate_ = true;
      engine::Destroy(&GetGameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    if constexpr (Persistent) GetGameObject().DontDestroyOnLoad();
  }
  bool IsDuplicate() const { return duplicate_; }

 private:
  static inline engine::Ref<T> instance_;
  bool duplicate_ = false;
};
}  // namespace detail

template <class T>
using PersistentSingleton = detail::SingletonBase<T, true>;
template <class T>
using ScopedSingleton = detail::SingletonBase<T, false>;

}  // namespace game
