#pragma once
// Fixture of the offer-wall tests: the client fixture (the stand-in server on loopback and
// the services root object), the driver's fresh offer-wall stand-ins, and the Tapjoy and
// Fyber objects the load-time hooks create.
#include <string>

#include "services/offerwall/orvia_fyber_init.h"
#include "services/offerwall/orvia_support_tapjoy.h"
#include "tests/services/net/client_fixture.h"

namespace offer_wall_test {

inline constexpr const char* kTapjoyClick = "PUT /api/v1/user/tapjoy-click";
inline constexpr const char* kFyberClick = "PUT /api/v1/user/fyber-click";
inline constexpr const char* kAppId = "com.orvia.digger";  // assets/application.json

class OfferWallTest : public client_test::ClientTest {
 protected:
  void SetUp() override;

  Orvia::SDK::Ads::Tabjoy::OrviaSupportTapjoy& Tapjoy() const;
  Orvia::SDK::Ads::Fyber::OrviaFyberInit& Fyber() const;
  // Logs in; ASSERTs that the server accepted it.
  void LogIn();
  // Answered requests of `route` after letting in-flight requests arrive.
  std::size_t Answered(const std::string& route);
};

}  // namespace offer_wall_test
