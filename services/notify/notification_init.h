#pragma once
// The start-up object of the services library's reminders: a load-time hook creates the kept
// object "LocalNotificationManager" with this component, which, before its first frame, asks
// for the permission to post notifications, waits one frame (the answer is not awaited: a
// refusal changes nothing here) and schedules every entry of the schedule asset.
#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace Orvia::SDK::Ads::LocalNotificationManager {

class NotificationInit : public engine::Component {
 public:
  static constexpr const char* kObjectName = "LocalNotificationManager";
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

  // Registers Initialize to run after the first scene of `runtime` has loaded.
  static void AddLoadHook(engine::Runtime& runtime);
  // The load-time hook.
  static void Initialize();

  void Start() override;
  // Schedules each entry of the asset on channel "0", "1", ... by its place in the list, at
  // today's local midnight plus its days, hours, minutes and seconds (in local civil time).
  // An entry that cannot be used is skipped; the others keep their channels.
  void StartLocalNotification();

 private:
  engine::Task<void> StartRoutine();
  void RequestAndroidPermission();
};

}  // namespace Orvia::SDK::Ads::LocalNotificationManager
