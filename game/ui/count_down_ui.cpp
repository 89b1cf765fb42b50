/*
 * CheckCanWatchAd is the entry point: it works out the seconds left from the save file or the
 * facade, raises the event, and starts a countdown task if time remains. That task ticks once a
 * second and raises the event again with true at zero. SaveWatchTime only writes the file, so an
 * owner must call CheckCanWatchAd after it for the new cooldown to take effect.
 */
#include "game/ui/count_down_ui.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/shell/game_manager.h"
#include "game/shell/save_load_manager.h"
#include "game/shell/util.h"

void CountDownUI::OnDestroy() {
  if (countdown_.IsValid()) StopCoroutine(countdown_);
  countdown_ = {};
  _onWatchedAd.Clear();
}

// For example, 3725 gives 1 hour, (3725 - 3600) / 60 = 2 minutes and 3725 % 60 = 5 seconds:
// "01:02:05".
std::string CountDownUI::ConvertSecondsToTime(int64_t seconds) {
  const int64_t hours = seconds / 3600;
  const int64_t minutes = (seconds - hours * 3600) / 60;
  const int64_t rest = seconds % 60;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(minutes), static_cast<long long>(rest));
  return text;
}

bool CountDownUI::HasUsableFileName() const {
  // The key names a file directly inside the data folder.
  return !fileName.empty() && fileName != "." && fileName != ".." &&
         fileName.find_first_of("/\\") == std::string::npos && fileName.size() <= 200;
}

void CountDownUI::CheckCanWatchAd() {
  // A new check replaces the countdown of the one before.
  if (countdown_.IsValid()) StopCoroutine(countdown_);
  countdown_ = {};
  int64_t secondsLeft = 0;
  const bool can = _isUseLocal ? CanWatchAdLocal(secondsLeft) : CanWatchAdServer(secondsLeft);
  // Stored before the event is raised, so a listener that asks TimeToCountdown sees the new value.
  timeToCountdown = secondsLeft;
  SetActiveCountDown(can);
  if (can) return;
  // Owned, not a routine (StartCoroutine): it must go on while the widget is hidden.
  countdown_ = Own(_isUseLocal ? CountingDown() : ServerCountingDown());
}

void CountDownUI::SaveWatchTime() {
  if (!HasUsableFileName()) {
    engine::Log::Error("CountDownUI: \"" + fileName + "\" is not a usable cooldown file name");
    return;
  }
  // A failed save is logged and not passed on, so the caller's next check still runs.
  try {
    game::SaveLoadManager::Save(DateData{game::Util::ToTimeStamp(engine::Time::UtcNow())},
                                fileName);
  } catch (const std::exception& e) {
    engine::Log::Error("CountDownUI: the watch time could not be saved: " + std::string(e.what()));
  }
}

// The label and the event are opposites: true hides the time and tells listeners to enable the
// button.
void CountDownUI::SetActiveCountDown(bool isOn) {
  if (engine::Label* label = _adCountdown.Get()) label->GetGameObject().SetActive(!isOn);
  _onWatchedAd.Invoke(isOn);
}

std::optional<DateData> CountDownUI::LoadWatchData() {
  if (!HasUsableFileName()) {
    engine::Log::Warning("CountDownUI: \"" + fileName +
                         "\" is not a usable cooldown file name; counted as never watched");
    return std::nullopt;
  }
  try {
    return game::SaveLoadManager::Load<DateData>(fileName);
  } catch (const std::exception& e) {
    engine::Log::Warning("CountDownUI: the cooldown file \"" + fileName + "\" cannot be read (" +
                         e.what() + "); counted as never watched");
    return std::nullopt;
  }
}

bool CountDownUI::CanWatchAdLocal(int64_t& secondsLeft) {
  secondsLeft = 0;
  if (!_isUseLocal) return CanWatchAdServer(secondsLeft);
  return CanWatchAdLocalCountdown(LoadWatchData(), secondsLeft);
}

// With a cooldown of 600 and a watch stored at 1000, a check at 1250 leaves 350 seconds and one at
// 1600 allows the advertisement. A check at 900 gives an elapsed time of -100, and the resulting
// 700 is clamped to 600.
bool CountDownUI::CanWatchAdLocalCountdown(const std::optional<DateData>& data,
                                           int64_t& secondsLeft) {
  // A stored time of 0 is treated like no file at all.
  if (!data || data->timeStamp == 0) {
    engine::Log::Info("Don't Have watch data");
    return true;
  }
  const int64_t now = game::Util::ToTimeStamp(engine::Time::UtcNow());
  const int64_t elapsed = now - data->timeStamp;
  if (elapsed >= adCooldown) {
    engine::Log::Info("Can Watch Ads.");
    return true;
  }
  // A device clock set back before the stored watch gives a negative elapsed time; the wait
  // never exceeds one full cooldown.
  const int64_t left = std::clamp<int64_t>(adCooldown - elapsed, 0, adCooldown);
  engine::Log::Info("Still got " + std::to_string(left) + " left");
  secondsLeft = left;
  return left <= 0;
}

// A missing facade or a failed query gives 0, which callers read as no cooldown: the check allows
// the advertisement and a running countdown ends. Negative answers are raised to 0 as well.
int64_t CountDownUI::ServerSecondsLeft() {
  game::GameManager* manager = game::GameManager::Instance();
  auto* sdk = manager ? manager->OrviaSDK() : nullptr;
  if (!sdk) {
    engine::Log::Error("CountDownUI: no services facade to ask the cooldown of \"" + fileName +
                       "\"");
    return 0;
  }
  try {
    return std::max<int64_t>(0, sdk->GetAdCountDownInfo(fileName));
  } catch (const std::exception& e) {
    engine::Log::Error("CountDownUI: the cooldown of \"" + fileName +
                       "\" could not be read: " + e.what());
    return 0;
  }
}

bool CountDownUI::CanWatchAdServer(int64_t& secondsLeft) {
  secondsLeft = ServerSecondsLeft();
  return secondsLeft <= 0;
}

void CountDownUI::ShowTimeLeft() {
  if (engine::Label* label = _adCountdown.Get())
    label->SetText(ConvertSecondsToTime(timeToCountdown));
}

// Counts down from the value of the last check without rereading the clock: from 3 it shows 2, 1
// and 0, then enables the button. Scaled time can drift from the wall clock, and the next check
// corrects that.
engine::Task<void> CountDownUI::CountingDown() {
  while (timeToCountdown > 0) {
    co_await engine::Delay(1.0, engine::TimeKind::Scaled);
    timeToCountdown -= 1;
    ShowTimeLeft();
  }
  SetActiveCountDown(true);
}

// The facade's answer replaces the time left on every tick, so the display can jump by more than a
// second or go back up.
engine::Task<void> CountDownUI::ServerCountingDown() {
  while (timeToCountdown > 0) {
    co_await engine::Delay(1.0, engine::TimeKind::Scaled);
    timeToCountdown = ServerSecondsLeft();
    ShowTimeLeft();
  }
  SetActiveCountDown(true);
}
