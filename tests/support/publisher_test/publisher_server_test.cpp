#include "tests/support/publisher/publisher_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <future>

#include "tests/support/publisher/hs256_token.h"

namespace test_support {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// A fixed start time lets the tests compare "exp" and cooldowns with exact numbers.
constexpr std::int64_t kStart = 1'700'000'000;
constexpr const char* kPackage = "com.example.digger";

// Over a real loopback socket, with the server's clock held by the test.
class PublisherServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before Start, so that no request is answered by another clock.
    server_.Api().SetClock([this] { return now_.load(); });
    ASSERT_TRUE(server_.Start());
  }

  // Any method other than GET and POST is sent as PUT, and a GET ignores the body. An empty token
  // still sends an Authorization header, holding just the scheme.
  httplib::Result Send(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& token) {
    httplib::Client client(server_.Url());
    client.set_connection_timeout(2);
    // Five seconds is also the longest delay a test can put on a route it reaches through this
    // helper.
    client.set_read_timeout(5);
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    if (method == "GET") return client.Get(path.c_str(), headers);
    if (method == "POST") return client.Post(path.c_str(), headers, body, "application/json");
    return client.Put(path.c_str(), headers, body, "application/json");
  }

  // Sends and parses the envelope; fails the test when the answer is not JSON.
  Json Call(const std::string& method, const std::string& path, const Json& body,
            const std::string& token, int expectedStatus = 200) {
    // A null body is sent as empty text, not as the JSON word null.
    auto result = Send(method, path, body.is_null() ? "" : body.dump(2), token);
    if (!result) {
      // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with a
      // null value.
      ADD_FAILURE() << method << " " << path << ": no answer";
      return {};
    }
    EXPECT_EQ(result->status, expectedStatus) << method << " " << path << ": " << result->body;
    // With exceptions turned off, bad JSON gives a discarded value, which the next line reports
    // together with the body.
    auto answer = Json::parse(result->body, nullptr, false);
    EXPECT_FALSE(answer.is_discarded()) << result->body;
    return answer;
  }

  // The login body exactly as the client writes it.
  Json Login(const std::string& deviceId) {
    const Json body = {{"adsId", "ads-" + deviceId},
                       {"gamePackageId", kPackage},
                       {"deviceId", deviceId},
                       {"platform", 0},
                       {"adMode", true}};
    return Call("POST", "/api/v1/user/login", body, "");
  }

  std::string TokenOf(const Json& loginAnswer) {
    return loginAnswer["data"]["accessToken"].get<std::string>();
  }

  // Atomic because the clock callback can read it while the test moves it. Declared before the
  // server, it is destroyed after it, so the callback does not outlive the value it reads.
  std::atomic<std::int64_t> now_{kStart};
  PublisherServer server_;
};

TEST_F(PublisherServerTest, LoginIssuesAnHs256TokenThatTheProtectedPathsAccept) {
  const Json answer = Login("device-1");
  EXPECT_EQ(answer["isSuccess"], true);
  EXPECT_EQ(answer["statusCode"], 200);
  EXPECT_EQ(answer["success"], Json({{"code", "LOGIN_SUCCESS"}, {"message", "Login success "}}));

  const std::string token = TokenOf(answer);
  // Checking the token here with the secret and the test's time proves the signature independently
  // of the server's own paths.
  const auto verified = VerifyHs256Token(token, "publisher-stand-in-secret", kStart);
  ASSERT_EQ(verified.check, TokenCheck::Valid);
  // Without a call to SetTokenLifetime a token lasts 3600 seconds.
  EXPECT_EQ(verified.payload["exp"], kStart + 3600);
  EXPECT_EQ(verified.payload["deviceId"], "device-1");

  // The members the account record reads, with their JSON types.
  const Json& user = answer["data"];
  EXPECT_TRUE(user["id"].is_string());
  EXPECT_EQ(user["gamePackageId"], kPackage);
  EXPECT_EQ(user["deviceId"], "device-1");
  EXPECT_EQ(user["adsId"], "ads-device-1");
  EXPECT_EQ(user["platform"], 0);
  EXPECT_EQ(user["gameConfig"]["rate"], 5);
  EXPECT_EQ(user["locked"], false);
  for (const char* number :
       {"gameId", "coin", "money", "exp", "levelMapCurrent", "win", "lose", "highRecord"}) {
    EXPECT_EQ(user[number], 0) << number;
  }
  EXPECT_TRUE(user["gameData"].is_null());
  EXPECT_TRUE(user["adMob"]["rewardedInterstitialWaiting"].is_number_integer());
  EXPECT_TRUE(user["tapJoy"]["key"].is_string());
  EXPECT_TRUE(user["fyber"]["appId"].is_string());
  EXPECT_FALSE(user.contains("ironSource"));
  EXPECT_TRUE(user["adsCountdown"].is_object());

  // The token alone identifies the account: the request names no device, yet the same id comes
  // back.
  const Json info = Call("GET", "/api/v1/user/info", nullptr, token);
  EXPECT_EQ(info["data"]["id"], user["id"]);
  EXPECT_EQ(Call("PUT", "/api/v1/user/money", {{"money", 5}}, token)["data"], Json({{"money", 5}}));

  // The new lifetime shows in a token issued after the change, hence the second login: its "exp"
  // is the start time plus 10.
  server_.Api().SetTokenLifetime(10s);
  const auto shortLived =
      VerifyHs256Token(TokenOf(Login("device-1")), "publisher-stand-in-secret", kStart);
  EXPECT_EQ(shortLived.payload["exp"], kStart + 10);
}

