// The Tapjoy offer wall: a show from start to end (not connected, content, failed request,
// success without content), the click report, the connect at each login (one handler per
// event, the user id flag, the segment), the start-up poll, and the shows that would never
// end without care (handlers of a failed request, a show started while one is pending).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/tapjoy.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/facade/orvia_support.h"
#include "tests/services/offerwall/offer_wall_fixture.h"

namespace offer_wall_test {
namespace {

using engine::Tapjoy;
using engine::TapjoyUserSegment;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::Ads::OrviaSupport;
using Orvia::SDK::Ads::Tabjoy::OrviaSupportTapjoy;

// Counts over the whole test, since nothing here clears the recorded calls; each exact match adds
// 1.
int ShowCalls() {
  int shows = 0;
  for (const auto& call : Tapjoy::Calls()) shows += call == "ShowContent offerwall";
  return shows;
}

class TapjoyTest : public OfferWallTest {
 protected:
  // Logs in and connects the wall.
  void Connect() {
    // The login has to come first: the account supplies the SDK key and the user id, and without
    // an account InstallTapJoy connects nothing.
    LogIn();
    Tapjoy().InstallTapJoy();
    // The connect finishes some time after the call, so the driver runs until it has.
    ASSERT_TRUE(Driver().RunUntil([] { return Tapjoy::IsConnected(); }, 1));
  }
};

// One row of the table below. Clicks and shows are separate counts because a click can be reported
// for a request that never opens the wall.
struct ShowCase {
  const char* name;
  bool connect;
  Tapjoy::RequestOutcome outcome;
  bool result;
  std::size_t clicks;
  int shows;
  const char* line;  // a line the show logs
};

class TapjoyShowTest : public TapjoyTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(TapjoyShowTest, EndsAsTheTableSays) {
  const ShowCase& c = GetParam();
  if (c.connect) {
    Connect();
  } else {
    LogIn();
  }
  // Set after the connect and before the show, because it decides how the coming content request
  // ends.
  Tapjoy::SetRequestOutcome(c.outcome, "no fill");
  // Drops the lines of the login and the connect, as the expected line must appear exactly once
  // during the show itself.
  GetLog().Clear();
  const auto show = OrviaSupport::ShowTapJoyAsync();
  // Stops at whichever comes first: the show ends by itself, or the wall opens and then has to be
  // closed.
  ASSERT_TRUE(Driver().RunUntil([&] { return show.IsDone() || Tapjoy::IsWallShown(); }, 2));
  if (Tapjoy::IsWallShown()) {
    Driver().RunFor(0.5);
    EXPECT_FALSE(show.IsDone()) << "the show ends when the player closes the wall";
    EXPECT_TRUE(Tapjoy::CloseWall());
  }
  EXPECT_EQ(Await(show, 2), c.result);
  EXPECT_EQ(Answered(kTapjoyClick), c.clicks);
  EXPECT_EQ(ShowCalls(), c.shows);
  if (c.clicks > 0) {
    EXPECT_EQ(server.Requests().For(kTapjoyClick)[0].body, "");
  }
  // Content is requested exactly when the wall is connected; the unconnected case ends before any
  // request.
  const bool requested = std::find(Tapjoy::Calls().begin(), Tapjoy::Calls().end(),
                                   "RequestContent offerwall") != Tapjoy::Calls().end();
  EXPECT_EQ(requested, c.connect);
  EXPECT_EQ(GetLog().Count(c.line), 1) << GetLog().Dump();
}

// "SucceedsWithoutContent" is the odd row: the request succeeds, so one click is reported, but
// nothing is shown and the show still ends false. A failed request reports no click.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapjoyShowTest,
    ::testing::Values(ShowCase{"NotConnected", false, Tapjoy::RequestOutcome::Content, false, 0, 0,
                               "Tapjoy SDK must be connected before you can request content."},
                      ShowCase{"ShownThenDismissed", true, Tapjoy::RequestOutcome::Content, true, 1,
                               1, "Content available for offerwall"},
                      ShowCase{"RequestFails", true, Tapjoy::RequestOutcome::Failure, false, 0, 0,
                               "Requesting offerwall..."},
                      ShowCase{"SucceedsWithoutContent", true, Tapjoy::RequestOutcome::NoContent,
                               false, 1, 0, "No content available for offerwall"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapjoyTest, AConnectAtEachLoginLeavesOneHandlerPerEvent) {
  LogIn();
  Tapjoy().InstallTapJoy();
  LogIn();
  Tapjoy().InstallTapJoy();
  // Handlers are counted by the object that owns them. Both installs run on the same object, so a
  // second subscription on top of the first would give 2.
  const void* self = &Tapjoy();
  EXPECT_EQ(Tapjoy::OnConnectSuccess().Count(self), 1u);
  EXPECT_EQ(Tapjoy::OnConnectWarning().Count(self), 1u);
  EXPECT_EQ(Tapjoy::OnConnectFailure().Count(self), 1u);
  EXPECT_EQ(Tapjoy::OnRequestSuccess().Count(self), 1u);
  EXPECT_EQ(Tapjoy::OnRequestFailure().Count(self), 1u);
  EXPECT_EQ(Tapjoy::OnContentReady().Count(self), 1u);
  EXPECT_EQ(Tapjoy::OnContentShow().Count(self), 1u);
  EXPECT_EQ(Tapjoy::OnContentDismiss().Count(self), 1u);

  ASSERT_EQ(Tapjoy::Connects().size(), 2u);
  const auto& account = *OrviaLoginSupport::User();
  EXPECT_FALSE(account.adsId.empty());
  EXPECT_EQ(Tapjoy::Connects()[1].sdkKey, "tapjoy-stand-in-key");
  EXPECT_EQ(Tapjoy::Connects()[1].flags,
            (Tapjoy::ConnectFlags{{"TJC_OPTION_USER_ID", account.adsId}}));
  const std::vector<TapjoyUserSegment> segments = {TapjoyUserSegment::VIP, TapjoyUserSegment::Payer,
                                                   TapjoyUserSegment::NonPayer,
                                                   TapjoyUserSegment::Unknown};
  // Each connect records four segments. The first four belong to the first connect and are
  // skipped, so the remainder must be exactly the second connect's four, in this order, with
  // Unknown last.
  EXPECT_EQ(
      std::vector<TapjoyUserSegment>(Tapjoy::Segments().begin() + 4, Tapjoy::Segments().end()),
      segments);

  // The second connect's success reaches the callback once.
  int connected = 0;
  // Set before time runs on, as the second connect's success arrives during the run that follows.
  OrviaSupportTapjoy::TapJopyOnConnectSuccess() = [&] { ++connected; };
  Driver().RunFor(0.2);
  EXPECT_EQ(connected, 1);
}

TEST_F(TapjoyTest, WithoutAnAccountOrAKeyNothingConnects) {
  Tapjoy().InstallTapJoy();  // no login attempt has ended: no account
  // Set before the login, because the login is what brings the key to the account.
  server.Api().SetKeyRecord("tapJoy", nullptr);
  LogIn();
  EXPECT_FALSE(OrviaSupport::IsHasTapJoy());
  Tapjoy().InstallTapJoy();
  EXPECT_TRUE(Tapjoy::Connects().empty());
  EXPECT_EQ(Tapjoy::OnConnectSuccess().Count(), 0u);
  // One warning for each refused install: the first for the missing account, the second for the
  // missing key.
  EXPECT_EQ(GetLog().CountLevel(engine::LogLevel::Warning), 2);
}

TEST_F(TapjoyTest, AFailedConnectIsLoggedAndPassedOn) {
  LogIn();
  // The message given here must come out twice, unchanged: at the callback and as one error line
  // in the log.
  Tapjoy::SetConnectOutcome(Tapjoy::ConnectOutcome::Failure, "Invalid SDK key");
  std::string failure;
  OrviaSupportTapjoy::TapJopyOnConnectFailed() = [&](const std::string& message) {
    failure = message;
  };
  Tapjoy().InstallTapJoy();
  Driver().RunFor(0.2);
  EXPECT_EQ(failure, "Invalid SDK key");
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, "Invalid SDK key"), 1);
  EXPECT_FALSE(Tapjoy::IsConnected());
}

TEST_F(TapjoyTest, InitPollsTheLoginEvery910MsThenConnectsOnce) {
  OrviaSupport::InitTapJoy();
  // Long enough for several looks at the login, none of which may connect while nobody is logged
  // in.
  Driver().RunFor(3);
  EXPECT_TRUE(Tapjoy::Connects().empty());
  LogIn();
  const double loggedAt = Driver().Clock().RealSeconds();
  ASSERT_TRUE(Driver().RunUntil([] { return !Tapjoy::Connects().empty(); }, 2));
  // The login can fall just after a look, so the wait may last a full 910 ms; the bound leaves 10
  // ms more.
  EXPECT_LE(Driver().Clock().RealSeconds() - loggedAt, 0.92);
  // Several poll intervals pass without a second connect, so the poll has ended.
  Driver().RunFor(3);
  EXPECT_EQ(Tapjoy::Connects().size(), 1u);

  // Logged in without a key (a new process; a refresh keeps a key once sent): the poll ends
  // without connecting.
  OrviaLoginSupport::Reset();
  server.Api().SetKeyRecord("tapJoy", nullptr);
  LogIn();
  OrviaSupport::InitTapJoy();
  Driver().RunFor(2);
  // The count still includes the connect from the first half, so 1 means that nothing was added.
  EXPECT_EQ(Tapjoy::Connects().size(), 1u);
}

TEST_F(TapjoyTest, AFailedRequestThenAGoodOneShowsTheContentOnce) {
  Connect();
  Tapjoy::SetRequestOutcome(Tapjoy::RequestOutcome::Failure);
  // The failed request never reaches its content handler. If that handler stayed subscribed, the
  // next request's content would call it as well and the wall would be shown twice.
  EXPECT_FALSE(Await(OrviaSupport::ShowTapJoyAsync(), 2));
  Tapjoy::SetRequestOutcome(Tapjoy::RequestOutcome::Content);
  const auto show = OrviaSupport::ShowTapJoyAsync();
  ASSERT_TRUE(Driver().RunUntil([] { return Tapjoy::IsWallShown(); }, 2));
  Driver().RunFor(0.3);
  EXPECT_EQ(ShowCalls(), 1);
  EXPECT_EQ(Tapjoy::OnContentReady().Count(), 1u);  // the one-shot handler removed itself
  Tapjoy::CloseWall();
  EXPECT_TRUE(Await(show, 2));
  EXPECT_EQ(GetLog().Count("Offerwall has been dismissed."), 1);
  EXPECT_EQ(Tapjoy::OnContentDismiss().Count(), 1u);
}

TEST_F(TapjoyTest, ANewShowWhileOneIsPendingEndsTheEarlierOneFalse) {
  Connect();
  const auto first = OrviaSupport::ShowTapJoyAsync();
  const auto second = OrviaSupport::ShowTapJoyAsync();
  // Checked before any frame runs: the second call itself ends the first show.
  EXPECT_TRUE(first.IsDone());
  EXPECT_FALSE(first.Result());
  ASSERT_TRUE(Driver().RunUntil([] { return Tapjoy::IsWallShown(); }, 2));
  Driver().RunFor(0.3);
  // Although two shows were started, the content is shown once, and closing that wall completes
  // the second show.
  EXPECT_EQ(ShowCalls(), 1);
  Tapjoy::CloseWall();
  EXPECT_TRUE(Await(second, 2));
}

TEST_F(TapjoyTest, AShowPendingWhenTheWallObjectGoesEndsFalse) {
  Connect();
  const auto show = OrviaSupport::ShowTapJoyAsync();
  engine::Destroy(&Tapjoy().GetGameObject());
  // The frame in which the destroyed object goes. Its pending show must be completed then, or
  // whoever awaits it would wait for ever.
  Driver().Step();
  ASSERT_TRUE(show.IsDone());
  EXPECT_FALSE(show.Result());
  // No content handler is left to be called for an object that no longer exists.
  EXPECT_EQ(Tapjoy::OnContentReady().Count(), 0u);
  EXPECT_FALSE(Await(OrviaSupport::ShowTapJoyAsync(), 1));  // logged: no wall
}

}  // namespace
}  // namespace offer_wall_test
