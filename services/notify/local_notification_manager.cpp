/*
 * Keeps one pending notification per channel by storing each id the device's service gave out with
 * its channel and fire time. Both SendNotification overloads end in SendAndroidNotification, which
 * clears expired records, then moves the channel's notification or schedules a new one, and saves.
 * The list is read from DataSave once, on first use; from then on the copy in memory counts, and a
 * change to it must be followed by Save.
 */
#include "services/notify/local_notification_manager.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/local_time.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/notification_service.h"
#include "services/store/data_save.h"

namespace Orvia::SDK::Ads::LocalNotificationManager {

namespace {

using nlohmann::ordered_json;

// The kept list; a damaged text is logged and read as empty. A record that is not an object
// with a whole-number id and a text channel is dropped; its fire time is checked later.
std::vector<SaveNotication> ReadSaved(const std::string& text) {
  std::vector<SaveNotication> list;
  if (text.empty()) return list;
  const ordered_json json = ordered_json::parse(text, nullptr, false);
  if (!json.is_array()) {
    engine::Log::Error(
        "LocalNotificationManager: the kept \"saveNotications\" is not a list; "
        "it is read as empty");
    return list;
  }
  for (const auto& item : json) {
    // The order of the tests matters: on a const JSON value, operator[] with an absent key is
    // undefined behaviour, so contains has to come first.
    const bool good = item.is_object() && item.contains("id") && item["id"].is_number_integer() &&
                      item.contains("channel") && item["channel"].is_string();
    // Read as 64 bits so that the range test sees what an int cannot hold: 2147483648 is dropped
    // rather than wrapped to a negative id.
    const auto id = good ? item["id"].get<int64_t>() : 0;
    if (!good || id < INT32_MIN || id > INT32_MAX) {
      engine::Log::Warning("LocalNotificationManager: a damaged kept notification is dropped: " +
                           item.dump());
      continue;
    }
    SaveNotication record;
    record.id = static_cast<int>(id);
    record.channel = item["channel"].get<std::string>();
    // A record without a fire time text is still kept, because its id is needed to cancel the
    // notification at the next scheduling.
    if (item.contains("fireTime") && item["fireTime"].is_string()) {
      record.fireTime = item["fireTime"].get<std::string>();
    }
    list.push_back(std::move(record));
  }
  return list;
}

engine::NotificationContent Content(const std::string& title, const std::string& message,
                                    engine::WallTime fireTime, const std::string& smallIcon,
                                    const std::string& largeIcon) {
  // Filled by position, with the fire time last, unlike the parameter order. The four texts share
  // one type, so swapping two of them would still compile.
  return {title, message, smallIcon, largeIcon, fireTime};
}

}  // namespace

std::vector<SaveNotication>& LocalNotificationManager::saveNotications() {
  if (!_saveNotications) _saveNotications = ReadSaved(DataSave::GetString(kSaveKey));
  return *_saveNotications;
}

void LocalNotificationManager::SendNotification(const std::string& title,
                                                const std::string& message, int delayInSeconds,
                                                const std::string& id, const std::string& SmallIcon,
                                                const std::string& LargeIcon) {
  const engine::WallTime fireTime = engine::Time::UtcNow() + std::chrono::seconds(delayInSeconds);
  SendAndroidNotification(title, message, fireTime, id, SmallIcon, LargeIcon);
}

void LocalNotificationManager::SendNotification(const std::string& title,
                                                const std::string& message,
                                                engine::WallTime delayInSeconds,
                                                const std::string& id, const std::string& SmallIcon,
                                                const std::string& LargeIcon) {
  SendAndroidNotification(title, message, delayInSeconds, id, SmallIcon, LargeIcon);
}

void LocalNotificationManager::CancelAllNotifications() {
  // Works on the service as a whole and not record by record, so a notification whose record was
  // lost or dropped as damaged is cancelled too.
  AndroidCancelAllNotifications();
  saveNotications().clear();
  Save();
}

void LocalNotificationManager::SendAndroidNotification(
    const std::string& title, const std::string& message, engine::WallTime fireTime,
    const std::string& channelId, const std::string& SmallIcon, const std::string& LargeIcon) {
  auto& saved = saveNotications();
  // Drop what has fired (or can no longer be read back) before looking for the channel.
  const engine::WallTime now = engine::Time::UtcNow();
  // Goes over the records of all channels, not just channelId. Without it, a record for 09:00
  // would still be found at 10:00, and the code below would try to update a notification that has
  // already fired.
  std::erase_if(saved, [&](const SaveNotication& record) {
    const auto due = engine::LocalTime::Parse(record.fireTime);
    if (due && *due >= now) return false;
    if (!due) {
      engine::Log::Warning("LocalNotificationManager: the fire time \"" + record.fireTime +
                           "\" does not read; notification " + std::to_string(record.id) +
                           " is treated as expired");
    }
    // Cancelled before the record goes, since the record holds the only copy of the id kept here.
    engine::NotificationService::Cancel(record.id);
    return true;
  });

  const auto content = Content(title, message, fireTime, SmallIcon, LargeIcon);
  const std::string fireText = engine::LocalTime::Format(fireTime);
  auto it = std::find_if(saved.begin(), saved.end(),
                         [&](const SaveNotication& r) { return r.channel == channelId; });
  // Update keeps the id, so only the record's fire time changes. When it returns false, the old
  // record is erased before a new one is added, which keeps one record per channel.
  if (it != saved.end() && engine::NotificationService::Update(it->id, content, channelId)) {
    it->fireTime = fireText;
  } else {
    // The service no longer knows a kept id (its data was cleared): schedule afresh.
    if (it != saved.end()) saved.erase(it);
    // Android 8 and later post a notification only on a channel that exists, so the registration
    // comes before Schedule.
    engine::NotificationService::RegisterChannel(
        {channelId, kChannelName, kChannelDescription, engine::NotificationImportance::Default});
    const int id = engine::NotificationService::Schedule(content, channelId);
    saved.push_back({id, channelId, fireText});
  }
  Save();
}

void LocalNotificationManager::Save() {
  // Starts as an explicit array so that no records give "[]"; a default JSON value would be
  // written as "null", which ReadSaved reports as damaged.
  ordered_json list = ordered_json::array();
  for (const auto& record : saveNotications()) {
    // The braces of name and value pairs become one JSON object. The three names must match those
    // ReadSaved looks for.
    list.push_back({{"id", record.id}, {"channel", record.channel}, {"fireTime", record.fireTime}});
  }
  DataSave::SetString(kSaveKey, list.dump());
}

void LocalNotificationManager::AndroidCancelAllNotifications() {
  engine::NotificationService::CancelAllScheduled();
  engine::NotificationService::CancelAllDisplayed();
}

LocalNotificationManager& OrviaSupport::localNotificationManager() {
  return engine::Runtime::Owned<LocalNotificationManager>();
}

}  // namespace Orvia::SDK::Ads::LocalNotificationManager
