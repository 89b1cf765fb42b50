#pragma once
// The appearance and disappearance effect of a panel. Each call plays its effect and then
// calls `onComplete` when one is given. A new fade cancels the one still running on the same
// component: the older fade stops where it is and its callback is never called, so a show
// during a fade-out keeps the panel on screen. A fade asked of a component that is not
// active ends at once, inside the call.
#include <functional>

#include "engine/async/task.h"
#include "engine/core/object.h"

namespace game {

class BaseFadeUI : public engine::Component {
 public:
  using Action = std::function<void()>;

  virtual void DoFadeIn(Action onComplete) = 0;
  virtual void DoFadeOut(Action onComplete) = 0;

  // A fade is running (started and not yet complete).
  bool IsFading() const { return fade_.IsValid() && !fade_.IsDone(); }

 protected:
  // Stops the running fade, if any, without its callback.
  void CancelFade();
  // Runs `fade` as this component's routine; it becomes the running fade.
  void RunFade(engine::Task<void> fade);

 private:
  engine::Task<void> fade_;
};

}  // namespace game
