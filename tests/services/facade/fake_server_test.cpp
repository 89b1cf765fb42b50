// The in-process server: its answers to the account and reward paths, the money change and
// read, failures delivered as failed requests, the built-in token, and a login through it.
#include "services/account/fake_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "engine/core/time.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/net/base64.h"
#include "services/net/jwt_utility.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::DataSave;
using Orvia::SDK::FakeServer;
using Orvia::SDK::OrviaConfig;
using Orvia::SDK::OrviaHttpSupport;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::WebRequest;

// Offers two ways to the same server: Data asks FakeServer directly and has its answer at once,
// while Send goes through the HTTP layer as a client does and has to be awaited.
class FakeServerTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    client_test::UseInProcessServer();
  }

  // The "data" of the answer to `method` `path` with `body`.
  Json Data(const std::string& method, const std::string& path, const Json& body = Json::object()) {
    // The result is optional: no value means that the server has no text for this path, which is
    // different from a failed request.
    const auto text = FakeServer::Instance().GetFakeUrl(path, method, body.dump(2));
    EXPECT_TRUE(text.has_value()) << path;
    const Json answer = Json::parse(text.value_or("{}"));
    EXPECT_EQ(answer["isSuccess"], true);
    EXPECT_EQ(answer["statusCode"], 200);
    return answer["data"];
  }

  // Returns the whole WebRequest, so a test can check the result and the text as a caller would
  // receive them.
  WebRequest Send(const std::string& path, const std::string& method, const std::string& body) {
    return Await(OrviaHttpSupport::SendRequest(path, method, body, 20));
  }
};

TEST_F(FakeServerTest, CoinsAddUpAndTheEnvelopeKeepsItsOrder) {
  // The server adds the sent number to the stored one: 0 + 5 = 5 here, then 5 + 7 = 12 for the
  // next request.
  EXPECT_EQ(Data("PUT", "/api/v1/user/coin", {{"coin", 5}})["coin"], 5);
  const auto text = FakeServer::Instance().GetFakeUrl("/api/v1/user/coin", "PUT", R"({"coin": 7})");
  const Json answer = Json::parse(*text);
  EXPECT_EQ(answer["data"]["coin"], 12);
  // ordered_json keeps the members in the order of the parsed text, so this checks their order as
  // well as their values. Parsing and dumping again also removes the indentation, which is why
  // that is checked on the raw text.
  EXPECT_EQ(answer.dump(), R"({"data":{"coin":12},"isSuccess":true,"statusCode":200,)"
                           R"("success":{"code":"UPDATE_SUCCESS","message":"Update success."}})");
  EXPECT_NE(text->find('\n'), std::string::npos);  // written indented
  EXPECT_EQ(Data("PUT", "/api/v1/user/exp", {{"exp", 4}})["exp"], 4);
  EXPECT_EQ(
      Data("PUT", "/api/v1/user/level-map-current", {{"levelMapCurrent", 3}})["levelMapCurrent"],
      3);
  EXPECT_EQ(
      Data("PUT", "/api/v1/user/level-map-current", {{"levelMapCurrent", 2}})["levelMapCurrent"],
      5);  // added, not replaced
}

TEST_F(FakeServerTest, AFullSaveThenALoginGivesTheSavedValuesAndHighRecordZero) {
  // The server stores and returns this text in its Base64 form, and the login client decodes it.
  // The checks below therefore expect the encoded text in the raw answer and the plain JSON in the
  // user record.
  const std::string gameData = Orvia::SDK::Base64Encode(R"({"equippedSkin":2})");
  const Json save = {
      {"coin", 40}, {"exp", 3}, {"levelMapCurrent", 2}, {"highRecord", 9}, {"gameData", gameData}};
  const WebRequest saved = Send("/api/v1/user", "PUT", save.dump(2));
  EXPECT_EQ(saved.result, engine::HttpResult::Success);

  // Asked for directly first, to see the raw answer before a login turns it into a user record.
  const auto text =
      FakeServer::Instance().GetFakeUrl("/api/v1/user/login", "POST", R"({"deviceId": "d"})");
  EXPECT_EQ(text->find('\n'), std::string::npos);  // the login answer is compact
  const Json user = Json::parse(*text)["data"];
  EXPECT_EQ(user["coin"], 40);
  EXPECT_EQ(user["gameData"], gameData);
  EXPECT_FALSE(user.contains("highRecord"));
  EXPECT_FALSE(user.contains("adsCountdown"));

  // The result can be absent as well as unsuccessful, and both must be ruled out before the user
  // is read.
  const auto login = Await(OrviaLoginSupport::LoginAsync());
  ASSERT_TRUE(login && login->isSuccess);
  const auto* record = OrviaLoginSupport::User();
  EXPECT_EQ(record->Coin(), 40);
  EXPECT_EQ(record->Exp(), 3);
  EXPECT_EQ(record->LevelMapCurrent(), 2);
  // The save carried a 9, but the login answer has no highRecord member, so the signed-in record
  // shows 0.
  EXPECT_EQ(record->HighRecord(), 0);
  EXPECT_EQ(record->GameData(), R"({"equippedSkin":2})");
  EXPECT_EQ(login->code, "LOGIN_SUCCESS");
  // The trailing space is part of the message and is compared too.
  EXPECT_EQ(login->message, "Login success ");
}

