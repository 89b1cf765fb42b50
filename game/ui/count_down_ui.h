#pragma once
// The cooldown widget beside a rewarded-advertisement button: decides whether the
// advertisement may be watched now, shows the time left as HH:MM:SS while it may not, and
// raises OnWatchedAd(true) when the button is to be enabled and OnWatchedAd(false) while
// cooling down.
//
// Two modes. Local: the time of the last watch is kept in a save file named by `fileName`
// (a DateData in MS-NRBF) and the cooldown is adCooldown seconds from it, measured against
// the wall clock at each check and counted down in scaled seconds between checks. Server:
// the facade's GetAdCountDownInfo(fileName) is asked at the check and once a second after.
//
// The time left is kept in [0, adCooldown] (a clock set back cannot lengthen it); a new check
// stops the countdown of the one before; an unreadable save file counts as none (with a
// warning); the countdown ends with the widget. It goes on while the widget is hidden.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "game/shell/date_data.h"

class CountDownUI : public engine::Component {
 public:
  static constexpr int64_t kDefaultCooldownSeconds = 600;

  // The cooldown key, set by the owner: the save file's name (local mode) or the cooldown
  // type asked of the facade (server mode). A name that is not a plain file name is refused.
  std::string fileName;
  // Designer-set.
  engine::Ref<engine::Label> _adCountdown;  // its object is visible only while cooling down
  bool _isUseLocal = false;

  engine::Event<bool>& OnWatchedAd() { return _onWatchedAd; }

  // Starts the check and returns at once (the countdown, if any, runs on).
  void CheckCanWatchAd();
  // Stores now (whole Unix seconds, UTC) as the last watch under `fileName`.
  void SaveWatchTime();

  int64_t AdCooldown() const { return adCooldown; }
  void SetAdCooldown(int64_t seconds) { adCooldown = seconds < 0 ? 0 : seconds; }
  int64_t TimeToCountdown() const { return timeToCountdown; }
  bool IsCountingDown() const { return countdown_.IsValid() && !countdown_.IsDone(); }

  // "HH:MM:SS", each part at least two digits (more hours give more digits).
  static std::string ConvertSecondsToTime(int64_t seconds);

  void OnDestroy() override;

 private:
  void SetActiveCountDown(bool isOn);
  bool CanWatchAdLocal(int64_t& secondsLeft);
  bool CanWatchAdLocalCountdown(const std::optional<DateData>& data, int64_t& secondsLeft);
  bool CanWatchAdServer(int64_t& secondsLeft);
  int64_t ServerSecondsLeft();
  std::optional<DateData> LoadWatchData();
  bool HasUsableFileName() const;
  void ShowTimeLeft();
  engine::Task<void> CountingDown();
  engine::Task<void> ServerCountingDown();

  engine::Event<bool> _onWatchedAd;
  int64_t adCooldown = kDefaultCooldownSeconds;
  int64_t timeToCountdown = 0;
  engine::Task<void> countdown_;
};
