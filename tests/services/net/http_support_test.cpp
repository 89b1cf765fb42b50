// The server client over a real socket: the wire form of its requests, the 401 handling,
// token renewal, failure log lines, the in-process path and the debug log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/device/advertising_id.h"
#include "engine/device/platform_info.h"
#include "services/account/orvia_login_support.h"
#include "services/net/jwt_utility.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "tests/services/net/client_fixture.h"
#include "tests/support/loopback/raw_capture_server.h"

namespace {

using engine::HttpResult;
using Orvia::SDK::OrviaConfig;
using Orvia::SDK::OrviaHttpSupport;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::WebRequest;
using test_support::ScriptedAnswer;

class HttpSupportTest : public client_test::ClientTest {
 protected:
  // The default timeout of 20 s lies below Await's limit of 30 s, so a stuck request ends with its
  // own error before the test gives up on it.
  WebRequest Send(const std::string& url, const std::string& method, const std::string& body,
                  int timeout = 20) {
    return Await(OrviaHttpSupport::SendRequest(url, method, body, timeout));
  }
  // The headers end at the first blank line, and + 4 skips its "\r\n\r\n". The text must contain
  // that separator: without it, npos + 4 wraps to 3 and the cut falls inside the request line.
  static std::string BodyOf(const std::string& raw) { return raw.substr(raw.find("\r\n\r\n") + 4); }
};

TEST_F(HttpSupportTest, FirstLoginSendsTheIndentedBodyWithAnEmptyBearerAndJsonContentType) {
  // This server keeps the request's raw text. The fixture's server trims header values, so the
  // space after an empty "Bearer" could not be checked there.
  test_support::RawCaptureServer raw;
  client_test::PointAt(raw.Url(""), raw.Url("/probe"));

  const auto result = Login();

  ASSERT_EQ(raw.Requests().size(), 1u);
  const std::string request = raw.Requests()[0];
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(request.rfind("POST /api/v1/user/login HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nAuthorization: Bearer \r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
  // Compared byte for byte, so member order, the two-space indent and the missing final newline
  // all count. The two ids are read from the device at run time.
  const std::string expected =
      "{\n"
      "  \"adsId\": \"" +
      engine::AdvertisingIdClient::KeptId() +
      "\",\n"
      "  \"gamePackageId\": \"com.orvia.digger\",\n"
      "  \"deviceId\": \"" +
      engine::PlatformInfo::DeviceUniqueIdentifier() +
      "\",\n"
      "  \"platform\": 0,\n"
      "  \"adMode\": true\n"
      "}";
  EXPECT_EQ(BodyOf(request), expected);
  // The capture server answers "ok", which is not JSON.
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isSuccess);
  EXPECT_EQ(result->message, "the server's answer is not JSON");
}

TEST_F(HttpSupportTest, GetWithAnEmptyBodySendsNoBodyButTheContentTypeAndTheToken) {
  test_support::RawCaptureServer raw;
  client_test::PointAt(raw.Url(""), raw.Url("/probe"));
  // The token runs out 60 s after the driver's clock starts, so it is still valid and no renewing
  // login goes first; the single captured request below depends on that.
  const std::string token = server.Api().IssueToken("device", client_test::ManualClockStart() + 60);
  OrviaHttpSupport::SetToken(token);

  const WebRequest web = Send("/api/v1/user/money", "GET", "");

  EXPECT_EQ(web.result, HttpResult::Success);
  EXPECT_EQ(web.text, "ok");
  ASSERT_EQ(raw.Requests().size(), 1u);
  const std::string request = raw.Requests()[0];
  EXPECT_EQ(request.rfind("GET /api/v1/user/money HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nAuthorization: Bearer " + token + "\r\n"), std::string::npos);
  EXPECT_EQ(BodyOf(request), "");
}

TEST_F(HttpSupportTest, A401ThenALoginResendsTheSameRequestWithTheNewToken) {
  ASSERT_TRUE(Login()->isSuccess);
  const std::string firstToken = OrviaHttpSupport::Token();
  serverNow += 5;  // the next login's token differs
  // The first PUT gets the scripted 401 and the second passes through to the server's own
  // handling.
  server.Switches().ScriptAnswers(
      "PUT /api/v1/user/win-lose",
      {ScriptedAnswer::Raw(401, R"({"isSuccess":false})"), ScriptedAnswer::PassThrough()});

  const WebRequest web = Send("/api/v1/user/win-lose", "PUT", "{\n  \"result\": true\n}");

  EXPECT_EQ(web.result, HttpResult::Success);
  EXPECT_TRUE(web.error.empty());
  // One win is counted although the request arrived twice, since the script answered the first.
  EXPECT_NE(web.text.find("\"win\":1"), std::string::npos) << web.text;
  const auto sent = server.Requests().For("PUT /api/v1/user/win-lose");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, sent[1].path);
  EXPECT_EQ(sent[0].body, sent[1].body);
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer " + firstToken);
  EXPECT_NE(OrviaHttpSupport::Token(), firstToken);
  EXPECT_EQ(sent[1].Header("Authorization"), "Bearer " + OrviaHttpSupport::Token());
  // One login is the test's own, the other was started by the 401.
  EXPECT_EQ(Count("POST /api/v1/user/login"), 2u);
}

TEST_F(HttpSupportTest, AServerThatAlwaysAnswers401EndsAfterTwoResends) {
  ASSERT_TRUE(Login()->isSuccess);
  server.Switches().ForceStatus("PUT /api/v1/user/win-lose", 401);

  const WebRequest web = Send("/api/v1/user/win-lose", "PUT", "{}");

  EXPECT_EQ(web.result, HttpResult::ProtocolError);
  EXPECT_EQ(web.error, "HTTP/1.1 401 Unauthorized");
  // The first send plus two resends make 3 PUTs. The logins also come to 3: the test's own and one
  // after each of the first two 401s. The third 401 is returned to the caller without another
  // login.
  EXPECT_EQ(Count("PUT /api/v1/user/win-lose"), 3u);
  EXPECT_EQ(Count("POST /api/v1/user/login"), 3u);
  // The log line joins the error and the address with nothing between them. It is written once,
  // for the final answer, not for each 401 on the way.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, "Error: HTTP/1.1 401 Unauthorized" +
                                                        server.Url() + "/api/v1/user/win-lose"),
            1);
}