TEST_F(FakeServerTest, WinsAndLossesAreCountedOnePerReport) {
  Data("PUT", "/api/v1/user/win-lose", {{"result", true}});
  Data("PUT", "/api/v1/user/win-lose", {{"result", true}});
  // Two true reports and one false one give win 2 and lose 1, and the answer to a single report
  // carries both totals.
  EXPECT_EQ(Data("PUT", "/api/v1/user/win-lose", {{"result", false}}),
            Json({{"win", 2}, {"lose", 1}}));
}

TEST_F(FakeServerTest, MoneyChangesAreKeptAndTheMoneyReadAnswersTheTotal) {
  EXPECT_EQ(Data("PUT", "/api/v1/user/money", {{"money", 30}})["money"], 30);
  // A negative amount is how spending arrives: 30 - 4 = 26.
  EXPECT_EQ(Data("PUT", "/api/v1/user/money", {{"money", -4}})["money"], 26);
  const auto read = FakeServer::Instance().GetFakeUrl("/api/v1/user/money", "GET", "");
  // The read answers with the bare number as "data", not with an object holding a "money" member
  // as the change does.
  EXPECT_EQ(Json::parse(*read)["data"], 26);

  // Through the account: gems earned offline survive the next money read.
  ASSERT_TRUE(Await(OrviaLoginSupport::LoginAsync()).value().isSuccess);
  auto* user = OrviaLoginSupport::User();
  EXPECT_EQ(user->Money(), 26);
  EXPECT_TRUE(Await(user->AddMoneyAsync(5)).isSuccess);
  EXPECT_TRUE(Await(user->UseMoneyAsync(1)).isSuccess);
  // This read replaces the local balance with the server's total. 26 + 5 - 1 = 30 comes back only
  // if both changes reached the server; otherwise the balance would fall back to an older total.
  EXPECT_TRUE(Await(user->GetMoneyAsync()).value().isSuccess);
  EXPECT_EQ(user->Money(), 30);
  // The total lives in DataSave under this key, so the server's state can be checked without
  // another request.
  EXPECT_EQ(DataSave::GetInt(FakeServer::kMoneyKey), 30);
}

TEST_F(FakeServerTest, OtherPathsSucceedWithoutText) {
  // Through the HTTP layer, a path without a prepared answer still counts as a success, with an
  // empty text.
  const WebRequest typeAds = Send("/api/v1/user/type-ads", "PUT", R"({"typeAds": 2})");
  EXPECT_EQ(typeAds.result, engine::HttpResult::Success);
  EXPECT_EQ(typeAds.text, "");
  // Asked directly, such a path gives no value at all, so a caller of GetFakeUrl has to test the
  // optional before using it.
  EXPECT_FALSE(
      FakeServer::Instance().GetFakeUrl("/api/v1/user/tapjoy-click", "PUT", "").has_value());
  EXPECT_EQ(Data("GET", "/api/v1/user/reward")["amount"], 1);
  EXPECT_EQ(Data("POST", "/api/v1/user/reward/received"), Json({{"coin", 1}, {"money", 701}}));
  // The answer is an empty object although the request has an effect: the text is stored as sent,
  // still in Base64.
  EXPECT_EQ(Data("PUT", "/api/v1/user/sync", {{"gameData", "Zg=="}}), Json::object());
  EXPECT_EQ(DataSave::GetString(FakeServer::kGameDataKey), "Zg==");
}

