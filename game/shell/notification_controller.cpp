/*
 * Replaces the app's pending reminders with a fresh set each time it runs. Start leads to
 * GenerateNotifications, which clears first and then sends each reminder through
 * ScheduleNotiification, where a text is drawn, and on to ScheduleAndroidNotification, where the
 * fire time is worked out. The text lists are empty until LoadDesignerValues has filled them, and
 * a reminder without texts is skipped, so the loading has to come before Start.
 */
#include "game/shell/notification_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/device/notification_service.h"
#include "engine/storage/settings_store.h"

namespace Bellmoor {

namespace {

// One entry that is not a text refuses the whole list. An empty list is accepted here and dealt
// with when the reminder is scheduled.
std::vector<std::string> Texts(const engine::AssetReader& asset, const std::string& member) {
  const auto& list = asset.Member(member);
  if (!list.is_array()) asset.Fail(member, "must be a list of texts");
  std::vector<std::string> texts;
  for (const auto& text : list) {
    if (!text.is_string()) asset.Fail(member, "must be a list of texts");
    texts.push_back(text.get<std::string>());
  }
  return texts;
}

int Hours(const engine::AssetReader& asset, const std::string& member) {
  // The limits are 0 and 8760 hours, a year of 365 days, which fits an int easily.
  const double hours = asset.Number(member, 0, 24 * 365);
  // The result is discarded; the call is there for the check it makes on the member.
  asset.Int(member);
  return static_cast<int>(hours);
}

}  // namespace

// The fields are filled one after another, so an error in a later member leaves the earlier ones
// already replaced.
void NotificationController::LoadDesignerValues() {
  const auto json = engine::Resources::LoadJson(kAssetName);
  const engine::AssetReader asset(json, std::string(kAssetName) + ".json");
  notification_1_title = asset.String("notification_1_title");
  notification_2_title = asset.String("notification_2_title");
  notification_3_title = asset.String("notification_3_title");
  notification_1_text = Texts(asset, "notification_1_text");
  notification_2_text = Texts(asset, "notification_2_text");
  notification_3_text = Texts(asset, "notification_3_text");
  notification_1_delayHR = Hours(asset, "notification_1_delayHR");
  notification_2_delayHR = Hours(asset, "notification_2_delayHR");
  notification_3_delayHR = Hours(asset, "notification_3_delayHR");
}

void NotificationController::Start() {
  if (isActiveHere) GenerateNotifications();
}

void NotificationController::GenerateNotifications() {
  // A setting that was never stored reads as 0, so reminders stay off until something stores 1.
  if (engine::PlayerPrefs::GetInt(kSettingKey, 0) != 1) {
    CancelAllNotifications();
    return;
  }
  // Clearing first keeps reminders of an earlier run from firing beside the new ones, whose times
  // count from now.
  CancelAllNotifications();
  ScheduleNotiification("notification_1", notification_1_title, notification_1_text,
                        notification_1_delayHR);
  ScheduleNotiification("notification_2", notification_2_title, notification_2_text,
                        notification_2_delayHR);
  ScheduleNotiification("notification_3", notification_3_title, notification_3_text,
                        notification_3_delayHR);
}

void NotificationController::CancelAllNotifications() {
  engine::NotificationService::CancelAllScheduled();
  engine::NotificationService::CancelAllDisplayed();
}

void NotificationController::ScheduleNotiification(const std::string& id, const std::string& title,
                                                   const std::vector<std::string>& texts,
                                                   int afterHours) {
  // Without this test the draw below would index an empty list.
  if (texts.empty()) {
    engine::Log::Warning("NotificationController: " + id + " has no text and is not scheduled");
    return;
  }
  // The upper bound counts as excluded: three texts give the bounds 0 and 3 and an index of 0, 1
  // or 2.
  const int index = engine::Random::Range(0, static_cast<int>(texts.size()));
  ScheduleAndroidNotification(id, title, texts[index], afterHours);
}

void NotificationController::ScheduleAndroidNotification(const std::string& id,
                                                         const std::string& title,
                                                         const std::string& text, int afterHours) {
  // The id names both the channel and the notification, so each reminder has a channel of its own,
  // though the channels share one name and description.
  engine::NotificationService::RegisterChannel(
      {id, kChannelName, kChannelDescription, engine::NotificationImportance::High});
  // Hours of elapsed time: a reminder two hours after play stays two hours away across a
  // daylight-saving change.
  const engine::WallTime fire = engine::Time::UtcNow() + std::chrono::hours(afterHours);
  // The time is absolute and in UTC: a delay of 2 hours taken at 22:30 fires at 00:30 the next
  // day.
  engine::NotificationService::Schedule({title, text, "", "", fire}, id);
}

void NotificationController::ScheduleIOSNotification(const std::string&, const std::string&,
                                                     const std::string&, int) {}

}  // namespace Bellmoor
