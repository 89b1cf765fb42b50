#pragma once
// The busy overlay ("InGameLoadingPanel") as counted scopes. A flow that waits on the services
// holds a BusyScope for as long as it waits, in its coroutine frame, so that ending, failing
// or being destroyed mid-wait releases it. The overlay is up while any scope is held: each
// scope taken shows it (which also brings it in front of the panels shown since), and the
// last one released hides it. The overlay's show and hide are the hooks of ShellPanels; with
// none installed the scopes only count. Main thread only.
#include <functional>
#include <memory>
#include <vector>

namespace game {

class [[nodiscard]] BusyScope {
 public:
  // Holds nothing.
  BusyScope() = default;
  // A held scope: shows the overlay.
  static BusyScope Take();
  ~BusyScope() { Release(); }
  BusyScope(BusyScope&& other) noexcept;
  BusyScope& operator=(BusyScope&& other) noexcept;
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

  // Lets go now; the last scope released hides the overlay. A second release does nothing.
  void Release() noexcept;
  bool IsHeld() const { return held_; }

  // The scopes held now, in the whole process.
  static int HeldCount();

 private:
  bool held_ = false;
};

// The paired start and end callbacks of an operation that announces its wait (the facade's
// transaction callbacks, the ad provider's start of showing and its outcome) as scopes: each
// start takes one, each end releases the one taken last, and an end with none held does
// nothing, so an unmatched end cannot take down the overlay of another flow. What the starts
// took and no end released is released when this object goes. Move-only.
class BusyTransaction {
 public:
  BusyTransaction();
  BusyTransaction(BusyTransaction&&) noexcept = default;
  BusyTransaction& operator=(BusyTransaction&&) noexcept = default;

  void Start();
  void End();
  // Scopes held by starts that no end has released yet.
  int Held() const;

  // Start and End as callbacks for an operation that may outlive this object (it is not owned
  // by the flow that awaits it): once this object is gone they do nothing.
  std::function<void()> StartCallback() const;
  std::function<void()> EndCallback() const;

 private:
  std::shared_ptr<std::vector<BusyScope>> scopes_;
};

}  // namespace game
