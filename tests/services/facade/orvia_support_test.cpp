// The services facade: answers without an account or an HTTP component, the cooldown key it
// forms, the hooks of the idle rewarded interstitial, the provider slot and the analytics
// queue.
#include "services/facade/orvia_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/ads/orvia_ads_null.h"
#include "services/net/orvia_http_support.h"
#include "tests/services/ads/test_ad_provider.h"
#include "tests/services/net/client_fixture.h"
#include "tests/support/driver/test_driver.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::Ads::OrviaAdsNull;
using Orvia::SDK::Ads::OrviaSupport;

// Uses a bare driver instead of the client fixture, so there is neither an account nor an HTTP
// component in the runtime.
TEST(OrviaSupportWithoutAccount, AnswersFalseZeroOrNothing) {
  test_support::TestDriver driver;
  EXPECT_EQ(OrviaSupport::GetUser(), nullptr);
  EXPECT_FALSE(OrviaSupport::IsLoggeds());
  EXPECT_FALSE(OrviaSupport::IsHasTapJoy());
  EXPECT_FALSE(OrviaSupport::IsHasAds());
  EXPECT_EQ(OrviaSupport::GetAdCountDownInfo("doubleRewardCD"), 0);
  // Being signed out is an ordinary state: the questions above are answered without an error line.
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 0);

  // No HTTP component: logged, answered as not connected.
  EXPECT_FALSE(OrviaSupport::IsInternetConnected());
  EXPECT_EQ(OrviaSupport::onInternetConnected(), nullptr);
  const auto tapjoy = OrviaSupport::ShowTapJoyAsync();
  // The task is already complete when it is returned, so the caller can read false without running
  // a frame.
  EXPECT_TRUE(tapjoy.IsDone() && !tapjoy.Result());
  // One error for each of the three calls that need the HTTP component.
  EXPECT_EQ(driver.Log().CountLevel(engine::LogLevel::Error), 3);
}

class OrviaSupportTest : public client_test::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use User()
    // without checking it.
    ASSERT_TRUE(Login().value().isSuccess);
  }
};

TEST_F(OrviaSupportTest, ReadsTheAccountsKeysAndCooldownsUnderTheFullKey) {
  EXPECT_TRUE(OrviaSupport::IsLoggeds());
  EXPECT_TRUE(OrviaSupport::IsHasTapJoy());  // the stand-in sends a Tapjoy and an AdMob key
  EXPECT_TRUE(OrviaSupport::IsHasAds());
  // The facade appends the package id to the short name, so "doubleRewardCD" is looked up as
  // "doubleRewardCD_com.orvia.digger" and gives 42. The 7 under the short name is there to catch a
  // lookup without the suffix.
  OrviaLoginSupport::User()->adCooldownHelper.AssignData(
      Json{{"doubleRewardCD_com.orvia.digger", 42}, {"doubleRewardCD", 7}});
  EXPECT_EQ(OrviaSupport::GetAdCountDownInfo("doubleRewardCD"), 42);
  // With an account, an unknown cooldown is -1; the 0 seen earlier is the answer without an
  // account.
  EXPECT_EQ(OrviaSupport::GetAdCountDownInfo("unlockSkinCD"), -1);
  // The addresses are compared, because listeners have to be added to the component's own event
  // and not to a copy.
  EXPECT_EQ(OrviaSupport::onInternetConnected(),
            &Orvia::SDK::OrviaHttpSupport::Instance->onInternetConnected());

  // The two availability answers depend on these records being present, so removing them turns
  // both to false.
  OrviaLoginSupport::User()->tapJoy.reset();
  OrviaLoginSupport::User()->adMob.reset();
  EXPECT_FALSE(OrviaSupport::IsHasTapJoy());
  EXPECT_FALSE(OrviaSupport::IsHasAds());
}