TEST_F(PublisherServerTest, ProtectedPathsAnswer401ToMissingBadAndExpiredTokens) {
  const std::string token = TokenOf(Login("device-1"));
  struct Case {
    const char* name;
    std::string authorization;
  };
  // Each bad token fails for one reason. The one with the other secret names a known device and
  // has 60 seconds left, the expired one ended a second before the clock, and the last is signed
  // and current but names a device that has no account.
  const Case cases[] = {
      {"no token", ""},
      {"not a token", "abc.def"},
      {"other secret", SignHs256Token({{"deviceId", "device-1"}, {"exp", kStart + 60}}, "x")},
      {"expired", server_.Api().IssueToken("device-1", kStart - 1)},
      {"unknown device", server_.Api().IssueToken("nobody", kStart + 60)},
  };
  for (const Case& c : cases) {
    for (const char* path : {"/api/v1/user/info", "/api/v1/user/reward"}) {
      const Json answer = Call("GET", path, nullptr, c.authorization, 401);
      EXPECT_EQ(answer["isSuccess"], false) << c.name;
      EXPECT_EQ(answer["statusCode"], 401) << c.name;
      EXPECT_EQ(answer["success"]["code"], "UNAUTHORIZED") << c.name;
    }
  }
  // Uses a client of its own because Send adds the Authorization header to every request.
  httplib::Client client(server_.Url());
  EXPECT_EQ(client.Get("/api/v1/user/info")->status, 401);  // no header at all

  // "exp" equal to the current second still holds; one second later it does not.
  now_ = kStart + 3600;
  Call("GET", "/api/v1/user/info", nullptr, token, 200);
  now_ = kStart + 3601;
  EXPECT_EQ(Call("GET", "/api/v1/user/info", nullptr, token, 401)["success"]["message"],
            "Token expired.");
}

TEST_F(PublisherServerTest, ForcedStatusAppliesToTheNextRequestsOnlyAndLeavesTheAccount) {
  const std::string token = TokenOf(Login("device-1"));
  // Limited to two requests: the first two reads get 503, and the third finds no rule and reaches
  // the endpoint.
  server_.Switches().ForceStatus("/api/v1/user/info", 503, 2);
  // Without a count the rule stays until Clear removes it further down, so both PUT requests get
  // 500.
  server_.Switches().ForceStatus("PUT /api/v1/user/money", 500);

  EXPECT_EQ(Call("GET", "/api/v1/user/info", nullptr, token, 503)["statusCode"], 503);
  Call("GET", "/api/v1/user/info", nullptr, token, 503);
  Call("GET", "/api/v1/user/info", nullptr, token, 200);

  // The rule names PUT only: the money read on the same path still answers.
  Call("PUT", "/api/v1/user/money", {{"money", 7}}, token, 500);
  Call("PUT", "/api/v1/user/money", {{"money", 7}}, token, 500);
  EXPECT_EQ(Call("GET", "/api/v1/user/money", nullptr, token)["data"], 0);
  EXPECT_EQ(server_.Api().Account("device-1")->money, 0);

  server_.Switches().Clear("PUT /api/v1/user/money");
  // The answer is 7, not 14 or 21: neither of the two refused requests was added to the balance.
  EXPECT_EQ(Call("PUT", "/api/v1/user/money", {{"money", 7}}, token)["data"]["money"], 7);
}

