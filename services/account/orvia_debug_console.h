#pragma once
// The in-game debug console of debug mode: a kept object from the template "DebugConsole"
// that keeps the last log lines and shows them over the game while F1 is toggled on. The
// services root's hook and the ad-network provider's hook both ask for it in debug mode;
// CreateOnce makes it the first time only. Main thread only.
#include <deque>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Orvia::SDK {

class OrviaDebugConsole : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "DebugConsole";
  static constexpr std::size_t kKeptLines = 200;
  static constexpr std::size_t kShownLines = 18;

  // Creates the console unless one is alive; returns it.
  static OrviaDebugConsole* CreateOnce();
  static OrviaDebugConsole* instance() { return instance_.Get(); }

  const std::deque<std::string>& lines() const { return lines_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<OrviaDebugConsole> instance_;
  std::deque<std::string> lines_;
  int sink_ = 0;
  bool dirty_ = false;
  engine::Ref<engine::GameObject> view_;
  engine::Ref<engine::Label> text_;
};

}  // namespace Orvia::SDK
