// The user the game-side facade hands out follows the account from its first login on: a
// listener added before any account exists hears the login's values and every change after
// it, with no other member of the user called in between.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/device/platform_info.h"
#include "game/shell/orvia_sdk.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Orvia::SDK::OrviaLoginSupport;

class FacadeUserTest : public client_test::ClientTest {
 protected:
  game::OrviaSDK& Facade() {
    if (!sdk) sdk = engine::GameObject::Create("OrviaSDK")->AddComponent<game::OrviaSDK>();
    return *sdk;
  }
  game::OrviaSDK* sdk = nullptr;
};

TEST_F(FacadeUserTest, AListenerAddedBeforeTheLoginHearsTheLoginsValuesAndLaterChanges) {
  server.Api().UpdateAccount(engine::PlatformInfo::DeviceUniqueIdentifier(),
                             [](test_support::PublisherAccount& account) {
                               account.coin = 90;
                               account.money = 12;
                             });
  IOrviaUser<::GameData>& user = Facade().GetUser();
  std::vector<int> coins, gems;
  user.onChangeCoin().Add([&](int value) { coins.push_back(value); });
  user.onChangeMoney().Add([&](int value) { gems.push_back(value); });
  ASSERT_EQ(OrviaLoginSupport::User(), nullptr);

  ASSERT_EQ(Await(Facade().LoginAsync()), RequestResult::Success);
  EXPECT_EQ(coins, (std::vector<int>{90}));
  EXPECT_EQ(gems, (std::vector<int>{12}));

  OrviaLoginSupport::User()->SetCoin(95);
  EXPECT_EQ(coins, (std::vector<int>{90, 95}));
  Driver().RunFor(61);  // the auto-save takes the change to the server
  // A login that changes nothing announces nothing.
  ASSERT_EQ(Await(Facade().LoginAsync()), RequestResult::Success);
  EXPECT_EQ(coins, (std::vector<int>{90, 95}));
  EXPECT_EQ(gems, (std::vector<int>{12}));
}

}  // namespace