TEST_F(HttpSupportTest, A401ToTheLoginItselfStartsNoFurtherLogin) {
  // The login goes through the same client, so without an exception for its own path each 401
  // would start another login.
  server.Switches().ForceStatus("/api/v1/user/login", 401);

  const auto result = Login();

  EXPECT_EQ(Count("POST /api/v1/user/login"), 1u);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isSuccess);
  EXPECT_EQ(result->code, "HTTP/1.1 401 Unauthorized");
}

TEST_F(HttpSupportTest, AnExpiredTokenIsRenewedByALoginBeforeTheRequest) {
  ASSERT_TRUE(Login()->isSuccess);
  // The token expired one second before the time on the driver's clock, so the client notices it
  // by itself, before sending and without a 401 from the server.
  const std::string expired = server.Api().IssueToken(
      engine::PlatformInfo::DeviceUniqueIdentifier(), client_test::ManualClockStart() - 1);
  OrviaHttpSupport::SetToken(expired);
  serverNow += 5;

  const WebRequest web = Send("/api/v1/user/money", "GET", "");

  EXPECT_EQ(web.result, HttpResult::Success);
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Info, "Token Expired"), 1);
  const auto all = server.Requests().All();
  // The test's login, the renewing login and the request itself. A fourth entry would mean that
  // the expired token had been sent and refused first.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].path, "/api/v1/user/login");
  EXPECT_EQ(all[1].Header("Authorization"), "Bearer");  // sent as "Bearer ", trimmed by the server
  EXPECT_EQ(all[2].path, "/api/v1/user/money");
  EXPECT_EQ(all[2].Header("Authorization"), "Bearer " + OrviaHttpSupport::Token());
}

TEST_F(HttpSupportTest, AnUndecodableTokenIsLoggedAndTheRequestGoesOutWithIt) {
  // The text has no dots and so lacks the three parts of a token: the decoder logs it and the
  // expiry check throws. The client must catch that and still send the request.
  OrviaHttpSupport::SetToken("not-a-token");

  Send("/api/v1/user/money", "GET", "");

  // Logged before the request, and again before the login that its 401 answer starts.
  EXPECT_GE(GetLog().Count(engine::LogLevel::Error, "Invalid JWT token"), 1);
  EXPECT_GE(GetLog().CountContaining("Token renewal failed: "), 1);
  const auto sent = server.Requests().For("GET /api/v1/user/money");
  ASSERT_FALSE(sent.empty());
  // Only the first send has to carry the bad token; a resend after a login may carry a new one.
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer not-a-token");
}