// Records the order in which hooks run. The returned functions hold a pointer to this object, so
// it has to outlive each call made through them and must not be moved.
struct HookCalls {
  std::vector<std::string> calls;
  OrviaSupport::Action Named(const std::string& name) {
    return [this, name] { calls.push_back(name); };
  }
  std::function<void(bool)> Status() {
    return [this](bool ok) { calls.push_back(ok ? "status:true" : "status:false"); };
  }
};

// Raises the four events in a fixed order, which the expected lists below rely on.
void RaiseAll(Orvia::SDK::Ads::IOrviaAds& ads) {
  ads.OnShowPopUpReadyToOrvia().Invoke();
  ads.OnClosePopUpReadyToOrvia().Invoke();
  ads.OnStartShowingRewardInterstitial().Invoke();
  ads.OnReceiveInterstitialRewardAdStatus().Invoke(true);
}

TEST(OrviaSupportHooks, TwoRegistrationsAndOneRemovalLeaveOneOfEach) {
  test_support::TestDriver driver;
  OrviaSupport::SetOrviaAds(nullptr);
  HookCalls hooks;
  // The returned handle names the listeners of this one registration, so they can be removed later
  // without touching an equal set.
  const auto first = OrviaSupport::RegisterORewardInterstitialAdEvent(
      hooks.Named("show"), hooks.Named("close"), hooks.Named("showing"), hooks.Status());
  OrviaSupport::RegisterORewardInterstitialAdEvent(hooks.Named("show"), hooks.Named("close"),
                                                   hooks.Named("showing"), hooks.Status());
  OrviaSupport::UnRegisterORewardInterstitialAdEvent(first);
  RaiseAll(OrviaSupport::orviaAds());
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"show", "close", "showing", "status:true"}));

  // An absent listener adds nothing; the other three are added.
  OrviaSupport::SetOrviaAds(nullptr);
  hooks.calls.clear();
  const auto partial = OrviaSupport::RegisterORewardInterstitialAdEvent(
      hooks.Named("show"), {}, hooks.Named("showing"), hooks.Status());
  // 0 marks a hook for which no listener was given, so a removal has nothing to take away there.
  EXPECT_EQ(partial.closePopup, 0);
  RaiseAll(OrviaSupport::orviaAds());
  // "show" appears once, so the registration left over from above did not carry over to the newly
  // set provider.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"show", "showing", "status:true"}));
}

TEST(OrviaSupportHooks, ARemovalGoesToTheProviderThatTookTheListeners) {
  test_support::TestDriver driver;
  OrviaSupport::SetOrviaAds(nullptr);
  Orvia::SDK::Ads::IOrviaAds& null = OrviaSupport::orviaAds();
  HookCalls hooks;
  const auto onNull =
      OrviaSupport::RegisterORewardInterstitialAdEvent(hooks.Named("null"), {}, {}, {});

  auto* object = engine::GameObject::Create("Ads");
  auto* provider = object->AddComponent<ads_test::TestAdProvider>();
  // shared_from_this gives a pointer to the base class; the cast keeps the component's existing
  // ownership instead of creating a second owner.
  OrviaSupport::SetOrviaAds(
      std::static_pointer_cast<ads_test::TestAdProvider>(provider->shared_from_this()));
  EXPECT_EQ(&OrviaSupport::orviaAds(), provider);
  OrviaSupport::RegisterORewardInterstitialAdEvent(hooks.Named("provider"), {}, {}, {});
  // Both providers number their listeners from 1. If the removal went by number to the current
  // provider, it would drop "provider" and leave "null" registered.
  OrviaSupport::UnRegisterORewardInterstitialAdEvent(onNull);  // handle 1 on both

  RaiseAll(null);
  RaiseAll(*provider);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"provider"});

  // A destroyed component is never called again: a provider that shows nothing answers.
  engine::Destroy(object);
  // A step lets the destruction take effect before the facade is asked for its provider again.
  driver.Step();
  EXPECT_NE(&OrviaSupport::orviaAds(), static_cast<Orvia::SDK::Ads::IOrviaAds*>(provider));
  EXPECT_FALSE(OrviaSupport::IsRewardedVideoAvailable());
}

}  // namespace
