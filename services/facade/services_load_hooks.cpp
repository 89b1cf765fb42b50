/*
 * Hands one runtime to the AddLoadHook of each service in turn.
 */
#include "services/facade/services_load_hooks.h"

#include "engine/core/runtime.h"
#include "services/account/orvia_core.h"
#include "services/ads/orvia_ad_mod_ad.h"
#include "services/analytics/orvia_fire_base_init.h"
#include "services/notify/notification_init.h"
#include "services/offerwall/orvia_fyber_init.h"
#include "services/offerwall/orvia_support_tapjoy.h"

namespace Orvia::SDK {

void AddServicesLoadHooks(engine::Runtime& runtime) {
  // Logging does not depend on this place in the order: events logged before the bootstrap exists
  // go to the runtime's queue and are sent by the later replay.
  Ads::OrviaFireBaseInit::AddLoadHook(runtime);
  OrviaCore::AddLoadHook(runtime);
  Ads::LocalNotificationManager::NotificationInit::AddLoadHook(runtime);
  Ads::Tabjoy::OrviaSupportTapjoy::AddLoadHook(runtime);
  Ads::OrviaAdModAd::AddLoadHook(runtime);
  Ads::Fyber::OrviaFyberInit::AddLoadHook(runtime);
}

}  // namespace Orvia::SDK
