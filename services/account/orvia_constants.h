#pragma once
// Paths of the publisher's server (the paths of the account updates are written where they
// are sent).
namespace Orvia::SDK {

struct OrviaConstants {
  struct Http {
    static constexpr const char* Login = "/api/v1/user/login";
    static constexpr const char* Info = "/api/v1/user/info";
    static constexpr const char* Reward = "/api/v1/user/reward";
    static constexpr const char* Received = "/api/v1/user/reward/received";
    static constexpr const char* typeAds = "/api/v1/user/type-ads";
    static constexpr const char* tapjoyClick = "/api/v1/user/tapjoy-click";
    static constexpr const char* fyberClick = "/api/v1/user/fyber-click";
    // Answered only by the in-process server.
    static constexpr const char* SaveData = "/api/v1/user/sync";
  };
};

}  // namespace Orvia::SDK
