#pragma once
// The library's names for some of the server's paths, taken from the route table.
#include "services/net/orvia_routes.h"

namespace Orvia::SDK {

struct OrviaConstants {
  struct Http {
    static constexpr const char* Login = OrviaRoutes::kLogin.path;
    static constexpr const char* Info = OrviaRoutes::kInfo.path;
    static constexpr const char* Reward = OrviaRoutes::kReward.path;
    static constexpr const char* Received = OrviaRoutes::kReceived.path;
    static constexpr const char* typeAds = OrviaRoutes::kTypeAds.path;
    static constexpr const char* tapjoyClick = OrviaRoutes::kTapjoyClick.path;
    static constexpr const char* fyberClick = OrviaRoutes::kFyberClick.path;
    // Answered only by the servers.
    static constexpr const char* SaveData = OrviaRoutes::kSync.path;
  };
};

}  // namespace Orvia::SDK
