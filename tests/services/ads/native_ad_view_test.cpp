// The native ad view: hidden until an ad arrives, filled in the next frame with the last ad,
// its unit id taken from the account's "adMob" record once the ad network is ready.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/device/ad_network.h"
#include "engine/device/ad_network_native.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_builder.h"
#include "services/ads/orvia_admob_native_ad.h"
#include "tests/services/ads/ad_provider_fixture.h"
#include "tests/support/driver/frame_pixels.h"
#include "tests/support/publisher/publisher_api.h"

namespace ads_test {
namespace {

using engine::AdFormat;
using engine::AdNetworkControl;
using Orvia::SDK::Ads::OrviaAdmobNativeAd;

// Drives the native ad view against a simulated ad network, one engine frame at a time. SetUp
// builds the view from its registered template under a canvas and keeps a plain pointer to the
// component. Most tests then sign in, step once so that the view takes over the account's unit id,
// and request an ad. A load stores the ad and shows the panel, while the texts and the
// registrations follow one step later, so the place of each Step call decides what a check can
// see.
class NativeAdViewTest : public AdProviderTest {
 protected:
  void SetUp() override {
    AdProviderTest::SetUp();
    // Instantiate below finds the template by its name, so the registration has to come first.
    OrviaAdmobNativeAd::RegisterTemplate();
    auto* canvas = engine::ui::CreateCanvas("NativeCanvas", 50);
    view = engine::Instantiate(OrviaAdmobNativeAd::kTemplateName, &canvas->GetGameObject())
               ->GetComponent<OrviaAdmobNativeAd>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use view without a
    // null check.
    ASSERT_NE(view, nullptr);
    Driver().Step();
  }
  bool PanelShown() { return view->adNativePanel.Get()->ActiveSelf(); }

  OrviaAdmobNativeAd* view = nullptr;
};

TEST_F(NativeAdViewTest, StaysHiddenWithoutARequestAndTakesTheAccountsUnitId) {
  EXPECT_EQ(view->NativeId(), "stand-in-test-native") << "the settings' test unit at first";
  ASSERT_TRUE(SignIn());
  Driver().Step();
  EXPECT_EQ(view->NativeId(), "native-stand-in");
  // No ad was requested, so two seconds of frames must leave the panel hidden even though the
  // account's unit id is known.
  Driver().RunFor(2);
  EXPECT_FALSE(PanelShown());
}

TEST_F(NativeAdViewTest, ALoadShowsThePanelAndFillsAndRegistersItsFivePartsInTheNextFrame) {
  ASSERT_TRUE(SignIn());
  Driver().Step();
  view->RequestNativeAd();
  // The wait ends as soon as the view holds an ad, at most 5 seconds on. The panel is already
  // visible then, but the labels are read only after the Step below.
  ASSERT_TRUE(Driver().RunUntil([&] { return view->NativeAd() != nullptr; }, 5));
  EXPECT_TRUE(Driver().Log().Has("Native ad loaded"));
  EXPECT_TRUE(PanelShown());
  // The load carries the account's unit id, which proves that the id from the settings was
  // replaced before the request.
  EXPECT_EQ(AdNetworkControl::CountCalls("load native native-stand-in"), 1);
  Driver().Step();
  EXPECT_EQ(view->adHeadline.Get()->Text(), "Test Ad · Native");
  EXPECT_EQ(view->adCallToAction.Get()->Text(), "INSTALL");
  EXPECT_EQ(view->adAdvertiser.Get()->Text(), view->NativeAd()->GetAdvertiserText());
  // The vectors are compared element by element, so the order of registration counts as well as
  // the names.
  const std::vector<std::string> registered = {
      "native register icon AdIcon", "native register adchoices AdChoices",
      "native register headline AdHeadline", "native register calltoaction AdCallToAction",
      "native register advertiser AdAdvertiser"};
  std::vector<std::string> calls;
  for (const auto& call : AdNetworkControl::Calls()) {
    // rfind with position 0 can match only at the start of the text, so this keeps the calls that
    // begin with the prefix.
    if (call.rfind("native register", 0) == 0) calls.push_back(call);
  }
  EXPECT_EQ(calls, registered);
  const engine::PixelImage frame = Driver().DrawFrame();
  Driver().Screenshot("native_ad_panel.png");
  // The filled card as drawn: its light ground, the blue icon, the green call to action.
  using test_support::Look;
  const struct {
    engine::GameObject* part;
    // The share is the part of the rectangle's pixels that must have this look: 0.3 asks for more
    // than 30 percent. The panel's 0.5 leaves room for the parts drawn over its ground.
    Look look;
    double share;
  } parts[] = {{view->adNativePanel.Get(), Look::Light, 0.5},
               {&view->adIcon->GetGameObject(), Look::Blue, 0.3},
               {&view->adCallToAction->GetGameObject(), Look::Green, 0.3}};
  for (const auto& p : parts) {
    const auto rect = Driver().ScreenRect(*p.part);
    // The rectangle is optional and is dereferenced on the next line, so a part without one ends
    // the test here.
    ASSERT_TRUE(rect) << p.part->Name();
    EXPECT_GT(test_support::LookShare(frame, *rect, p.look), p.share)
        << p.part->Name() << " is not " << test_support::ToString(p.look);
  }
}

TEST_F(NativeAdViewTest, TwoAdsBeforeTheNextFrameFillTheViewOnceWithTheSecond) {
  ASSERT_TRUE(SignIn());
  Driver().Step();
  // With no load time both requests are answered in the same frame, which is the situation under
  // test. It has to be set before the requests.
  AdNetworkControl::GetSettings().loadSeconds = 0;
  view->RequestNativeAd();
  view->RequestNativeAd();
  // Both answers arrive at the same frame's dispatch, before the view's step.
  Driver().Step();
  ASSERT_NE(view->NativeAd(), nullptr);
  // Two loads are logged but the headline is registered once: the fill works on the ad held when
  // the view steps, not once per load.
  EXPECT_EQ(Driver().Log().Count("Native ad loaded"), 2);
  const int serial = view->NativeAd()->serial();
  EXPECT_EQ(AdNetworkControl::CountCalls("native register headline AdHeadline"), 1);
  EXPECT_EQ(view->adAdvertiser.Get()->Text(), "Stand-in Advertiser " + std::to_string(serial));
  // A further frame without a new ad must not repeat the fill, so the count stays at 1.
  Driver().Step();
  EXPECT_EQ(AdNetworkControl::CountCalls("native register headline AdHeadline"), 1);
}

TEST_F(NativeAdViewTest, AFailedLoadWritesItsLineAndLeavesThePanelAsItWas) {
  // Only nativeId differs from the default record. The change is made before the sign-in because
  // the view takes its unit id from the account.
  auto adMob = test_support::PublisherApiSettings{}.adMob;
  adMob["nativeId"] = "";
  server.Api().SetKeyRecord("adMob", adMob);
  ASSERT_TRUE(SignIn());
  Driver().Step();
  view->RequestNativeAd();
  Driver().RunFor(1);
  EXPECT_TRUE(Driver().Log().HasContaining("Native ad failed to loadCode: 1"));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(view->NativeAd(), nullptr);
}

}  // namespace
}  // namespace ads_test