TEST_F(HttpSupportTest, FailuresComeBackAsRecordsAndAreLoggedWithTheFullAddress) {
  // The answer takes 1.5 s and the request below allows 1 s, so the client gives up first.
  server.Switches().SetDelay("/api/v1/user/slow", std::chrono::milliseconds(1500));
  const WebRequest timedOut = Send("/api/v1/user/slow", "GET", "", 1);
  EXPECT_EQ(timedOut.result, HttpResult::ConnectionError);
  EXPECT_EQ(timedOut.error, "Request timeout");
  // The timeout line is expected without an address, unlike the two failure lines checked further
  // down.
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error, "Error: Request timeout"), 1);

  const WebRequest missing = Send("/nope", "GET", "");
  EXPECT_EQ(missing.result, HttpResult::ProtocolError);
  EXPECT_EQ(missing.error, "HTTP/1.1 404 Not Found");
  EXPECT_TRUE(missing.text.empty());
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error,
                           "Error: HTTP/1.1 404 Not Found" + server.Url() + "/nope"),
            1);

  server.Stop();
  const WebRequest refused = Send("/api/v1/user/money", "GET", "");
  EXPECT_EQ(refused.result, HttpResult::ConnectionError);
  // The wording of a refused connection is left open; the log check builds its line from whatever
  // text came back.
  EXPECT_FALSE(refused.error.empty());
  EXPECT_EQ(GetLog().Count(engine::LogLevel::Error,
                           "Error: " + refused.error + server.Url() + "/api/v1/user/money"),
            1);
}

TEST_F(HttpSupportTest, TheInProcessServerAnswersOneFrameLaterWithoutTheNetwork) {
  client_test::UseInProcessServer();
  OrviaConfig::Instance().isDebugMode = true;

  auto task = OrviaHttpSupport::SendRequest("/api/v1/user/type-ads", "PUT", "{}", 20);
  // Even without a network the answer must not be there at once; callers can rely on it arriving
  // with a later frame, here after a single step.
  EXPECT_FALSE(task.IsDone());
  Driver().Step();

  ASSERT_TRUE(task.IsDone());
  const WebRequest web = task.Result();
  EXPECT_EQ(web.result, HttpResult::Success);
  EXPECT_EQ(web.text, "");  // a path the in-process server does not answer
  // The loopback server is running and would have recorded the request had it used the network.
  EXPECT_EQ(server.Requests().All().size(), 0u);
}

TEST_F(HttpSupportTest, TheDebugLogWritesAnswersWithTheAccessTokenLeftOut) {
  OrviaConfig::Instance().isDebugMode = true;

  ASSERT_TRUE(Login()->isSuccess);

  // The field stays in the log with a placeholder as its value, and the next check shows that the
  // rest of the answer is still written.
  EXPECT_EQ(GetLog().CountContaining("\"accessToken\":\"<left out>\""), 1) << GetLog().Dump();
  EXPECT_EQ(GetLog().CountContaining("LOGIN_SUCCESS"), 1);
  // The fixture checks that the token itself appears in no line.
}

TEST_F(HttpSupportTest, ARequestWhoseRoutineIsStoppedEndsAsAnAbortedConnection) {
  // The delay keeps the request open while the component is disabled one frame later.
  server.Switches().SetDelay("/api/v1/user/money", std::chrono::milliseconds(300));
  auto task = OrviaHttpSupport::SendRequest("/api/v1/user/money", "GET", "", 20);
  Driver().Step();
  OrviaHttpSupport::Instance->SetEnabled(false);

  // The task must finish although its routine no longer runs; otherwise Await would throw after
  // its limit.
  const WebRequest web = Await(task);

  EXPECT_EQ(web.result, HttpResult::ConnectionError);
  EXPECT_EQ(web.error, "Request aborted");
}

TEST_F(HttpSupportTest, TheInstanceFormRunsExactlyOneCallbackOrNoneWhenAbsent) {
  std::vector<std::string> calls;
  auto* http = OrviaHttpSupport::Instance.Get();
  const auto onSuccess = [&](WebRequest web) {
    calls.push_back("success " + web.text.substr(0, 9));
  };
  const auto onFail = [&](WebRequest web) { calls.push_back("fail " + web.error); };
  // The three requests run side by side and may finish in any order, so the calls are compared
  // unordered. The third has no callbacks and must add no entry.
  auto answered = http->SendRequest("/api/v1/user/login", "POST", R"({"deviceId":"d1"})", onSuccess,
                                    onFail, 20);
  auto missing = http->SendRequest("/nope", "GET", "", onSuccess, onFail, 20);
  auto unheard = http->SendRequest("/nope", "GET", "", nullptr, nullptr, 20);

  Driver().RunUntil([&] { return answered.IsDone() && missing.IsDone() && unheard.IsDone(); }, 10);

  EXPECT_THAT(
      calls, ::testing::UnorderedElementsAre("success {\"data\":{", "fail HTTP/1.1 404 Not Found"));
}

}  // namespace
