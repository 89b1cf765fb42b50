// The login against the stand-in server: the record it leaves on every outcome, the second
// login, the advertising id and the user refresh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/device/advertising_id.h"
#include "engine/device/platform_info.h"
#include "services/account/orvia_login_support.h"
#include "services/ads/orvia_ads_null.h"
#include "services/facade/orvia_support.h"
#include "services/net/orvia_http_support.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Orvia::SDK::OrviaHttpSupport;
using Orvia::SDK::OrviaLoginSupport;
using test_support::PublisherServer;
using test_support::ScriptedAnswer;

// Counts the initialisations of the ad provider.
struct CountingAds : Orvia::SDK::Ads::OrviaAdsNull {
  int inits = 0;
  void Init() override { ++inits; }
};

class LoginSupportTest : public client_test::ClientTest {
 protected:
  std::string DeviceId() { return engine::PlatformInfo::DeviceUniqueIdentifier(); }
  // Changes the server's account only; the client's record sees the new value after the next login
  // or LoadUser.
  void SetServerCoin(int coin) {
    server.Api().UpdateAccount(DeviceId(),
                               [coin](test_support::PublisherAccount& a) { a.coin = coin; });
  }
};

struct FailedLogin {
  const char* name;
  std::function<void(PublisherServer&)> arrange;
  const char* message;  // of the failed result; empty: the engine's connection error text
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const FailedLogin& login, std::ostream* out) {
  *out << login.name;
}

class FirstLoginFailureTest : public LoginSupportTest,
                              public ::testing::WithParamInterface<FailedLogin> {};

TEST_P(FirstLoginFailureTest, LeavesARecordFromLocalDataAndIsNotLoggedIn) {
  // The store must hold the coins before the login runs, because the failed login leaves a record
  // built from it.
  Orvia::SDK::DataSave::SetInt("Coin", 17);  // an earlier offline session
  GetParam().arrange(server);

  const auto result = Login();

  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isSuccess);
  // With an empty expected text the test asks only that some message is there, as in the
  // RefusedConnection and IsSuccessFalse cases.
  if (*GetParam().message) {
    EXPECT_EQ(result->message, GetParam().message);
  } else {
    EXPECT_FALSE(result->message.value_or("").empty());
  }
  ASSERT_NE(OrviaLoginSupport::User(), nullptr);
  EXPECT_TRUE(OrviaLoginSupport::User()->isLocalData);
  // In the NoAccessToken case the answer carries coin 3, yet 17 is expected: a user object that
  // comes without a token must not reach the record.
  EXPECT_EQ(OrviaLoginSupport::User()->Coin(), 17);
  EXPECT_FALSE(OrviaLoginSupport::IsLoggeds());
  EXPECT_TRUE(OrviaHttpSupport::Token().empty());
}

// The cases fail at successively later points: no connection, an error status, a refusal, a body
// that is not JSON, a missing user object, a missing token. All must leave the same local record,
// so a new kind of failure needs only a new row.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirstLoginFailureTest,
    ::testing::Values(
        FailedLogin{"RefusedConnection", [](PublisherServer& s) { s.Stop(); }, ""},
        FailedLogin{"ServerError",
                    [](PublisherServer& s) { s.Switches().ForceStatus("/api/v1/user/login", 500); },
                    "HTTP/1.1 500 Internal Server Error"},
        FailedLogin{
            "IsSuccessFalse",
            [](PublisherServer& s) { s.Switches().SetIsSuccessFalse("/api/v1/user/login"); }, ""},
        FailedLogin{"NotJson",
                    [](PublisherServer& s) {
                      // Status 200 rules out a failure by HTTP status, so the login has to fail on
                      // the body.
                      s.Switches().ScriptAnswers(
                          "/api/v1/user/login",
                          {ScriptedAnswer::Raw(200, "<html></html>", "text/html")});
                    },
                    "the server's answer is not JSON"},
        FailedLogin{"NoUserObject",
                    [](PublisherServer& s) {
                      // The envelope says success, so the login must fail on the null data itself.
                      s.Switches().ScriptAnswers(
                          "/api/v1/user/login",
                          {ScriptedAnswer::Envelope(true, nullptr, "LOGIN_SUCCESS",
                                                    "Login success ")});
                    },
                    "the login answer has no user object"},
        FailedLogin{"NoAccessToken",
                    [](PublisherServer& s) {
                      s.Switches().ScriptAnswers(
                          "/api/v1/user/login",
                          {ScriptedAnswer::Envelope(true, {{"coin", 3}}, "LOGIN_SUCCESS",
                                                    "Login success ")});
                    },
                    "the login answer has no access token"}),
    [](const ::testing::TestParamInfo<FailedLogin>& info) { return std::string(info.param.name); });

TEST_F(LoginSupportTest, ARefusalKeepsTheServersCodeAndMessage) {
  server.Switches().SetIsSuccessFalse("/api/v1/user/login");
  const auto result = Login();
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isSuccess);
  EXPECT_TRUE(result->code.has_value());
  EXPECT_TRUE(result->message.has_value());
  // -1 rather than 0, which would read as a real balance of nothing.
  EXPECT_EQ(result->coin, -1);
}