TEST_F(PublisherServerTest, ScriptedRewardPollingAnswersNotCreditedThenTheServerCredits) {
  const std::string token = TokenOf(Login("device-1"));
  const std::string key = std::string("shopGemRewardCD_") + kPackage;
  // Announces the ad and the key its cooldown is stored under; the credited answer below carries
  // that same key.
  Call("PUT", "/api/v1/user/type-ads", {{"typeAds", 1}, {"typeAdsCountdown", key}}, token);
  server_.Switches().ScriptAnswers(
      "/api/v1/user/reward", {ScriptedAnswer::RewardNotCredited(),
                              ScriptedAnswer::RewardNotCredited(), ScriptedAnswer::PassThrough()});

  // Both polls are answered by the script and do not reach the endpoint, so the balance is still 0
  // after them.
  EXPECT_EQ(Call("GET", "/api/v1/user/reward", nullptr, token)["isSuccess"], false);
  EXPECT_EQ(Call("GET", "/api/v1/user/reward", nullptr, token)["isSuccess"], false);
  EXPECT_EQ(server_.Api().Account("device-1")->money, 0);
  // The third step passes through: the endpoint itself credits the 5 gems, and the script is used
  // up, which leaves 0 steps.
  const Json credited = Call("GET", "/api/v1/user/reward", nullptr, token);
  EXPECT_EQ(credited["isSuccess"], true);
  EXPECT_EQ(credited["data"]["amount"], 5);  // "rate" of the game configuration
  EXPECT_EQ(credited["data"]["adsCountdown"], Json({{key, 60}}));
  EXPECT_EQ(server_.Switches().ScriptedLeft("/api/v1/user/reward"), 0u);
  EXPECT_EQ(Call("GET", "/api/v1/user/money", nullptr, token)["data"], 5);

  // The cooldown runs on the server's clock and reaches the user object.
  now_ += 20;
  // The cooldown started at 60 and the clock moved by 20, so 40 seconds remain.
  EXPECT_EQ(Call("GET", "/api/v1/user/info", nullptr, token)["data"]["adsCountdown"][key], 40);

  // Without a script: a normal ad credited after two polls, with no gems.
  server_.Api().SetRewardPollsBeforeCredit(2);
  Call("PUT", "/api/v1/user/type-ads", {{"typeAds", 0}, {"typeAdsCountdown", "k"}}, token);
  EXPECT_EQ(Call("GET", "/api/v1/user/reward", nullptr, token)["isSuccess"], false);
  EXPECT_EQ(Call("GET", "/api/v1/user/reward", nullptr, token)["isSuccess"], false);
  const Json normal = Call("GET", "/api/v1/user/reward", nullptr, token);
  EXPECT_EQ(normal["isSuccess"], true);
  // The second credit keeps the first cooldown, still at 40 because the clock has not moved since,
  // and adds its own at 60.
  EXPECT_EQ(normal["data"]["adsCountdown"][key], 40);
  EXPECT_EQ(normal["data"]["adsCountdown"]["k"], 60);
  EXPECT_EQ(server_.Api().Account("device-1")->money, 5);

  // Confirming the reward returns the balances and changes neither: the 5 gems are those of the
  // first ad.
  const Json received =
      Call("POST", "/api/v1/user/reward/received", {{"rewardId", normal["data"]["id"]}}, token);
  EXPECT_EQ(received["data"], Json({{"coin", 0}, {"money", 5}}));
  // A reward can be confirmed once; the same id again is refused with 400.
  Call("POST", "/api/v1/user/reward/received", {{"rewardId", normal["data"]["id"]}}, token, 400);
  EXPECT_EQ(Call("GET", "/api/v1/user/reward", nullptr, token)["isSuccess"], false);
}

// Both switches are set at once to show their order. The non-JSON body wins the first request and
// leaves the refusal unspent for the second; the third finds neither and reaches the endpoint.
TEST_F(PublisherServerTest, NotJsonAndIsSuccessFalseAnswerInsteadOfTheEndpoint) {
  const std::string token = TokenOf(Login("device-1"));
  server_.Switches().SetNotJsonBody("/api/v1/user/win-lose", 1);
  server_.Switches().SetIsSuccessFalse("/api/v1/user/win-lose", 1);
  const std::string win = Json({{"result", true}}).dump(2);

  // Sent with Send, because Call would fail the test on a body that is not JSON.
  auto garbled = Send("PUT", "/api/v1/user/win-lose", win, token);
  ASSERT_TRUE(garbled);
  EXPECT_EQ(garbled->status, 200);
  EXPECT_TRUE(Json::parse(garbled->body, nullptr, false).is_discarded());

  const Json refused = Call("PUT", "/api/v1/user/win-lose", {{"result", true}}, token);
  EXPECT_EQ(refused["isSuccess"], false);
  EXPECT_EQ(server_.Api().Account("device-1")->win, 0);

  // One win after three requests: the two answered by switches did not count.
  EXPECT_EQ(Call("PUT", "/api/v1/user/win-lose", {{"result", true}}, token)["data"],
            Json({{"win", 1}, {"lose", 0}}));
}

