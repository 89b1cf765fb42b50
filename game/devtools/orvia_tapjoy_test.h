#pragma once
// A developer component for a test scene: one button logs in ("Login success" or "Login
// failed"; a login that gives no result at all is a failed one), the other shows the Tapjoy
// offer wall ("ShowOfferWall success" or "ShowOfferWall failed").
#include "engine/async/task.h"
#include "engine/core/object.h"

namespace Orvia::SDK::Ads::Tabjoy {

class OrviaTapjoyTest : public engine::Component {
 public:
  // Each starts its flow (not awaited); it ends with the component.
  void Login();
  void ShowOfferWall();

 private:
  engine::Task<void> LoginAsync();
  engine::Task<void> ShowOfferWallAsync();
};

}  // namespace Orvia::SDK::Ads::Tabjoy
