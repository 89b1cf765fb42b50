#pragma once
// Stand-in of the phone's local-notification service: channels, notifications scheduled for a
// fire time (each given an id), updated or cancelled by id, and the permission to post them.
//
// Like the phone's service it outlives the app: what is scheduled is kept in the persistent
// data folder ("notification_service.json"), so a later start can update or cancel a
// notification by the id it got before. A notification fires at the first frame at which the
// clock's UTC time has reached its fire time; with the permission granted it is then shown,
// in a window as a banner at the top of the screen (its title and text) for BannerSeconds of
// real time. Every scheduled, updated, cancelled and fired notification is written as one
// JSON line to "notifications.jsonl" in the data folder, so a developer sees what was asked.
//
// The control side lets tests (and a developer) grant or refuse the permission and read what
// is pending, shown and registered. Main thread only.
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

class Runtime;

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct NotificationContent {
  std::string title;
  std::string text;
  std::string smallIcon;  // empty: the service's default icon
  std::string largeIcon;
  WallTime fireTime;
};

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  NotificationContent content;
};

class NotificationService {
 public:
  static constexpr const char* kStateFile = "notification_service.json";
  static constexpr const char* kLogFile = "notifications.jsonl";
  static constexpr double kBannerSeconds = 4;
  static constexpr const char* kBannerName = "NotificationBanner";

  // Registers the per-frame step (fire what is due) with `runtime`; the host calls it once.
  static void Install(Runtime& runtime);
  static void Step();

  // Registering a channel id again replaces its settings.
  static void RegisterChannel(const NotificationChannel& channel);
  // Schedules on `channelId` (registered or not, as the phone allows); the new id (from 1).
  static int Schedule(const NotificationContent& content, const std::string& channelId);
  // Replaces a pending notification's content, fire time and channel; false (and nothing
  // changed) when no notification with `id` is pending.
  static bool Update(int id, const NotificationContent& content, const std::string& channelId);
  // Cancels a pending notification, or takes a shown one away; unknown ids are ignored.
  static void Cancel(int id);
  static void CancelAllScheduled();
  static void CancelAllDisplayed();

  static bool HasPermission();
  // Asks the player; the answer (the control side's choice) arrives at the next frame.
  static void RequestPermission();

  // Control side.
  static void SetPermission(bool granted);
  // What a player asked by RequestPermission answers (default: grant).
  static void SetPermissionAnswer(bool grants);
  static int PermissionRequestCount();
  // RegisterChannel calls since the last Reset.
  static int ChannelRegistrationCount();
  static std::vector<ScheduledNotification> Pending();  // by fire time
  static std::vector<ScheduledNotification> Shown();    // in firing order
  static std::vector<NotificationChannel> Channels();   // in registration order
  // Back to a new device: forgets everything, also the kept state of the data folder it was
  // read from (the journal stays), and the permission goes back to granted.
  static void Reset();
};

}  // namespace engine