TEST_F(LoginSupportTest, ASecondLoginRefreshesTheSameRecordAndStartsNoFullSave) {
  // The test keeps its own shared pointer so that it can read the count after handing the provider
  // over.
  auto ads = std::make_shared<CountingAds>();
  Orvia::SDK::Ads::OrviaSupport::SetOrviaAds(ads);
  SetServerCoin(7);

  ASSERT_TRUE(Login()->isSuccess);
  Orvia::SDK::OrviaUser* user = OrviaLoginSupport::User();
  ASSERT_NE(user, nullptr);
  EXPECT_FALSE(user->isLocalData);
  EXPECT_TRUE(OrviaLoginSupport::IsLoggeds());
  EXPECT_EQ(ads->inits, 1);
  // The new record sends the values it read back once.
  ASSERT_TRUE(Driver().RunUntil([&] { return user->AcknowledgedSaves() == 1; }, 5));
  // This must end the test on failure because the next line indexes the first request. That body
  // is compared whole, with indentation and member order; its 7 is the server's own coin coming
  // back.
  ASSERT_EQ(Count("PUT /api/v1/user"), 1u);
  EXPECT_EQ(server.Requests().For("PUT /api/v1/user")[0].body,
            "{\n  \"coin\": 7,\n  \"exp\": 0,\n  \"levelMapCurrent\": 0,\n  \"highRecord\": 0,\n"
            "  \"gameData\": \"\"\n}");

  SetServerCoin(9);
  int reloads = 0;
  user->onReLoadUser.Add([&] { ++reloads; });
  ASSERT_TRUE(Login()->isSuccess);
  Driver().RunFor(2);

  // The address must stay the same, so that pointers and the handler added above stay attached to
  // the live record while its coins go from 7 to 9.
  EXPECT_EQ(OrviaLoginSupport::User(), user);
  EXPECT_EQ(user->Coin(), 9);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(ads->inits, 2);
  // Still 1 after two more seconds: the refreshed values came from the server and are not sent
  // back to it.
  EXPECT_EQ(Count("PUT /api/v1/user"), 1u);
}

TEST_F(LoginSupportTest, ALaterFailedLoginKeepsTheRecordAndTheToken) {
  ASSERT_TRUE(Login()->isSuccess);
  Orvia::SDK::OrviaUser* user = OrviaLoginSupport::User();
  const std::string token = OrviaHttpSupport::Token();
  server.Switches().ForceStatus("/api/v1/user/login", 503);

  EXPECT_FALSE(Login()->isSuccess);

  EXPECT_EQ(OrviaLoginSupport::User(), user);
  // This turns false although the record and the token stay, so it tells how the last login went
  // and not whether a token is held.
  EXPECT_FALSE(OrviaLoginSupport::IsLoggeds());
  EXPECT_EQ(OrviaHttpSupport::Token(), token);
}

TEST_F(LoginSupportTest, TheAdvertisingIdIsAskedForAtEveryLoginAndItsFailureIsNoObstacle) {
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(GetLog().Count("Advertising ID: " + engine::AdvertisingIdClient::KeptId()), 1);
  EXPECT_EQ(GetLog().Count("Limit Ad Tracking Enabled: False"), 1);

  engine::AdvertisingIdClient::SetLimitAdTracking(true);
  ASSERT_TRUE(Login()->isSuccess);
  EXPECT_EQ(GetLog().Count("Limit Ad Tracking Enabled: True"), 1);
  EXPECT_EQ(engine::AdvertisingIdClient::CallCount(), 2);

  // Without an identifier the login is still sent, with "adsId" null.
  engine::AdvertisingIdClient::SetNoInfo(true);
  EXPECT_TRUE(Login()->isSuccess);
  // Reset so that the fourth login meets the lookup failure alone.
  engine::AdvertisingIdClient::SetNoInfo(false);
  engine::AdvertisingIdClient::SetFailure("play services missing");
  EXPECT_TRUE(Login()->isSuccess);

  const auto logins = server.Requests().For("POST /api/v1/user/login");
  ASSERT_EQ(logins.size(), 4u);
  // Limited tracking is logged, but the id is still sent. Index 1 is the second login; 2 and 3 are
  // the ones without an id.
  EXPECT_NE(logins[1].body.find("\"adsId\": \"" + engine::AdvertisingIdClient::KeptId() + "\""),
            std::string::npos);
  EXPECT_NE(logins[2].body.find("\"adsId\": null"), std::string::npos);
  EXPECT_NE(logins[3].body.find("\"adsId\": null"), std::string::npos);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error,
                           "Advertising id lookup failed: play services missing"),
            1);
  EXPECT_EQ(GetLog().CountContaining("Advertising ID: "), 2);
}

TEST_F(LoginSupportTest, TheUserRefreshNeedsAValidTokenAndUpdatesTheRecord) {
  auto noToken = Await(OrviaLoginSupport::LoadUser());
  EXPECT_EQ(noToken->message, "No Token");

  // The token ran out one second before the manual clock's start, so it is already expired when
  // the refresh looks at it.
  OrviaHttpSupport::SetToken(
      server.Api().IssueToken(DeviceId(), client_test::ManualClockStart() - 1));
  auto expired = Await(OrviaLoginSupport::LoadUser());
  EXPECT_EQ(expired->code, "Token Expired");
  EXPECT_TRUE(OrviaHttpSupport::Token().empty());
  // Both refusals are decided on the client, before any request goes out.
  EXPECT_EQ(server.Requests().All().size(), 0u);

  ASSERT_TRUE(Login()->isSuccess);
  // Set after the login, so the 4 has to come through the refresh.
  SetServerCoin(4);
  auto refreshed = Await(OrviaLoginSupport::LoadUser());
  EXPECT_TRUE(refreshed->isSuccess);
  EXPECT_EQ(OrviaLoginSupport::User()->Coin(), 4);
  EXPECT_EQ(Count("GET /api/v1/user/info"), 1u);
}

}  // namespace
