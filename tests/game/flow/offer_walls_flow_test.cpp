// The offer walls in the whole game against the publisher's stand-in server: an online
// login starts both walls (again at the second, probe-driven login, with no handler added
// twice), each wall opens from the facade and its click reaches the server; an account
// without wall keys reaches the menu with its login success and no stall.
#include <gtest/gtest.h>

#include "engine/device/fyber.h"
#include "engine/device/tapjoy.h"
#include "services/offerwall/orvia_fyber_init.h"
#include "services/offerwall/orvia_support_tapjoy.h"
#include "tests/game/flow/flow_fixture.h"

namespace flow_test {
namespace {

using engine::Fyber;
using engine::Tapjoy;
using Orvia::SDK::Ads::Fyber::OrviaFyberInit;
using Orvia::SDK::Ads::Tabjoy::OrviaSupportTapjoy;

constexpr const char* kLogin = "POST /api/v1/user/login";

class OfferWallFlowTest : public OnlineFlowTest {
 protected:
  OfferWallFlowTest() { ResetWalls(); }
  ~OfferWallFlowTest() override { ResetWalls(); }
  static void ResetWalls() {
    Tapjoy::Reset();
    Fyber::Reset();
    OrviaSupportTapjoy::ResetCallbacks();
  }
  // Runs until both logins of a normal start (the start-up's and the probe's) have ended.
  void UntilTheSecondLoginEnded() {
    ASSERT_TRUE(WaitFor([this] { return publisher->Requests().Count(kLogin) >= 2; }, 10));
    ASSERT_TRUE(WaitFor([this] { return Manager()->IsLogged(); }, 5));
    driver.RunFor(1);
  }
  // Shows a wall through the facade, closes it as the player would, and returns the result.
  bool ShowAndClose(engine::Task<bool> show, bool (*isShown)(), const std::string& closeButton) {
    if (!WaitFor([&] { return isShown() || show.IsDone(); }, 3,
                 testing_support::TestDriver::kFrame))
      return false;
    if (!isShown()) return show.Result();
    driver.RunFor(0.3);
    EXPECT_FALSE(show.IsDone());
    EXPECT_TRUE(driver.Click(closeButton));
    EXPECT_TRUE(WaitFor([&] { return show.IsDone(); }, 3, testing_support::TestDriver::kFrame));
    return show.IsDone() && show.Result();
  }
};

TEST_F(OfferWallFlowTest, AnOnlineLoginStartsBothWallsAndEachOpensAndReportsItsClick) {
  StartUp();
  UntilTheSecondLoginEnded();
  EXPECT_EQ(driver.Log().Count("<color=green>Login success</color>"), 2);
  EXPECT_TRUE(Tapjoy::IsConnected());
  EXPECT_EQ(Tapjoy::Connects().size(), 2u);  // one connect per successful login
  EXPECT_TRUE(Fyber::IsStarted());
  ASSERT_NE(OrviaFyberInit::Instance(), nullptr);
  EXPECT_TRUE(OrviaFyberInit::Instance()->IsPrepared);
  // The second login subscribed nothing twice.
  EXPECT_EQ(Tapjoy::OnConnectSuccess().Count(), 1u);
  EXPECT_EQ(Tapjoy::OnRequestSuccess().Count(), 1u);
  EXPECT_EQ(Tapjoy::OnContentDismiss().Count(), 1u);
  EXPECT_EQ(Fyber::OnShown().Count(), 1u);
  EXPECT_EQ(Fyber::OnClosed().Count(), 1u);
  EXPECT_TRUE(Manager()->OrviaSDK()->IsHasTapJoy());
  EXPECT_TRUE(Manager()->OrviaSDK()->IsHasFyber());

  EXPECT_TRUE(ShowAndClose(Manager()->OrviaSDK()->ShowTapJoyAsync(), &Tapjoy::IsWallShown,
                           "TapjoyOfferWall/Panel/CloseButton"));
  EXPECT_TRUE(ShowAndClose(Manager()->OrviaSDK()->ShowFyberAsync(), &Fyber::IsWallShown,
                           "FyberOfferWall/Panel/CloseButton"));
  driver.RunFor(0.5);
  ASSERT_TRUE(ServerAccount());
  EXPECT_EQ(ServerAccount()->tapjoyClicks, 1);
  EXPECT_EQ(ServerAccount()->fyberClicks, 1);
  EXPECT_EQ(Fyber::Shows().back().customParameters.at("pub0"), "com.orvia.digger");
}

TEST_F(OfferWallFlowTest, WithoutWallKeysTheLoginSucceedsAtOnceAndNoWallStarts) {
  publisher->Api().SetKeyRecord("tapJoy", nullptr);
  publisher->Api().SetKeyRecord("fyber", nullptr);
  Launch();
  const double start = driver.Clock().RealSeconds();
  ASSERT_TRUE(WaitFor([this] { return Manager()->IsLogged(); }, 20));
  EXPECT_LT(driver.Clock().RealSeconds() - start, 3.0) << "no 10 s stall";
  EXPECT_TRUE(driver.Log().Has("<color=green>Login success</color>"));
  ASSERT_TRUE(WaitFor([this] { return Visible("MainMenuPanel"); }, 40));
  UntilTheSecondLoginEnded();
  EXPECT_EQ(driver.Log().Count("<color=green>Login success</color>"), 2);
  EXPECT_TRUE(Tapjoy::Connects().empty());
  EXPECT_FALSE(Fyber::IsStarted());
  EXPECT_FALSE(OrviaFyberInit::Instance()->IsPrepared);
  EXPECT_FALSE(Manager()->OrviaSDK()->IsHasTapJoy());
  EXPECT_FALSE(Manager()->OrviaSDK()->IsHasFyber());
  EXPECT_FALSE(ShowAndClose(Manager()->OrviaSDK()->ShowTapJoyAsync(), &Tapjoy::IsWallShown, ""));
  EXPECT_FALSE(ShowAndClose(Manager()->OrviaSDK()->ShowFyberAsync(), &Fyber::IsWallShown, ""));
  EXPECT_TRUE(driver.Log().Has("Fyber is not prepared, require login again"));
}

}  // namespace
}  // namespace flow_test
