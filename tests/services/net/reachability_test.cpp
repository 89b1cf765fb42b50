// The one reachability state and its probe: events only on a change, and a probe judged by
// how its request ends, against a loopback web page.
#include "services/net/reachability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/services/net/client_fixture.h"
#include "tests/support/loopback/loopback_server.h"

namespace {

using Orvia::SDK::Reachability;

TEST(ReachabilityTest, EventsAreRaisedOnlyOnAChangeAndSeeTheNewState) {
  struct Case {
    std::vector<bool> reports;
    std::string events;  // "C" connected, "D" disconnected, each as the listener saw the state
    bool connected;
    bool disconnected;
  };
  const Case cases[] = {
      {{}, "", false, false},
      {{false}, "", false, true},  // unknown to disconnected: nothing was lost
      {{true}, "C", true, false},  // unknown to connected: the first success
      {{true, true, true}, "C", true, false},
      {{true, false, false}, "CD", false, true},
      {{false, false, true, true, false, true}, "CDC", true, false},
  };
  for (const Case& c : cases) {
    Reachability::Reset();
    Reachability& reachability = Reachability::Current();
    std::string events;
    reachability.OnConnected().Add([&] { events += reachability.IsConnected() ? "C" : "c"; });
    reachability.OnDisconnected().Add([&] { events += reachability.IsDisconnected() ? "D" : "d"; });
    for (const bool reachable : c.reports) reachability.Report(reachable);
    SCOPED_TRACE(c.events);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(reachability.IsConnected(), c.connected);
    EXPECT_EQ(reachability.IsDisconnected(), c.disconnected);
  }
  Reachability::Reset();
}

class ReachabilityProbeTest : public client_test::ClientTest {
 protected:
  test_support::LoopbackServer page;
};

TEST_F(ReachabilityProbeTest, AProbeIsJudgedByItsResultCodeAndReportsOnlyThroughUpdate) {
  test_support::LoopbackAnswer garbled;
  garbled.body = "not compressed";
  garbled.headers = {{"Content-Encoding", "gzip"}};
  test_support::LoopbackAnswer moved;
  moved.status = 301;
  moved.headers = {{"Location", "/elsewhere"}};
  test_support::LoopbackAnswer unavailable;
  unavailable.status = 503;
  page.Handle("GET", "/garbled", garbled);
  page.Handle("GET", "/moved", moved);
  page.Handle("GET", "/unavailable", unavailable);
  struct Case {
    std::string url;
    bool reachable;
  };
  const Case cases[] = {
      {page.Url("/garbled"), true},          // an answer that cannot be decoded is still an answer
      {page.Url("/moved"), true},            // not followed, but answered
      {page.Url("/missing"), false},         // 404
      {page.Url("/unavailable"), false},     // 503
      {"http://127.0.0.1:9/closed", false},  // no connection
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    client_test::PointAt(server.Url(), c.url);
    Reachability::Reset();
    EXPECT_EQ(Await(Reachability::Probe()), c.reachable);
    EXPECT_FALSE(Reachability::Current().IsConnected());
    EXPECT_FALSE(Reachability::Current().IsDisconnected());
    EXPECT_EQ(Await(Reachability::Update()), c.reachable);
    EXPECT_EQ(Reachability::Current().IsConnected(), c.reachable);
    EXPECT_EQ(Reachability::Current().IsDisconnected(), !c.reachable);
  }
}

}  // namespace
