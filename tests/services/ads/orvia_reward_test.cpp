// The server's reward record: what its constructor reads, its text form, and the
// "reward received" call: the exact body, and every outcome of the answer.
#include "services/ads/orvia_reward.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/device/platform_info.h"
#include "services/account/json_reads.h"
#include "services/net/orvia_http_support.h"
#include "services/net/server_answer.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::OrviaResultRequest;
using Orvia::SDK::Ads::OrviaReward;
using test_support::ScriptedAnswer;

// Checks the reward record in two parts: how it is read from JSON, and how it is reported to the
// server as received. The fixture logs in to the test server and holds one record with the id r1,
// which Received sends. Tests script the server's answer for this path before the call, then
// compare the returned result and the record's own isReceived flag. The flag stays on the record
// between calls, so the table of outcomes clears it before each case.
constexpr const char* kReceived = "POST /api/v1/user/reward/received";

TEST(OrviaReward, ReadsItsFiveMembersAndNothingElse) {
  struct Case {
    Json json;
    // Empty for an id that is absent or null. The text form prints nothing in its place, as in "id
    // = , amount = -3".
    std::optional<std::string> id;
    int amount;
    bool isReceived;
    std::optional<std::string> user;
    bool isSuccess;
    std::string text;
  };
  // The full record carries an extra adsCountdown member that must not disturb the reading, and
  // the last one shows that a negative amount is kept as it is. isSuccess is read but does not
  // appear in the text form.
  const Case cases[] = {
      {Json::object(), std::nullopt, 0, false, std::nullopt, false,
       "AdReward { id = , amount = 0, isReceived = False, user =  }"},
      {{{"id", "r1"},
        {"amount", 5},
        {"isReceived", true},
        {"user", "u1"},
        {"isSuccess", true},
        {"adsCountdown", {{"k", 1}}}},
       "r1",
       5,
       true,
       "u1",
       true,
       "AdReward { id = r1, amount = 5, isReceived = True, user = u1 }"},
      {{{"id", nullptr}, {"amount", -3}},
       std::nullopt,
       -3,
       false,
       std::nullopt,
       false,
       "AdReward { id = , amount = -3, isReceived = False, user =  }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json.dump());
    const OrviaReward reward(c.json);
    EXPECT_EQ(reward.id, c.id);
    EXPECT_EQ(reward.amount, c.amount);
    EXPECT_EQ(reward.isReceived, c.isReceived);
    EXPECT_EQ(reward.user, c.user);
    EXPECT_EQ(reward.isSuccess, c.isSuccess);
    EXPECT_EQ(reward.ToString(), c.text);
  }
  // Absent and null members fall back to defaults, but a text where a number belongs, or an array
  // in place of the object, throws.
  EXPECT_THROW(OrviaReward(Json{{"amount", "five"}}), Orvia::SDK::MemberError);
  EXPECT_THROW(OrviaReward(Json::array()), Orvia::SDK::MemberError);
}

class RewardReceivedTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // value_or supplies a default result when the login gives none, so an empty optional is never
    // read.
    ASSERT_TRUE(Login().value_or(OrviaResultRequest{}).isSuccess);
    // The id is the only member that goes into the request body, so the rest of the record can
    // keep its defaults.
    reward.id = "r1";
  }
  // An empty optional means that the call gave no result at all, which is different from a result
  // whose isSuccess is false.
  std::optional<OrviaResultRequest> Received() { return Await(reward.ReceivedAsync()); }

  OrviaReward reward;
};

TEST_F(RewardReceivedTest, SendsTheRewardIdOrNull) {
  Received();
  // A record without an id is still sent, with null as its rewardId.
  OrviaReward empty{Json::object()};
  Await(empty.ReceivedAsync());
  const auto requests = server.Requests().For(kReceived);
  ASSERT_EQ(requests.size(), 2u);
  // The body is compared byte for byte, so the line breaks and the indent of two spaces are part
  // of what is checked.
  EXPECT_EQ(requests[0].body, "{\n  \"rewardId\": \"r1\"\n}");
  EXPECT_EQ(requests[1].body, "{\n  \"rewardId\": null\n}");
}

