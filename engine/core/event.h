#pragma once
// Multicast events. Duplicates are allowed, a listener is removed by the handle that adding
// it returned, dispatch runs over a snapshot of the listeners (a listener may remove itself
// or every other while being called), and raising with no listener does nothing.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = int;

  Handle Add(Listener listener) {
    Handle h = ++last_;
    listeners_.push_back({h, std::make_shared<Listener>(std::move(listener))});
    return h;
  }
  // Removes one listener; false when the handle is not (or no longer) registered.
  bool Remove(Handle handle) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [handle](const Entry& e) { return e.handle == handle; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
  }
  void Clear() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }
  bool Empty() const { return listeners_.empty(); }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& e : snapshot) (*e.fn)(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Handle handle;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  Handle last_ = 0;
};

// UI event with two tiers: listeners set when a template is built (kept for the life of the
// object) and run-time listeners, which RemoveAllListeners removes all at once.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = int;

  void AddPersistentListener(Listener listener) { persistent_.Add(std::move(listener)); }
  Handle AddListener(Listener listener) { return runtime_.Add(std::move(listener)); }
  bool RemoveListener(Handle handle) { return runtime_.Remove(handle); }
  void RemoveAllListeners() { runtime_.Clear(); }
  size_t RuntimeListenerCount() const { return runtime_.Count(); }
  size_t PersistentListenerCount() const { return persistent_.Count(); }

  void Invoke(Args... args) const {
    persistent_.Invoke(args...);
    runtime_.Invoke(args...);
  }

 private:
  Event<Args...> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine
