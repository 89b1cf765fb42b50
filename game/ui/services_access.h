#pragma once
// How a menu component reaches the services: the game manager's facade. Components that
// subscribe to it check both the manager and the facade, and log which one is missing.
#include <string>

#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"

namespace game {

// The facade; null when there is no game manager or it holds no facade. With `who` set, a
// missing one is logged as an error naming `who`.
IOrviaSDK<::GameData>* CurrentSdk(const char* who = nullptr);
// The facade's analytics side, or null (not logged).
IOrviaAnalytics* CurrentAnalytics();

}  // namespace game
