/*
 * Creates a lasting object at start-up that asks for the notification permission and, a frame
 * later, schedules the reminders. Control passes from the hook set by AddLoadHook to Initialize,
 * then to Start, whose coroutine does the two steps in order. The entries come from
 * NotificationInfo::Load and go one by one to the runtime's shared manager.
 */
#include "services/notify/notification_init.h"

#include "engine/async/scheduler.h"
#include "engine/core/local_time.h"
#include "engine/core/log.h"
#include "engine/device/notification_service.h"
#include "services/notify/local_notification_manager.h"
#include "services/notify/notification_info.h"

namespace Orvia::SDK::Ads::LocalNotificationManager {

void NotificationInit::AddLoadHook(engine::Runtime& runtime) {
  runtime.AddAfterFirstSceneLoadHook(&NotificationInit::Initialize);
}

void NotificationInit::Initialize() {
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  object->AddComponent<NotificationInit>();
  object->DontDestroyOnLoad();
}

void NotificationInit::Start() {
  StartCoroutine(StartRoutine());
}

engine::Task<void> NotificationInit::StartRoutine() {
  RequestAndroidPermission();
  co_await engine::NextFrame();
  StartLocalNotification();
}

void NotificationInit::RequestAndroidPermission() {
  if (engine::NotificationService::HasPermission()) {
    engine::Log::Info("Quyền thông báo đã được cấp.");
    return;
  }
  engine::Log::Info("Xin quyền thông báo...");
  engine::NotificationService::RequestPermission();
}

void NotificationInit::StartLocalNotification() {
  NotificationInfo info;
  try {
    info = NotificationInfo::Load();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("NotificationInit: no reminders are scheduled: ") + e.what());
    // Returning here leaves the manager untouched, so reminders scheduled by an earlier start stay
    // pending.
    return;
  }
  auto& manager = OrviaSupport::localNotificationManager();
  for (size_t i = 0; i < info.notificationDatas.size(); ++i) {
    const std::optional<NotificationData>& data = info.notificationDatas[i];
    if (!data) continue;  // logged by Load; its channel is left as it is
    engine::CivilTime fire = engine::LocalTime::Midnight();
    // Fields may pass their calendar range: 31 December plus one day gives day 32, handed to ToUtc
    // as it is.
    fire.day += data->delayDay;
    fire.hour += data->Hour;
    fire.minute += data->Minute;
    fire.second += data->Second;
    // The same position on the next start finds the same record and moves it. Inserting an entry
    // ahead of others shifts their channels.
    manager.SendNotification(data->title, data->message, engine::LocalTime::ToUtc(fire),
                             std::to_string(i));
  }
}

}  // namespace Orvia::SDK::Ads::LocalNotificationManager
