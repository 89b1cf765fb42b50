// Ad-key visibility: an object enabled before the login keeps its state until the account
// exists, then shows only when the account has an ironSource or an AdMob key.
#include "services/ads/show_hide_ads.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/account/orvia_result_request.h"
#include "tests/services/net/client_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Checks that an object's visibility follows the ad keys of the account. The key records are set
// on the test server before a login, because the login brings them to the client, and the
// component settles the object's state by the following step. Once hidden, the object is checked
// again only after something activates it.
class ShowHideAdsTest : public client_test::ClientTest {};

TEST_F(ShowHideAdsTest, ShowsTheObjectOnlyForAnAccountWithAdKeys) {
  struct Case {
    const char* name;
    Json ironSource;
    Json adMob;
    bool shown;
  };
  const Case cases[] = {
      {"no ad keys", nullptr, nullptr, false},
      {"ironSource only", {{"appId", "iron-app"}}, nullptr, true},
      {"adMob only", nullptr, {{"bannerId", "banner"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a client without an account, and the login of the previous case would
    // otherwise still be in force.
    RestartGame();  // no account yet
    server.Api().SetKeyRecord("ironSource", c.ironSource);
    server.Api().SetKeyRecord("adMob", c.adMob);
    auto* button = engine::GameObject::Create(std::string("AdButton ") + c.name);
    button->AddComponent<Orvia::SDK::Ads::ShowHideAds>();
    Driver().RunFor(1);
    EXPECT_TRUE(button->ActiveSelf()) << "unchanged until the account exists";
    ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
    Driver().Step();
    EXPECT_EQ(button->ActiveSelf(), c.shown);
  }
}

TEST_F(ShowHideAdsTest, AHiddenObjectIsCheckedAgainWhenSomethingActivatesIt) {
  server.Api().SetKeyRecord("adMob", nullptr);
  auto* button = engine::GameObject::Create("AdButton");
  button->AddComponent<Orvia::SDK::Ads::ShowHideAds>();
  ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
  Driver().Step();
  // The rest of the test means something only if the object really was hidden first.
  ASSERT_FALSE(button->ActiveSelf());
  server.Api().SetKeyRecord("adMob", {{"bannerId", "banner"}});
  // The second login brings the new key, yet the hidden object must not react to it by itself.
  ASSERT_TRUE(Login().value_or(Orvia::SDK::OrviaResultRequest{}).isSuccess);
  Driver().RunFor(0.5);
  EXPECT_FALSE(button->ActiveSelf());  // stays hidden until activated
  // Activation triggers the new check. The account now has an AdMob key, so the object stays
  // visible after the step.
  button->SetActive(true);
  Driver().Step();
  EXPECT_TRUE(button->ActiveSelf());
}

}  // namespace
