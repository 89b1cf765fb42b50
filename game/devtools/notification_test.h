#pragma once
// A developer component for a test scene: its button schedules a local notification "Title"
// / "Message" five seconds from now on the channel "default_category".
#include "engine/core/object.h"

namespace Orvia::SDK::Ads::LocalNotificationManager {

class Test : public engine::Component {
 public:
  void test();
};

}  // namespace Orvia::SDK::Ads::LocalNotificationManager
