// The offer-wall stand-ins: handlers by identity, events delivered on a later frame and never
// inside the call, the scripted outcomes of the control side, and the wall the player sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/fyber.h"
#include "engine/device/sdk_event.h"
#include "engine/device/tapjoy.h"
#include "tests/support/driver/frame_pixels.h"
#include "tests/support/driver/test_driver.h"

namespace {

using engine::Fyber;
using engine::SdkEvent;
using engine::Tapjoy;
using engine::TapjoyPlacement;

// Removing once for a drops a2, the later of its two handlers, and leaves a1 and b. The first
// Invoke calls both and b removes itself, so the second calls a1 alone.
TEST(SdkEvent, RemovesTheLatestHandlerOfAnIdentityAndDispatchesOverASnapshot) {
  SdkEvent<int> event;
  std::vector<std::string> calls;
  int a = 0, b = 0;
  event.Add(&a, [&](int v) { calls.push_back("a1:" + std::to_string(v)); });
  event.Add(&b, [&](int v) {
    calls.push_back("b:" + std::to_string(v));
    event.Remove(&b);  // a handler may remove itself while it runs
  });
  event.Add(&a, [&](int v) { calls.push_back("a2:" + std::to_string(v)); });
  EXPECT_EQ(event.Count(&a), 2u);
  EXPECT_TRUE(event.Remove(&a));
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1:1", "b:1", "a1:2"}));
  EXPECT_TRUE(event.Remove(&a));
  EXPECT_FALSE(event.Remove(&a));
  EXPECT_EQ(event.Count(), 0u);
}

// Both services are driven through static calls, so their state could outlive a single test. The
// tests compare whole call logs, which is why each one starts and ends with a Reset. The driver is
// a member, built before the constructor's body and destroyed after the destructor's, so each
// Reset runs while a host is alive.
class StandInTest : public ::testing::Test {
 protected:
  StandInTest() {
    Tapjoy::Reset();
    Fyber::Reset();
  }
  ~StandInTest() override {
    Tapjoy::Reset();
    Fyber::Reset();
  }
  // The wall as drawn over the whole screen, written to `file`: its dark ground, its offers
  // in the wall's colour with their gold gems, and its close button.
  void ExpectWallDrawn(const std::string& wall, test_support::Look accent, const char* file) {
    const engine::PixelImage frame = driver.DrawFrame();
    EXPECT_FALSE(driver.Screenshot(file).empty());
    // The shares are lower bounds on how much of a part's rect must have the look: more than 60%
    // of an offer and half of the close button in the wall's colour, but just over 3% of gold for
    // the gems.
    const struct {
      std::string part;
      test_support::Look look;
      double share;
    } parts[] = {{"Offer1", accent, 0.6},
                 {"Offer4", accent, 0.6},
                 {"Offer1Gems", test_support::Look::Gold, 0.03},
                 {"CloseButton", accent, 0.5}};
    for (const auto& p : parts) {
      const auto rect = driver.ScreenRect(wall + "/Panel/" + p.part);
      // ASSERT needs a void function and leaves only this helper when it fails; the calling test
      // goes on with its next line.
      ASSERT_TRUE(rect) << p.part;
      EXPECT_GT(test_support::LookShare(frame, *rect, p.look), p.share)
          << p.part << " is not " << test_support::ToString(p.look);
    }
    const float w = static_cast<float>(frame.Width());
    // Rects start at the bottom left, so this is a band 60 pixels high across the bottom edge.
    EXPECT_GT(test_support::LookShare(frame, {0, 0, w, 60}, test_support::Look::Dark), 0.9)
        << "the wall's ground at the bottom";
  }

