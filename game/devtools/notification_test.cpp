/*
 * Sends one fixed notification request through the OrviaSupport manager on each call; the two
 * empty strings are passed on as they are.
 */
#include "game/devtools/notification_test.h"

#include "services/notify/local_notification_manager.h"

namespace Orvia::SDK::Ads::LocalNotificationManager {

void Test::test() {
  OrviaSupport::localNotificationManager().SendNotification("Title", "Message", 5,
                                                            "default_category", "", "");
}

}  // namespace Orvia::SDK::Ads::LocalNotificationManager
