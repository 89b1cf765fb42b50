// The one route table, the transport chosen at start-up and the token source the account
// installs: the in-process server and the stand-in server dispatch by method and path, the
// transport does not follow a later change of the setting, and the HTTP layer renews the
// token through whatever source is installed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources.h"
#include "services/account/fake_server.h"
#include "services/account/orvia_core.h"
#include "services/account/orvia_login_support.h"
#include "services/net/orvia_config.h"
#include "services/net/orvia_http_support.h"
#include "services/net/orvia_routes.h"
#include "services/store/data_save.h"
#include "tests/services/net/client_fixture.h"
#include "tests/support/publisher/publisher_api.h"

namespace {

using engine::HttpResult;
using Orvia::SDK::DataSave;
using Orvia::SDK::FakeServer;
using Orvia::SDK::OrviaConfig;
using Orvia::SDK::OrviaCore;
using Orvia::SDK::OrviaHttpSupport;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaRoutes;
using Orvia::SDK::WebRequest;

TEST(ServerRoutes, TheStandInServesEveryRouteOfTheTableWithItsMethodOnly) {
  test_support::PublisherApi api;
  for (const auto& route : OrviaRoutes::kAll) {
    const int served = api.Handle(route.method, route.path, "", "{}").status;
    EXPECT_NE(served, 404) << route.method << " " << route.path;
    EXPECT_NE(served, 405) << route.method << " " << route.path;
    EXPECT_EQ(api.Handle("DELETE", route.path, "", "{}").status, 405) << route.path;
  }
  EXPECT_EQ(OrviaRoutes::Find("GET", "/api/v1/user/money"), &OrviaRoutes::kAll[8]);
  EXPECT_EQ(OrviaRoutes::Find("POST", "/api/v1/user/money"), nullptr);
}

class ServerRouteTest : public client_test::ClientTest {
 protected:
  WebRequest Send(const std::string& path, const std::string& method, const std::string& body) {
    return Await(OrviaHttpSupport::SendRequest(path, method, body, 20));
  }
};

TEST_F(ServerRouteTest, TheInProcessServerAnswersAKnownPathWithAnotherMethodAsAnUnknownRoute) {
  client_test::UseInProcessServer();
  struct Case {
    const char* method;
    const char* path;
    const char* body;
  };
  const Case cases[] = {
      {"GET", "/api/v1/user/coin", R"({"coin": 5})"},
      {"POST", "/api/v1/user", R"({"coin": 40, "exp": 1, "levelMapCurrent": 1, "gameData": ""})"},
      {"GET", "/api/v1/user/win-lose", R"({"result": true})"},
      {"GET", "/api/v1/user/login", R"({"deviceId": "d"})"},
      {"POST", "/api/v1/user/money", R"({"money": 9})"},
      {"PUT", "/api/v1/user/reward", ""},
      {"GET", "/api/v1/user/reward/received", ""},
      {"put", "/api/v1/user/exp", R"({"exp": 3})"},  // methods are exact
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(FakeServer::Instance().GetFakeUrl(c.path, c.method, c.body).has_value())
        << c.method << " " << c.path;
    const WebRequest web = Send(c.path, c.method, c.body);
    EXPECT_EQ(web.result, HttpResult::Success) << c.method << " " << c.path;
    EXPECT_EQ(web.text, "") << c.method << " " << c.path;
  }
  for (const char* key :
       {FakeServer::kCoinKey, FakeServer::kExpKey, FakeServer::kMoneyKey, FakeServer::kWinKey}) {
    EXPECT_EQ(DataSave::GetInt(key, 0), 0) << key;  // nothing was changed
  }
  EXPECT_EQ(server.Requests().All().size(), 0u);
  // The same paths with their own methods are answered.
  EXPECT_TRUE(Send("/api/v1/user/coin", "PUT", R"({"coin": 5})").text.find("\"coin\": 5") !=
              std::string::npos);
}

TEST_F(ServerRouteTest, TheTransportIsChosenAtStartUpAndKeptUntilTheNextStart) {
  // The services root of SetUp started with the network; a later change of the setting is
  // read at the next start only.
  ASSERT_TRUE(Login()->isSuccess);
  OrviaConfig::Instance().isFakeServer = true;
  EXPECT_EQ(Send("/api/v1/user/money", "GET", "").result, HttpResult::Success);
  EXPECT_EQ(Count("GET /api/v1/user/money"), 1u);

  // A start with the setting: the in-process server answers, the network is not used.
  engine::Destroy(plugin);
  Driver().Step();
  plugin = engine::Instantiate(OrviaCore::kTemplateName);
  const WebRequest offline = Send("/api/v1/user/money", "GET", "");
  EXPECT_EQ(offline.result, HttpResult::Success);
  EXPECT_NE(offline.text.find("GET_SUCCESS"), std::string::npos);
  OrviaConfig::Instance().isFakeServer = false;
  EXPECT_EQ(Send("/api/v1/user/money", "GET", "").result, HttpResult::Success);
  EXPECT_EQ(Count("GET /api/v1/user/money"), 1u);
}

// Logs in through the account, counting the renewals asked of it.
class CountingTokenSource : public Orvia::SDK::AccessTokenSource {
 public:
  engine::Task<void> LogInAgain() override {
    ++renewals;
    co_await OrviaLoginSupport::LoginUser();
  }
  int renewals = 0;
};

TEST_F(ServerRouteTest, The401RenewalGoesThroughTheInstalledTokenSource) {
  ASSERT_TRUE(Login()->isSuccess);
  CountingTokenSource source;
  OrviaHttpSupport::SetTokenSource(&source);
  server.Switches().ForceStatus("/api/v1/user/money", 401, 1);

  const WebRequest renewed = Send("/api/v1/user/money", "GET", "");

  EXPECT_EQ(renewed.result, HttpResult::Success);
  EXPECT_EQ(source.renewals, 1);
  EXPECT_EQ(Count("POST /api/v1/user/login"), 2u);

  // Without a source a 401 cannot be renewed: logged, and the request fails after its
  // re-sends.
  OrviaHttpSupport::SetTokenSource(nullptr);
  server.Switches().ForceStatus("/api/v1/user/money", 401);
  const WebRequest refused = Send("/api/v1/user/money", "GET", "");
  EXPECT_EQ(refused.result, HttpResult::ProtocolError);
  EXPECT_EQ(Count("POST /api/v1/user/login"), 2u);
  EXPECT_EQ(GetLog().CountContaining("Login after a 401 answer failed: no login is installed"),
            OrviaHttpSupport::kMaxResendsAfter401);
  OrviaHttpSupport::SetTokenSource(&OrviaLoginSupport::TokenSource());
}

}  // namespace