TEST_F(FakeServerTest, TheGameConfigurationIsTheConfiguredObjectOrAnEmptyOne) {
  OrviaConfig::Instance().gameConfig = "";
  EXPECT_EQ(Data("POST", "/api/v1/user/login")["gameConfig"], Json::object());
  // Changed between two requests, with the same server instance: the later answer shows the new
  // configuration, so it is not fixed at the first use.
  OrviaConfig::Instance().gameConfig = R"({"rate": 5})";
  const Json info = Data("GET", "/api/v1/user/info");
  EXPECT_EQ(info["gameConfig"], Json({{"rate", 5}}));
  EXPECT_EQ(info["adsId"], "1defsf");
  EXPECT_EQ(info["gamePackageId"], "com.orvia.digger");
  EXPECT_EQ(info["platform"], 0);
}

// One row of the fault table: a request and the game configuration in force while it is answered.
// The name becomes the suffix of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there.
struct FaultyRequest {
  const char* name;
  const char* method;
  const char* path;
  const char* body;
  const char* gameConfig;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultyRequest. Without it a failing row would be printed as raw bytes.
void PrintTo(const FaultyRequest& r, std::ostream* out) {
  *out << r.name;
}

class FakeServerFaultTest : public FakeServerTest,
                            public ::testing::WithParamInterface<FaultyRequest> {};

TEST_P(FakeServerFaultTest, IsLoggedAndDeliveredAsADataProcessingError) {
  OrviaConfig::Instance().gameConfig = GetParam().gameConfig;
  // Answer reports a fault inside the WebRequest, with an error and no text, so callers handle it
  // like any other failed request.
  const WebRequest web =
      FakeServer::Instance().Answer(GetParam().path, GetParam().method, GetParam().body);
  EXPECT_EQ(web.result, engine::HttpResult::DataProcessingError);
  EXPECT_FALSE(web.error.empty());
  EXPECT_EQ(web.text, "");
  // Searching for the path with a count of one also catches a fault that is logged twice.
  EXPECT_EQ(GetLog().CountContaining(std::string("FakeServer: ") + GetParam().path + ": "), 1);
  // The stored coins start at 0, so a row whose body was partly applied before the fault was
  // noticed would show up here.
  EXPECT_EQ(DataSave::GetInt(FakeServer::kCoinKey), 0);  // nothing was changed
}

// The first four rows have a fault in the request body. The last two send a usable request, and
// the fault lies in the configured gameConfig, which login and info both have to parse.
INSTANTIATE_TEST_SUITE_P(
    Table, FakeServerFaultTest,
    ::testing::Values(
        FaultyRequest{"BodyNotJson", "PUT", "/api/v1/user/coin", "coin=5", ""},
        FaultyRequest{"BodyNotAnObject", "PUT", "/api/v1/user", "[40]", ""},
        FaultyRequest{"MemberOfTheWrongType", "PUT", "/api/v1/user", R"({"coin": "40"})", ""},
        FaultyRequest{"EmptyLoginBody", "POST", "/api/v1/user/login", "", ""},
        FaultyRequest{"GameConfigNotJson", "POST", "/api/v1/user/login", "{}", "{rate"},
        FaultyRequest{"GameConfigNotAnObject", "GET", "/api/v1/user/info", "", "[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeServerTest, AnswersAWellFormedRequestAsASuccess) {
  const WebRequest web =
      FakeServer::Instance().Answer("/api/v1/user/coin", "PUT", R"({"coin": 1})");
  EXPECT_EQ(web.result, engine::HttpResult::Success);
  EXPECT_EQ(Json::parse(web.text)["data"]["coin"], 1);
  EXPECT_EQ(FakeServer::Instance().Answer("/elsewhere", "GET", "").text, "");
}

TEST_F(FakeServerTest, TheBuiltInTokenHas265CharactersAndExpiresFarInTheFuture) {
  const std::string& token = FakeServer::AccessToken();
  EXPECT_EQ(token.size(), 265u);
  const auto payload = Json::parse(Orvia::SDK::JwtUtility::DecodeJwt(token).value());
  const auto now = engine::Time::UtcNow().time_since_epoch();
  // 24 * 365 * 100 = 876000 hours; leap days are left out, which does not matter for a lower
  // bound.
  const auto century = std::chrono::hours(24 * 365 * 100);
  // The "exp" member of a JWT counts seconds since the Unix epoch, so the clock value is converted
  // to seconds before the comparison.
  EXPECT_GT(payload["exp"].get<std::int64_t>(),
            std::chrono::duration_cast<std::chrono::seconds>(now + century).count());
  EXPECT_FALSE(Orvia::SDK::JwtUtility::IsTokenExpired(token));
  // The login hands out this same token, so a signed-in client carries one that does not expire
  // during play.
  EXPECT_EQ(Data("POST", "/api/v1/user/login")["accessToken"], token);
}

}  // namespace
