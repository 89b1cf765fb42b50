/*
 * Animates the start-up caption while the panel is shown and drives the progress bar through the
 * start-up tasks. The two run independently, so hiding the panel stops the caption but not the
 * loading.
 */
#include "game/ui/init_panel.h"

#include <exception>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "game/ui/loading_text.h"

namespace game {

void InitPanel::Show(Action callback) {
  BasePanel::Show(std::move(callback));
  // Without this stop, a repeated Show would leave two routines writing to the same label.
  if (textRoutine_.IsValid()) StopCoroutine(textRoutine_);
  textRoutine_ = AnimateLoadingText(loading);
  StartCoroutine(textRoutine_);
}

void InitPanel::Hide(Action callback) {
  if (textRoutine_.IsValid()) StopCoroutine(textRoutine_);
  textRoutine_ = {};
  BasePanel::Hide(std::move(callback));
}

void InitPanel::StartLoading(std::vector<engine::Task<void>> tasks, Action onLoadingCompleted) {
  Own(Load(std::move(tasks), std::move(onLoadingCompleted))).Forget();
}

engine::Task<void> InitPanel::Load(std::vector<engine::Task<void>> tasks,
                                   Action onLoadingCompleted) {
  if (engine::Slider* bar = progress.Get()) {
    bar->SetValue(0);
    bar->SetMaxValue(100);
  }
  // With 4 tasks the share is 25, so the bar reads 100 while the fourth is still awaited. The
  // check for an empty list avoids a division by zero.
  const float share = tasks.empty() ? 0.0f : 100.0f / static_cast<float>(tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (engine::Slider* bar = progress.Get()) bar->SetValue(bar->Value() + share);
    try {
      if (tasks[i].IsValid()) co_await tasks[i];
    } catch (const std::exception& e) {
      engine::Log::Error("InitPanel: start-up task " + std::to_string(i + 1) +
                         " failed: " + e.what());
    } catch (...) {
      engine::Log::Error("InitPanel: start-up task " + std::to_string(i + 1) + " failed");
    }
    co_await engine::Delay(kPauseSeconds, engine::TimeKind::Scaled);
  }
  if (onLoadingCompleted) onLoadingCompleted();
}

}  // namespace game
