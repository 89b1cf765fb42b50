// The Fyber offer wall: a show from start to end (shown and closed, failed to show, not
// prepared, closed without having shown), the click report, the start after the login poll
// with its call order, one subscription however many logins run, the "pub0" parameter, a
// and a show started while one is pending or while a late event of an earlier one is on
// its way.
#include "services/offerwall/fyber_offer_wall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/fyber.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/facade/orvia_support.h"
#include "tests/services/offerwall/offer_wall_fixture.h"

namespace offer_wall_test {
namespace {

using engine::Fyber;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::Ads::OrviaSupport;

class FyberTest : public OfferWallTest {
 protected:
  // Logs in and starts the wall.
  void Prepare() {
    LogIn();
    Fyber().Init().Forget();
    ASSERT_TRUE(Fyber().IsPrepared);
  }
  engine::Task<bool> Show() { return OrviaSupport::fyberOfferWall().ShowAsync(); }
};

struct ShowCase {
  const char* name;
  bool prepare;
  Fyber::ShowOutcome outcome;
  bool result;
  std::size_t clicks;
  const char* line;  // a line the show logs
};

class FyberShowTest : public FyberTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FyberShowTest, EndsAsTheTableSays) {
  const ShowCase& c = GetParam();
  if (c.prepare) {
    Prepare();
  } else {
    LogIn();
  }
  Fyber::SetShowOutcome(c.outcome);
  const std::size_t callsBefore = Fyber::Calls().size();
  GetLog().Clear();
  const auto show = Show();
  ASSERT_TRUE(Driver().RunUntil([&] { return show.IsDone() || Fyber::IsWallShown(); }, 2));
  if (Fyber::IsWallShown()) {
    Driver().RunFor(0.5);
    EXPECT_FALSE(show.IsDone()) << "the show ends when the player closes the wall";
    EXPECT_TRUE(Fyber::CloseWall());
  }
  EXPECT_EQ(Await(show, 2), c.result);
  EXPECT_EQ(Answered(kFyberClick), c.clicks);
  if (c.clicks > 0) {
    EXPECT_EQ(server.Requests().For(kFyberClick)[0].body, "");
  }
  EXPECT_TRUE(GetLog().Has(c.line)) << GetLog().Dump();
  EXPECT_EQ(Fyber::Calls().size() - callsBefore, c.prepare ? 1u : 0u);  // the show call
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FyberShowTest,
    ::testing::Values(ShowCase{"ShownThenClosed", true, Fyber::ShowOutcome::Shown, true, 1,
                               "OfferWall Closed"},
                      ShowCase{"FailsToShow", true, Fyber::ShowOutcome::FailedToShow, false, 0,
                               "OfferWall Failed to Show"},
                      ShowCase{"NotPrepared", false, Fyber::ShowOutcome::Shown, false, 0,
                               "Fyber is not prepared, require login again"},
                      ShowCase{"ClosedWithoutShown", true, Fyber::ShowOutcome::ClosedWithoutShown,
                               false, 0, "OfferWall Closed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FyberTest, InitPollsTheLoginEvery910MsThenStartsWithTheAccountsKeys) {
  auto init = Fyber().Init();
  Driver().RunFor(3);
  EXPECT_FALSE(Fyber().IsPrepared);
  EXPECT_TRUE(Fyber::Calls().empty());
  LogIn();
  const double loggedAt = Driver().Clock().RealSeconds();
  ASSERT_TRUE(Driver().RunUntil([&] { return init.IsDone(); }, 2));
  EXPECT_LE(Driver().Clock().RealSeconds() - loggedAt, 0.92);
  EXPECT_TRUE(Fyber().IsPrepared);
  const auto& account = *OrviaLoginSupport::User();
  EXPECT_EQ(Fyber::Calls(),
            (std::vector<std::string>{"SetUserId " + account.adsId, "Start fyber-stand-in-app"}));
  EXPECT_EQ(Fyber::OnShown().Count(&Fyber()), 1u);

  // Logged in without a key (a new process; a refresh keeps a key once sent): not
  // prepared, and a show says so.
  OrviaLoginSupport::Reset();
  server.Api().SetKeyRecord("fyber", nullptr);
  LogIn();
  EXPECT_FALSE(OrviaSupport::fyberOfferWall().isHas());
  Fyber().Init().Forget();
  EXPECT_FALSE(Fyber().IsPrepared);
  EXPECT_FALSE(Await(Show(), 1));
}

TEST_F(FyberTest, TwoLoginsThenOneShowSendOneClick) {
  Prepare();
  LogIn();
  Fyber().Init().Forget();
  EXPECT_EQ(Fyber::OnShown().Count(), 1u);
  EXPECT_EQ(Fyber::OnClosed().Count(), 1u);
  EXPECT_EQ(Fyber::OnFailedToShow().Count(), 1u);
  const auto show = Show();
  ASSERT_TRUE(Driver().RunUntil([] { return Fyber::IsWallShown(); }, 2));
  Driver().Step();
  Fyber::CloseWall();
  EXPECT_TRUE(Await(show, 2));
  EXPECT_EQ(Answered(kFyberClick), 1u);
  EXPECT_EQ(GetLog().Count("OfferWall Shown"), 1);
}

TEST_F(FyberTest, TheShowCarriesTheApplicationIdentifierAsPub0EmptyWithoutAnAccount) {
  Prepare();
  Fyber().Show();
  ASSERT_EQ(Fyber::Shows().size(), 1u);
  EXPECT_FALSE(Fyber::Shows()[0].closeOnRedirect);
  EXPECT_EQ(Fyber::Shows()[0].customParameters,
            (std::map<std::string, std::string>{{"pub0", kAppId}}));
  Fyber::CloseWall();

  OrviaLoginSupport::Reset();  // no account
  Fyber().Show();
  EXPECT_EQ(Fyber::Shows().back().customParameters.at("pub0"), "");
}

TEST_F(FyberTest, ANewShowWhileOneIsPendingEndsTheEarlierOneFalse) {
  Prepare();
  const auto first = Show();
  const auto second = Show();
  ASSERT_TRUE(first.IsDone());
  EXPECT_FALSE(first.Result());
  ASSERT_TRUE(Driver().RunUntil([] { return Fyber::IsWallShown(); }, 2));
  Driver().Step();
  Fyber::CloseWall();
  // The second show call found the wall open and failed: it ends false, with the click of
  // the shown wall reported once.
  EXPECT_FALSE(Await(second, 2));
  EXPECT_EQ(Answered(kFyberClick), 1u);
}

struct LateEventCase {
  const char* name;
  Fyber::ShowOutcome earlier;  // how the earlier show ends, its last event still on its way
};

class FyberLateEventTest : public FyberTest, public ::testing::WithParamInterface<LateEventCase> {};

TEST_P(FyberLateEventTest, ALateEventOfAnEarlierShowLeavesTheNextShowOpen) {
  Prepare();
  Fyber::SetShowOutcome(GetParam().earlier);
  const auto earlier = Show();
  if (Fyber::IsWallShown()) {
    Driver().Step();
    ASSERT_TRUE(Fyber::CloseWall());
  }
  Fyber::SetShowOutcome(Fyber::ShowOutcome::Shown);
  const auto next = Show();
  ASSERT_TRUE(earlier.IsDone());
  EXPECT_FALSE(earlier.Result());
  Driver().RunFor(0.5);
  ASSERT_TRUE(Fyber::IsWallShown());
  EXPECT_FALSE(next.IsDone()) << "the next show ends when the player closes its wall";
  Fyber::CloseWall();
  EXPECT_TRUE(Await(next, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FyberLateEventTest,
    ::testing::Values(LateEventCase{"Closed", Fyber::ShowOutcome::Shown},
                      LateEventCase{"FailedToShow", Fyber::ShowOutcome::FailedToShow},
                      LateEventCase{"ClosedWithoutShown", Fyber::ShowOutcome::ClosedWithoutShown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FyberTest, AShowPendingWhenTheWallObjectGoesEndsFalse) {
  Prepare();
  const auto show = Show();
  engine::Destroy(&Fyber().GetGameObject());
  Driver().Step();
  ASSERT_TRUE(show.IsDone());
  EXPECT_FALSE(show.Result());
  EXPECT_EQ(Fyber::OnShown().Count(), 0u);
  EXPECT_FALSE(Await(Show(), 1));  // the warning: not prepared
}

}  // namespace
}  // namespace offer_wall_test