TEST_F(PublisherServerTest, DelayHoldsTheAnswerAndStopReleasesHeldRequests) {
  // Limited to one request, so it is used up by the login that is timed here.
  server_.Switches().SetDelay("/api/v1/user/login", 150ms, 1);
  auto started = std::chrono::steady_clock::now();
  Login("device-1");
  EXPECT_GE(std::chrono::steady_clock::now() - started, 150ms);

  // No count is given, so this rule outlasts the held request and has to be cleared before the
  // next login.
  server_.Switches().SetDelay("/api/v1/user/login", 30s);
  auto held = std::async(std::launch::async, [this] {
    httplib::Client client(server_.Url());
    // Longer than the 30-second delay, so the client does not give up first and it is Stop that
    // ends the wait.
    client.set_read_timeout(40);
    return client.Post("/api/v1/user/login", R"({"deviceId":"device-2"})", "application/json");
  });
  // Satisfied by the first login. The held one cannot count here, as its status stays 0 until it
  // is answered.
  ASSERT_TRUE(server_.Requests().WaitForAnswered("/api/v1/user/login", 1, 2s));
  const auto arrivedBy = std::chrono::steady_clock::now() + 2s;
  // Count includes requests not yet answered, which makes it the way to see that the held one has
  // arrived. Stopping earlier could miss it and test nothing.
  while (server_.Requests().Count("/api/v1/user/login") < 2 &&
         std::chrono::steady_clock::now() < arrivedBy) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(server_.Requests().Count("/api/v1/user/login"), 2u);

  started = std::chrono::steady_clock::now();
  server_.Stop();
  // Far below the 30 seconds of the delay, so Stop cannot have waited it out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  // The outcome of the held request is not checked, just that its client returns.
  held.wait();

  // A restart keeps the port and the accounts.
  const int port = server_.Port();
  // Without this, the 30-second delay would hold the login below past the read timeout of Send.
  server_.Switches().ClearAll();
  ASSERT_TRUE(server_.Start());
  EXPECT_EQ(server_.Port(), port);
  EXPECT_EQ(Login("device-1")["data"]["id"], server_.Api().Account("device-1")->id);
}

TEST_F(PublisherServerTest, RequestLogRecordsMethodPathHeadersBodyAndStatus) {
  const std::string token = TokenOf(Login("device-1"));
  const std::string body = R"({"coin": 3})";
  httplib::Client client(server_.Url());
  // Sent with a separate client because Send cannot add a header of its own choice. The body is
  // raw text with a space after the colon, so the comparison below would notice if it were parsed
  // and written again.
  client.Put("/api/v1/user", {{"Authorization", "Bearer " + token}, {"X-Probe", "1"}}, body,
             "application/json");

  const auto all = server_.Requests().All();
  // The login made for the token is logged too, so the PUT is the second entry.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].method, "POST");
  EXPECT_EQ(all[0].path, "/api/v1/user/login");
  // HTTP drops the trailing space of a header value: "Bearer " arrives as "Bearer".
  EXPECT_EQ(all[0].Header("Authorization"), "Bearer");
  EXPECT_LT(all[0].sequence, all[1].sequence);

  const RecordedRequest& save = all[1];
  EXPECT_EQ(save.method, "PUT");
  EXPECT_EQ(save.path, "/api/v1/user");
  // The lower-case names check that the lookup ignores case.
  EXPECT_EQ(save.Header("authorization"), "Bearer " + token);
  EXPECT_EQ(save.Header("Content-Type"), "application/json");
  EXPECT_EQ(save.Header("x-probe"), "1");
  EXPECT_FALSE(save.HasHeader("X-Absent"));
  // The client did not send this one; cpp-httplib's server can add it to a request by itself, and
  // the log must not show it as received.
  EXPECT_FALSE(save.HasHeader("REMOTE_ADDR"));
  EXPECT_EQ(save.body, body);
  EXPECT_EQ(save.status, 200);

  EXPECT_EQ(server_.Requests().Count("PUT /api/v1/user"), 1u);
  // The path matches but the method does not, so the count stays 0.
  EXPECT_EQ(server_.Requests().Count("GET /api/v1/user"), 0u);
  server_.Requests().Clear();
  EXPECT_TRUE(server_.Requests().All().empty());
}

