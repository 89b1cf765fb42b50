#pragma once
// The start-up panel: the game's title, an animated "Loading" caption and a progress bar
// that fills while the start-up tasks are awaited.
#include <vector>

#include "engine/async/task.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/ui/base_panel.h"

namespace game {

class InitPanel : public BasePanel {
 public:
  static constexpr double kPauseSeconds = 0.5;

  engine::Ref<engine::Label> loading;    // designer-set
  engine::Ref<engine::Slider> progress;  // designer-set

  // Awaits `tasks` (already running) in list order. Before each, the bar gains
  // 100 / tasks.size() of its 0..100 range; after each comes a 500 ms pause of scaled time.
  // Then `onLoadingCompleted` runs (when set). A task that fails is logged as an error and
  // counts as done. Returns at its first wait; with no tasks it completes inside the call.
  void StartLoading(std::vector<engine::Task<void>> tasks, Action onLoadingCompleted);

  using BasePanel::Hide;
  // The base show, then the caption's animation (a repeated show restarts it).
  void Show(Action callback) override;
  // Stops the caption's animation, then the base hide.
  void Hide(Action callback) override;

 private:
  engine::Task<void> Load(std::vector<engine::Task<void>> tasks, Action onLoadingCompleted);
  engine::Task<void> textRoutine_;
};

}  // namespace game
