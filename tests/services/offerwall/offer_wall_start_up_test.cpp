// The offer walls' start-up poll for the login runs on its component: a component destroyed
// while it waits ends the poll there, and nothing is connected or started for it.
#include <gtest/gtest.h>

#include "engine/device/fyber.h"
#include "engine/device/tapjoy.h"
#include "tests/services/offerwall/offer_wall_fixture.h"

namespace offer_wall_test {
namespace {

TEST_F(OfferWallTest, AStartUpPollWhoseComponentGoesEndsThereAndStartsNothing) {
  const auto tapjoy = Tapjoy().Init();
  const auto fyber = Fyber().Init();
  Driver().RunFor(1);  // past one look at the login
  engine::Destroy(&Tapjoy().GetGameObject());
  engine::Destroy(&Fyber().GetGameObject());
  Driver().Step();
  LogIn();
  Driver().RunFor(2);
  EXPECT_TRUE(engine::Tapjoy::Connects().empty());
  EXPECT_EQ(engine::Tapjoy::OnConnectSuccess().Count(), 0u);
  EXPECT_TRUE(engine::Fyber::Calls().empty());
  EXPECT_EQ(engine::Fyber::OnShown().Count(), 0u);
  for (const engine::Task<void>* init : {&tapjoy, &fyber}) {
    ASSERT_TRUE(init->IsDone());
    EXPECT_THROW(init->Result(), engine::TaskCancelled);
  }
}

}  // namespace
}  // namespace offer_wall_test
