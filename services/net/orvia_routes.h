#pragma once
// Every endpoint of the publisher's server, its method and path kept once. The client sends
// by route, the in-process server and the tests' stand-in server dispatch by route: a new
// endpoint is added here first.
#include <array>
#include <string_view>

namespace Orvia::SDK {

struct ServerRoute {
  const char* method;
  const char* path;

  bool Matches(std::string_view requestMethod, std::string_view requestPath) const {
    return requestMethod == method && requestPath == path;
  }
};

struct OrviaRoutes {
  static constexpr ServerRoute kLogin{"POST", "/api/v1/user/login"};
  static constexpr ServerRoute kInfo{"GET", "/api/v1/user/info"};
  // The full save of the account's values.
  static constexpr ServerRoute kSaveAll{"PUT", "/api/v1/user"};
  // The currency changes: the body's one member, named as the currency, holds the amount.
  static constexpr ServerRoute kCoin{"PUT", "/api/v1/user/coin"};
  static constexpr ServerRoute kExp{"PUT", "/api/v1/user/exp"};
  static constexpr ServerRoute kLevelMapCurrent{"PUT", "/api/v1/user/level-map-current"};
  static constexpr ServerRoute kHighRecord{"PUT", "/api/v1/user/high-record"};
  static constexpr ServerRoute kMoney{"PUT", "/api/v1/user/money"};
  static constexpr ServerRoute kGetMoney{"GET", "/api/v1/user/money"};
  static constexpr ServerRoute kWinLose{"PUT", "/api/v1/user/win-lose"};
  // No sender in the library; the servers answer it.
  static constexpr ServerRoute kSync{"PUT", "/api/v1/user/sync"};
  static constexpr ServerRoute kTypeAds{"PUT", "/api/v1/user/type-ads"};
  static constexpr ServerRoute kReward{"GET", "/api/v1/user/reward"};
  static constexpr ServerRoute kReceived{"POST", "/api/v1/user/reward/received"};
  static constexpr ServerRoute kTapjoyClick{"PUT", "/api/v1/user/tapjoy-click"};
  static constexpr ServerRoute kFyberClick{"PUT", "/api/v1/user/fyber-click"};

  static constexpr std::array kAll = {
      kLogin,    kInfo,    kSaveAll, kCoin,    kExp,    kLevelMapCurrent, kHighRecord,  kMoney,
      kGetMoney, kWinLose, kSync,    kTypeAds, kReward, kReceived,        kTapjoyClick, kFyberClick,
  };

  // The route with this method and path; null for none.
  static const ServerRoute* Find(std::string_view method, std::string_view path) {
    for (const ServerRoute& route : kAll) {
      if (route.Matches(method, path)) return &route;
    }
    return nullptr;
  }
};

}  // namespace Orvia::SDK
