#pragma once
// Put on a scene object that only makes sense when the player's account has advertising
// configured (an ad button, say). Each time it is enabled it waits, looking once per frame,
// until the account record exists, then keeps its object active only when the account has
// an ironSource or an AdMob key (what the facade's IsHasAds reports; read from the login's
// record, as the facade sits above this module). An object it deactivated stays so until
// something else activates it, which runs the check again. Main thread only.
#include "engine/async/task.h"
#include "engine/core/object.h"

namespace Orvia::SDK::Ads {

class ShowHideAds : public engine::Component {
 public:
  void OnEnable() override;

 private:
  engine::Task<void> ShowOrHide();
};

}  // namespace Orvia::SDK::Ads
