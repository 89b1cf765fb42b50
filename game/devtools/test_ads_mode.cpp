/*
 * Runs the developer panel's actions against the services, either directly in the click or in a
 * coroutine handed to Own. The buttons share one piece of state, adResutl: ShowVideoAsync fills it
 * and ReceivedRewardAsync claims the reward in it, so a video has to succeed before a claim can.
 * The user is looked up again on each click and not kept, so the panel follows whatever account is
 * current.
 */
#include "game/devtools/test_ads_mode.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "services/account/advertise_id_manager.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/facade/orvia_support.h"
#include "services/net/orvia_http_support.h"

using Orvia::SDK::OrviaLoginSupport;
using Orvia::SDK::OrviaUser;
using Orvia::SDK::Ads::OrviaSupport;

namespace {

constexpr const char* kNoUser = "No user";

}  // namespace

void TestAdsMode::Login() {
  Own(LoginAsync()).Forget();
}

// The result is tested for presence before isSuccess is read, because a login may end without one.
engine::Task<void> TestAdsMode::LoginAsync() {
  auto login = OrviaLoginSupport::LoginAsync();
  const auto result = co_await login;
  engine::Log::Info(result && result->isSuccess ? "Đăng nhập thành công" : "Đăng nhập thất bại");
}

void TestAdsMode::ShowVideo() {
  Own(ShowVideoAsync()).Forget();
}

engine::Task<void> TestAdsMode::ShowVideoAsync() {
  auto show =
      OrviaSupport::ShowVideoRewardAsync(Orvia::SDK::Ads::RewardAdsPosition::Normal, "", "");
  Orvia::SDK::Ads::OrviaResutlAds result = co_await show;
  if (!result.isSuccess) {
    engine::Log::Info("Không có phần thưởng");
    co_return;
  }
  // Reached only on success, so after one good video and one failed one, the first reward can
  // still be claimed.
  adResutl = std::move(result);
}

void TestAdsMode::ShowUser() {
  const OrviaUser* user = OrviaLoginSupport::User();
  engine::Log::Info(user ? user->ToString() : kNoUser);
}

void TestAdsMode::ReceivedReward() {
  Own(ReceivedRewardAsync()).Forget();
}

engine::Task<void> TestAdsMode::ReceivedRewardAsync() {
  // The reward is held here so the flow keeps it even when a later ShowVideo replaces the
  // kept outcome.
  std::shared_ptr<Orvia::SDK::Ads::OrviaReward> reward = adResutl ? adResutl->reward : nullptr;
  // Null covers two cases: adResutl is still empty, or the stored outcome came without a reward.
  if (!reward) {
    engine::Log::Info("Nhận thưởng thất bại!");
    co_return;
  }
  auto received = reward->ReceivedAsync();
  const auto result = co_await received;
  engine::Log::Info(result && result->isSuccess ? "Nhận thưởng thành công!"
                                                : "Nhận thưởng thất bại!");
}

// Without a user this does nothing and, unlike ShowUser and SetData, logs nothing.
void TestAdsMode::GetData() {
  // Only a read of the account's reader: there is nothing to show.
  if (const OrviaUser* user = OrviaLoginSupport::User()) static_cast<void>(user->GetData());
}

// Needs a current user; without one it logs the same line as ShowUser and writes nothing.
void TestAdsMode::SetData() {
  OrviaUser* user = OrviaLoginSupport::User();
  if (!user) {
    engine::Log::Info(kNoUser);
    return;
  }
  user->SetGameData(kFixedGameData);
  engine::Log::Info("Save Data Success");
}

void TestAdsMode::GetAdsId() {
  Own(GetAdsIdAsync()).Forget();
}

engine::Task<void> TestAdsMode::GetAdsIdAsync() {
  Orvia::SDK::AdvertiseIdManager* manager = Orvia::SDK::AdvertiseIdManager::Instance();
  // The flow ends here without a manager, since the request below goes through this pointer.
  if (!manager) {
    engine::Log::Error("GetAdsId: there is no AdvertiseIdManager");
    co_return;
  }
  auto id = manager->GetAdvertisingIdForAndroid();
  const auto adsId = co_await id;
  // A missing id is logged as an empty line, not as an error.
  engine::Log::Info(adsId.value_or(""));
}

void TestAdsMode::ShowToken() {
  engine::Log::Info(Orvia::SDK::OrviaHttpSupport::Token().empty() ? "Access token: none"
                                                                  : "Access token: held");
}

void TestAdsMode::ShowBanner() {
  OrviaSupport::ShowBanner(Orvia::SDK::Ads::OrviaBannerPosition::TOP, "Banner");
}

void TestAdsMode::ShowInterstitial() {
  Own(ShowInterstitialAsync()).Forget();
}

engine::Task<void> TestAdsMode::ShowInterstitialAsync() {
  auto show = OrviaSupport::ShowInterstitialAdAsync("");
  const bool shown = co_await show;
  engine::Log::Info(shown ? "ShowInterstitial success" : "ShowInterstitial fail");
}

void TestAdsMode::HideBanner() {
  OrviaSupport::HideBanner();
}

void TestAdsMode::ShowNativeAd() {
  if (Orvia::SDK::Ads::OrviaAdmobNativeAd* view = orviaAdmobNative.Get()) {
    view->RequestNativeAd();
  } else {
    engine::Log::Error("ShowNativeAd: there is no native ad view");
  }
}
