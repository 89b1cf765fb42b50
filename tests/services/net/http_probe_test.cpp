// The two reachability probes against a loopback web page.
#include <gtest/gtest.h>

#include "services/net/orvia_http_support.h"
#include "tests/services/net/client_fixture.h"
#include "tests/support/loopback/loopback_server.h"

namespace {

using Orvia::SDK::OrviaHttpSupport;

test_support::LoopbackAnswer Status(int status) {
  test_support::LoopbackAnswer answer;
  answer.status = status;
  return answer;
}

class HttpProbeTest : public client_test::ClientTest {
 protected:
  // Only the probe address changes; the client's domain stays on the fixture's server.
  void PointProbeAt(const std::string& probe) { client_test::PointAt(server.Url(), probe); }
  OrviaHttpSupport& Http() { return *OrviaHttpSupport::Instance; }
};

TEST_F(HttpProbeTest, OneProbeIsAHeadRequestThatFollowsOneRedirect) {
  test_support::LoopbackServer page;
  auto moved = Status(301);
  moved.headers = {{"Location", "/ok"}};
  // Registered for GET although the probe sends HEAD: the page answers HEAD from its GET entries.
  page.Handle("GET", "/moved", moved);
  page.Handle("GET", "/ok", Status(204));
  PointProbeAt(page.Url("/moved"));

  EXPECT_TRUE(Await(Http().CheckInternetConnection()));
  const auto requests = page.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "HEAD");
  EXPECT_EQ(requests[1].path, "/ok");

  // The page has no entry for this path, so the probe reaches a server and must still report
  // false.
  PointProbeAt(page.Url("/missing"));
  EXPECT_FALSE(Await(Http().CheckInternetConnection()));
}

TEST_F(HttpProbeTest, ThePeriodicProbeRaisesItsEventsOnlyWhenReachabilityChanges) {
  auto page = std::make_unique<test_support::LoopbackServer>();
  page->Handle("GET", "/ok", Status(204));
  PointProbeAt(page->Url("/ok"));
  int connected = 0, disconnected = 0;
  Http().onInternetConnected().Add([&] { ++connected; });
  Http().onInternetDisconnected().Add([&] { ++disconnected; });
  // The state starts as false, so the first successful probe already counts as a change and raises
  // the connected event.
  EXPECT_FALSE(Http().isInternetConnected());

  Http().StartCoroutine(Http().CheckInternet());
  // Probes at about 0, 5, 10 and 15 s fit into 16 s. All four succeed, but only the first changes
  // the state, hence one event.
  Driver().RunFor(16);  // four probes, 5 s apart
  EXPECT_EQ(page->RequestCount(), 4u);
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(Http().isInternetConnected());

  // Later probes find nobody listening; the first failure raises the disconnected event and the
  // following ones stay silent.
  page.reset();  // the page goes away
  Driver().RunFor(16);
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(disconnected, 1);
  EXPECT_FALSE(Http().isInternetConnected());
}

}  // namespace
