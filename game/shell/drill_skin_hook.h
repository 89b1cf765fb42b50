#pragma once
// How the menus put a newly equipped skin on the drill without knowing the run: the run's
// skin loader installs a handler while it exists, and the skin shop calls Wear. One handler at
// a time (the scene holds one drill). Main thread only.
#include <functional>
#include <utility>

#include "game/shell/skin_so.h"

namespace game {

class DrillSkinHook {
 public:
  using Handler = std::function<void(const SkinSO&)>;

  // Installs `handler` for `owner`, replacing the one before.
  static void Install(const void* owner, Handler handler) {
    Current() = {owner, std::move(handler)};
  }
  // Takes `owner`'s handler away; another owner's stays.
  static void Remove(const void* owner) {
    if (Current().owner == owner) Current() = {};
  }
  // Puts `skin` on the drill; false when no drill listens.
  static bool Wear(const SkinSO& skin) {
    const Handler handler = Current().handler;  // a copy: the handler may replace itself
    if (!handler) return false;
    handler(skin);
    return true;
  }

 private:
  struct Slot {
    const void* owner = nullptr;
    Handler handler;
  };
  static Slot& Current() {
    static Slot slot;
    return slot;
  }
};

}  // namespace game
