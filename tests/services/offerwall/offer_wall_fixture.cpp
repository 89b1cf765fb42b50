/*
 * Builds both offer walls by running their load-time hooks once the client fixture is up. The
 * ASSERTs in SetUp keep a test body from running without the instances, which is why the accessors
 * dereference them unchecked.
 */
#include "tests/services/offerwall/offer_wall_fixture.h"

namespace offer_wall_test {

using Orvia::SDK::Ads::Fyber::OrviaFyberInit;
using Orvia::SDK::Ads::Tabjoy::OrviaSupportTapjoy;

void OfferWallTest::SetUp() {
  ClientTest::SetUp();
  OrviaSupportTapjoy::InitializeOnLoad();
  OrviaFyberInit::Initialization();
  ASSERT_NE(OrviaSupportTapjoy::Instance(), nullptr);
  ASSERT_NE(OrviaFyberInit::Instance(), nullptr);
}

OrviaSupportTapjoy& OfferWallTest::Tapjoy() const {
  return *OrviaSupportTapjoy::Instance();
}

OrviaFyberInit& OfferWallTest::Fyber() const {
  return *OrviaFyberInit::Instance();
}

void OfferWallTest::LogIn() {
  const auto result = Login();
  // A failed ASSERT returns from this function alone; the calling test goes on.
  ASSERT_TRUE(result && result->isSuccess);
}

std::size_t OfferWallTest::Answered(const std::string& route) {
  Driver().RunFor(0.5);
  return Count(route);
}

}  // namespace offer_wall_test