TEST_F(RewardReceivedTest, OutcomesOfTheAnswer) {
  struct Case {
    const char* name;
    std::function<void(test_support::PublisherServer&)> script;
    bool hasResult;
    bool isSuccess;
    // Empty here means that the code is not compared, not that the result must lack one.
    std::optional<std::string> code;
    // A result holds -1 for coin and exp when the answer supplied no such value.
    int coin;
    int exp;
    bool isReceived;
  };
  const auto answer = [](const Json& data) {
    // The data is captured by copy because the returned function runs in the loop below, after the
    // temporary passed to this lambda is gone.
    return [data](test_support::PublisherServer& s) {
      s.Switches().ScriptAnswers(
          kReceived, {ScriptedAnswer::Envelope(true, data, "UPDATE_SUCCESS", "Update success.")});
    };
  };
  // coin takes precedence over exp: {coin 40, exp 7} gives 40 and -1, while {exp 7} alone gives -1
  // and 7. Missing or null data still counts as received.
  const Case cases[] = {
      {"protocol error (3)", [](auto& s) { s.Switches().ForceStatus(kReceived, 500, 1); }, true,
       false, "HTTP/1.1 500 Internal Server Error", -1, -1, false},
      {"no result (4)",
       [](auto& s) {
         // The body is one byte longer than the limit, the smallest size that exceeds it, and
         // leaves the caller without a result.
         s.Switches().ScriptAnswers(
             kReceived,
             {ScriptedAnswer::Raw(
                 200, std::string(Orvia::SDK::OrviaHttpSupport::kMaxAnswerBytes + 1, ' '))});
       },
       false, false, std::nullopt, -1, -1, false},
      {"refused", [](auto& s) { s.Switches().SetIsSuccessFalse(kReceived, 1); }, true, false,
       std::nullopt, -1, -1, false},
      {"coin and exp given: coin only", answer({{"coin", 40}, {"exp", 7}}), true, true,
       "UPDATE_SUCCESS", 40, -1, true},
      {"exp only", answer({{"exp", 7}}), true, true, "UPDATE_SUCCESS", -1, 7, true},
      {"data without either", answer(Json::object()), true, true, "UPDATE_SUCCESS", -1, -1, true},
      {"data null", answer(nullptr), true, true, "UPDATE_SUCCESS", -1, -1, true},
      {"no data member",
       [](auto& s) {
         s.Switches().ScriptAnswers(
             kReceived, {ScriptedAnswer::Raw(200, R"({"isSuccess": true, "statusCode": 200})")});
       },
       true, true, std::nullopt, -1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset the first successful case would leave the flag true, and the successes
    // after it would pass without setting it.
    reward.isReceived = false;
    c.script(server);
    const auto result = Received();
    ASSERT_EQ(result.has_value(), c.hasResult);
    // Checked before the loop skips a case without a result, so that case also proves the flag
    // stayed false.
    EXPECT_EQ(reward.isReceived, c.isReceived);
    if (!result) continue;
    EXPECT_EQ(result->isSuccess, c.isSuccess);
    if (c.code) {
      EXPECT_EQ(result->code, c.code);
    }
    EXPECT_EQ(result->coin, c.coin);
    EXPECT_EQ(result->exp, c.exp);
  }
}

TEST_F(RewardReceivedTest, AConnectionErrorGivesTheErrorAsCodeAndMessage) {
  // Stopped only after the fixture has logged in, so the reward call alone meets the missing
  // server.
  server.Stop();
  const auto result = Received();
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isSuccess);
  ASSERT_TRUE(result->code.has_value());
  EXPECT_FALSE(result->code->empty());
  // The wording of the error is left open: it only has to be non-empty and the same in both
  // members.
  EXPECT_EQ(result->code, result->message);
  EXPECT_EQ(result->coin, -1);
  EXPECT_EQ(result->exp, -1);
  EXPECT_FALSE(reward.isReceived);
}

TEST_F(RewardReceivedTest, AnAnswerThatIsNotJsonFailsTheTaskTheCallerCanCatch) {
  server.Switches().SetNotJsonBody(kReceived, 1);
  const auto task = reward.ReceivedAsync();
  // The task is run to its end by hand instead of through Received, so that the exception appears
  // at Result, where it is expected.
  ASSERT_TRUE(Driver().RunUntil([&] { return task.IsDone(); }, 30));
  EXPECT_THROW(task.Result(), Orvia::SDK::AnswerError);
  EXPECT_FALSE(reward.isReceived);
  // This answer is valid JSON and reports success, but its data is an array. The call throws
  // another type of error, and the flag must still be false afterwards.
  server.Switches().ScriptAnswers(
      kReceived, {ScriptedAnswer::Envelope(true, Json::array(), "UPDATE_SUCCESS", "ok")});
  const auto badData = reward.ReceivedAsync();
  ASSERT_TRUE(Driver().RunUntil([&] { return badData.IsDone(); }, 30));
  EXPECT_THROW(badData.Result(), Orvia::SDK::MemberError);
  EXPECT_FALSE(reward.isReceived);
}

TEST_F(RewardReceivedTest, TheServersRewardIsReceivedOnceWithTheAccountsCoins) {
  // The account is looked up by the device identifier. Its reward gets the id r1 so that it
  // matches the fixture's record.
  server.Api().UpdateAccount(engine::PlatformInfo::DeviceUniqueIdentifier(), [](auto& account) {
    account.coin = 12;
    test_support::PublisherReward credited;
    credited.id = "r1";
    credited.credited = true;
    account.rewards.push_back(credited);
  });
  const auto first = Received();
  ASSERT_TRUE(first && first->isSuccess);
  // The 12 coins set on the account above come back in the answer.
  EXPECT_EQ(first->coin, 12);
  EXPECT_TRUE(reward.isReceived);
  const auto second = Received();  // the record does not guard; the server refuses
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(second->isSuccess);
}

}  // namespace