  test_support::TestDriver driver;
  std::vector<std::string> events;
  int id = 0;  // the identity of this test's handlers
};

TEST_F(StandInTest, TapjoyDeliversEachEventOnALaterFrameAndShowsTheWallUntilClosed) {
  Tapjoy::OnConnectSuccess().Add(&id, [&] { events.push_back("connected"); });
  Tapjoy::OnRequestSuccess().Add(&id, [&](TapjoyPlacement& p) {
    events.push_back("request " + p.GetName() + (p.IsContentAvailable() ? " content" : ""));
  });
  Tapjoy::OnContentReady().Add(&id, [&](TapjoyPlacement& p) {
    events.push_back("ready");
    // Showing from inside the ready handler lets the wall follow from the request alone, and calls
    // back into the service while it is still delivering an event.
    p.ShowContent();
  });
  Tapjoy::OnContentShow().Add(&id, [&](TapjoyPlacement&) { events.push_back("shown"); });
  Tapjoy::OnContentDismiss().Add(&id, [&](TapjoyPlacement&) { events.push_back("dismissed"); });

  Tapjoy::Connect("key", {{"TJC_OPTION_USER_ID", "ads-1"}});
  EXPECT_FALSE(Tapjoy::IsConnected());
  EXPECT_TRUE(events.empty());
  driver.Step();
  EXPECT_TRUE(Tapjoy::IsConnected());
  auto placement = Tapjoy::CreatePlacement("offerwall");
  placement->RequestContent();
  EXPECT_EQ(events.size(), 1u);
  // The span is long enough for the whole chain: request success, then ready, whose handler shows
  // the content, then shown.
  driver.RunFor(0.2);
  EXPECT_EQ(events,
            (std::vector<std::string>{"connected", "request offerwall content", "ready", "shown"}));
  EXPECT_TRUE(Tapjoy::IsWallShown());
  driver.RunFor(1);
  EXPECT_EQ(events.size(), 4u);  // open until the player closes it
  // CloseWall acts for the player. It returns true when it closed a wall and false when none was
  // open, and the dismissal is reported on the next frame.
  EXPECT_TRUE(Tapjoy::CloseWall());
  EXPECT_FALSE(Tapjoy::CloseWall());
  driver.Step();
  EXPECT_EQ(events.back(), "dismissed");
  EXPECT_FALSE(placement->IsContentReady());  // shown content is used up
  // The log holds the calls that game code makes, in order, including the one from the ready
  // handler; CloseWall, as the test's own control, is not in it.
  EXPECT_EQ(Tapjoy::Calls(),
            (std::vector<std::string>{"Connect", "CreatePlacement offerwall",
                                      "RequestContent offerwall", "ShowContent offerwall"}));
  ASSERT_EQ(Tapjoy::Connects().size(), 1u);
  EXPECT_EQ(Tapjoy::Connects()[0].flags.at("TJC_OPTION_USER_ID"), "ads-1");
}

TEST_F(StandInTest, TapjoyScriptsAFailedConnectAFailedRequestAndARequestWithoutContent) {
  Tapjoy::OnConnectFailure().Add(&id, [&](int, const std::string& message) {
    events.push_back("connect failed: " + message);
  });
  Tapjoy::OnRequestFailure().Add(&id, [&](TapjoyPlacement&, const std::string& error) {
    events.push_back("request failed: " + error);
  });
  Tapjoy::OnRequestSuccess().Add(&id, [&](TapjoyPlacement& p) {
    events.push_back(p.IsContentAvailable() ? "content" : "no content");
  });
  Tapjoy::OnContentReady().Add(&id, [&](TapjoyPlacement&) { events.push_back("ready"); });

  Tapjoy::SetConnectOutcome(Tapjoy::ConnectOutcome::Failure, "bad key");
  Tapjoy::Connect("key", {});
  // The outcome is changed between two requests that are made before any frame runs. The first
  // still fails and the second finds no content, so each request must keep the outcome that was
  // set when it was called, not the one in force at delivery.
  Tapjoy::SetRequestOutcome(Tapjoy::RequestOutcome::Failure, "offline");
  auto placement = Tapjoy::CreatePlacement("offerwall");
  placement->RequestContent();
  Tapjoy::SetRequestOutcome(Tapjoy::RequestOutcome::NoContent);
  placement->RequestContent();
  driver.RunFor(0.2);
  EXPECT_FALSE(Tapjoy::IsConnected());
  EXPECT_EQ(events, (std::vector<std::string>{"connect failed: bad key", "request failed: offline",
                                              "no content"}));
  placement->ShowContent();  // nothing is ready: no wall
  EXPECT_FALSE(Tapjoy::IsWallShown());
}

TEST_F(StandInTest, FyberShowsOnlyOnceStartedAndScriptsItsFailures) {
  Fyber::OnShown().Add(&id, [&](const Fyber::PlacementId&) { events.push_back("shown"); });
  Fyber::OnClosed().Add(&id, [&](const Fyber::PlacementId&) { events.push_back("closed"); });
  Fyber::OnFailedToShow().Add(&id, [&](const Fyber::PlacementId&, const std::string& error) {
    events.push_back("failed: " + error);
  });
  Fyber::ShowOptions options;
  options.customParameters["pub0"] = "com.example";
  Fyber::ShowOfferWall(options, std::nullopt);
  driver.Step();
  EXPECT_EQ(events, std::vector<std::string>{"failed: The SDK is not started"});

  // Clearing leaves only the next phase's events to compare; the service's own call log goes on
  // growing.
  events.clear();
  Fyber::SetUserId("ads-1");
  Fyber::Start("app-1");
  Fyber::ShowOfferWall(options, std::nullopt);
  EXPECT_TRUE(events.empty());
  // The first wall already counts as shown although its event is still due, so this call is
  // refused, and both events arrive in call order on one frame.
  Fyber::ShowOfferWall(options, std::nullopt);  // one wall at a time
  driver.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "failed: An offer wall is already shown"}));
  EXPECT_TRUE(Fyber::CloseWall());
  driver.Step();
  EXPECT_EQ(events.back(), "closed");

  events.clear();
  Fyber::SetShowOutcome(Fyber::ShowOutcome::FailedToShow, "no offers");
  Fyber::ShowOfferWall(options, std::nullopt);
  // This outcome reports closed with no shown before it, so a listener cannot count on the two
  // events coming in pairs.
  Fyber::SetShowOutcome(Fyber::ShowOutcome::ClosedWithoutShown);
  Fyber::ShowOfferWall(options, std::nullopt);
  driver.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"failed: no offers", "closed"}));
  EXPECT_FALSE(Fyber::IsWallShown());
  // The five ShowOfferWall entries are one before the start, two after it and two with scripted
  // outcomes. Refused calls are logged as well.
  EXPECT_EQ(Fyber::Calls(), (std::vector<std::string>{
                                "ShowOfferWall", "SetUserId ads-1", "Start app-1", "ShowOfferWall",
                                "ShowOfferWall", "ShowOfferWall", "ShowOfferWall"}));
  EXPECT_EQ(Fyber::Shows().back().customParameters.at("pub0"), "com.example");
}

