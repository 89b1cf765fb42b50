#pragma once
// An event of a phone-SDK stand-in, whose handlers are added and removed by identity, as the
// SDKs' own events are: a subscriber names itself (any stable address, usually the
// component or the field that holds the handler) and removing that identity takes its
// handler out again. Removal takes the most recent handler of that identity; removing an
// identity that has none does nothing. Dispatch runs over a snapshot taken when it starts
// (a handler removed meanwhile is still called this once), so a handler may remove itself.
// Main thread only.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(const void* identity, Handler handler) {
    handlers_.push_back({identity, std::make_shared<Handler>(std::move(handler))});
  }
  // False when `identity` has no handler here.
  bool Remove(const void* identity) {
    const auto it = std::find_if(handlers_.rbegin(), handlers_.rend(),
                                 [identity](const Entry& e) { return e.identity == identity; });
    if (it == handlers_.rend()) return false;
    handlers_.erase(std::next(it).base());
    return true;
  }
  void Clear() { handlers_.clear(); }
  std::size_t Count() const { return handlers_.size(); }
  std::size_t Count(const void* identity) const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(),
                      [identity](const Entry& e) { return e.identity == identity; }));
  }

  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& e : snapshot) (*e.fn)(args...);
  }

 private:
  struct Entry {
    const void* identity;
    std::shared_ptr<Handler> fn;
  };
  std::vector<Entry> handlers_;
};

}  // namespace engine