TEST_F(PublisherServerTest, AnAccountKeepsItsValuesAcrossLoginsOfTheSameDevice) {
  const std::string token = TokenOf(Login("device-1"));
  // The value is added to the balance rather than replacing it: 0 + 30 = 30, then -10 gives 20.
  // Taking 21 from that would end at -1, so it is refused and the 20 remain, as the next login
  // shows.
  Call("PUT", "/api/v1/user/money", {{"money", 30}}, token);
  Call("PUT", "/api/v1/user",
       {{"coin", 40},
        {"exp", 3},
        {"levelMapCurrent", 2},
        {"highRecord", 77},
        {"gameData", "eyJsYXN0U2NvcmUiOjF9"}},
       token);
  EXPECT_EQ(Call("PUT", "/api/v1/user/money", {{"money", -10}}, token)["data"]["money"], 20);
  EXPECT_EQ(Call("PUT", "/api/v1/user/money", {{"money", -21}}, token, 400)["success"]["code"],
            "NOT_ENOUGH_MONEY");
  Call("PUT", "/api/v1/user/win-lose", {{"result", false}}, token);

  // The second login must return what was saved through four different requests, not a new
  // account.
  const Json again = Login("device-1")["data"];
  EXPECT_EQ(again["money"], 20);
  EXPECT_EQ(again["coin"], 40);
  EXPECT_EQ(again["exp"], 3);
  EXPECT_EQ(again["levelMapCurrent"], 2);
  EXPECT_EQ(again["highRecord"], 77);
  EXPECT_EQ(again["gameData"], "eyJsYXN0U2NvcmUiOjF9");
  EXPECT_EQ(again["lose"], 1);
  // Counts the logins of this device: one for the token and one just above.
  EXPECT_EQ(server_.Api().Account("device-1")->logins, 2);

  const Json other = Login("device-2")["data"];
  EXPECT_NE(other["id"], again["id"]);
  // A new device starts from zero, which shows that balances are kept per device.
  EXPECT_EQ(other["money"], 0);
  EXPECT_EQ(server_.Api().AccountCount(), 2u);
}

TEST_F(PublisherServerTest, RefusesUnknownPathsWrongMethodsAndBadBodies) {
  const std::string token = TokenOf(Login("device-1"));
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    int status;
  };
  // A known path with the wrong method gives 405, an unknown path 404. The 400 cases cover text
  // that is not JSON, an array instead of an object, a missing "money", an empty device id, and
  // values of the wrong kind: a number as text, a fraction, a number for a boolean, and an ad type
  // of 3.
  const Case cases[] = {
      {"GET", "/api/v1/user/nothing", "", 404},
      {"POST", "/api/v1/user/info", "{}", 405},
      {"PUT", "/api/v1/user", "not json", 400},
      {"PUT", "/api/v1/user", R"({"coin": "40"})", 400},
      {"PUT", "/api/v1/user/money", R"({"coin": 4})", 400},
      {"PUT", "/api/v1/user/money", R"({"money": 4.5})", 400},
      {"PUT", "/api/v1/user/type-ads", R"({"typeAds": 3})", 400},
      {"PUT", "/api/v1/user/win-lose", R"({"result": 1})", 400},
      {"POST", "/api/v1/user/login", R"({"deviceId": ""})", 400},
      {"POST", "/api/v1/user/login", "[]", 400},
  };
  for (const Case& c : cases) {
    auto result = Send(c.method, c.path, c.body, token);
    ASSERT_TRUE(result) << c.path;
    EXPECT_EQ(result->status, c.status) << c.method << " " << c.path << " " << c.body;
    const Json answer = Json::parse(result->body, nullptr, false);
    // The fallback values are the opposite of what is expected, so an answer that lacks the member
    // fails instead of passing unnoticed.
    EXPECT_EQ(answer.value("isSuccess", true), false) << c.path;
    EXPECT_EQ(answer.value("statusCode", 0), c.status) << c.path;
  }
  // The refused saves, one of them with "coin" as text, left the account unchanged.
  EXPECT_EQ(server_.Api().Account("device-1")->coin, 0);
}

}  // namespace
}  // namespace test_support