TEST_F(StandInTest, EachWallIsAVisibleListOfOffersThatThePlayerClosesWithItsButton) {
  Tapjoy::OnContentReady().Add(&id, [](TapjoyPlacement& p) { p.ShowContent(); });
  Tapjoy::OnContentDismiss().Add(&id, [&](TapjoyPlacement&) { events.push_back("dismissed"); });
  Fyber::OnClosed().Add(&id, [&](const Fyber::PlacementId&) { events.push_back("closed"); });
  Tapjoy::Connect("key", {});
  driver.Step();
  // The returned placement is not kept here, yet its events come on later frames, so it must stay
  // usable after the caller lets go of it.
  Tapjoy::CreatePlacement("offerwall")->RequestContent();
  driver.RunFor(0.2);
  ASSERT_TRUE(Tapjoy::IsWallShown());
  EXPECT_TRUE(driver.ScreenRect("TapjoyOfferWall/Panel/Offer1Label"));
  ExpectWallDrawn("TapjoyOfferWall", test_support::Look::Blue, "offer_wall_tapjoy.png");
  ASSERT_TRUE(driver.Click("TapjoyOfferWall/Panel/CloseButton"));
  driver.Step();
  EXPECT_FALSE(Tapjoy::IsWallShown());
  EXPECT_EQ(driver.Find("TapjoyOfferWall"), nullptr);

  Fyber::Start("app");
  Fyber::ShowOfferWall({}, std::nullopt);
  driver.Step();
  EXPECT_TRUE(driver.ScreenRect("FyberOfferWall/Panel/Offer4Gems"));
  ExpectWallDrawn("FyberOfferWall", test_support::Look::Purple, "offer_wall_fyber.png");
  ASSERT_TRUE(driver.Click("FyberOfferWall/Panel/CloseButton"));
  driver.Step();
  EXPECT_FALSE(Fyber::IsWallShown());
  EXPECT_EQ(events, (std::vector<std::string>{"dismissed", "closed"}));
}

}  // namespace
