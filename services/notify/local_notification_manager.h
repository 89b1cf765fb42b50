#pragma once
// Schedules the services library's reminders on the phone's local-notification service and
// remembers, in the encrypted local store under "saveNotications", which notification id it
// scheduled on each channel and when it fires. A later scheduling on the same channel moves
// the pending notification instead of adding a second one; a notification whose time has
// passed is cancelled and its record dropped at the next scheduling.
//
// The stored form is the compact JSON array of {"id", "channel", "fireTime"} objects, the
// fire time in the round-trip local form "2026-12-26T09:00:00.0000000+07:00". A stored text
// that is not such an array is logged and read as an empty list (the next save overwrites
// it); a record whose fire time does not read back is treated as expired.
//
// OrviaSupport (of this namespace, apart from the services facade) holds the one manager of
// the process. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace Orvia::SDK::Ads::LocalNotificationManager {

struct SaveNotication {
  int id = 0;
  std::string channel;
  std::string fireTime;
};

class LocalNotificationManager {
 public:
  static constexpr const char* kSaveKey = "saveNotications";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Used for general notifications.";

  // Fires `delayInSeconds` from now, on channel `id`.
  void SendNotification(const std::string& title, const std::string& message, int delayInSeconds,
                        const std::string& id, const std::string& SmallIcon = "",
                        const std::string& LargeIcon = "");
  // Fires at the instant `delayInSeconds`, on channel `id`.
  void SendNotification(const std::string& title, const std::string& message,
                        engine::WallTime delayInSeconds, const std::string& id,
                        const std::string& SmallIcon = "", const std::string& LargeIcon = "");
  // Cancels every notification of the app and stores an empty list.
  void CancelAllNotifications();

  // The records as kept now (read from the store on first use).
  const std::vector<SaveNotication>& Saved() { return saveNotications(); }

 private:
  void SendAndroidNotification(const std::string& title, const std::string& message,
                               engine::WallTime fireTime, const std::string& channelId,
                               const std::string& SmallIcon, const std::string& LargeIcon);
  void Save();
  void AndroidCancelAllNotifications();
  std::vector<SaveNotication>& saveNotications();

  std::optional<std::vector<SaveNotication>> _saveNotications;
};

class OrviaSupport {
 public:
  // The manager of the current runtime.
  static LocalNotificationManager& localNotificationManager();
};

}  // namespace Orvia::SDK::Ads::LocalNotificationManager
