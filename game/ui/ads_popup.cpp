/*
 * Two inputs drive the card: connectivity, which ShowSections turns into shown or hidden
 * offer-wall sections, and the cooldown widget, whose event switches the watch button through
 * OnAdCountDowned. Awake wires both, and OnEnable then asks each for its present state. Clicks
 * start tasks: WatchFlow compares the gem balance before and after the advertisement and restarts
 * the cooldown, while OfferWallFlow serves both walls. LateUpdate takes an empty card down, and
 * ShowSections can bring it back.
 */
#include "game/ui/ads_popup.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/shell/busy_scope.h"
#include "game/shell/game_manager.h"
#include "game/shell/internet_checker.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_manager.h"
#include "game/ui/reward_panel.h"
#include "game/ui/services_access.h"
#include "services/account/game_config_name.h"

namespace {

constexpr int kShopPosition = 1;  // RewardAdsPosition Shop

void ShowNotice(const char* panelId) {
  if (game::PanelManager* panels = game::PanelManager::Instance()) panels->ShowPanel(panelId);
}

}  // namespace

void AdsPopup::Awake() {
  // The key must be in place before OnEnable calls CheckCanWatchAd, which looks the cooldown up by
  // it.
  if (CountDownUI* widget = _countDownUI.Get()) widget->fileName = kCooldownKey;
  // The listeners hold a Ref, not `this`, and test it on each call, so an event that arrives after
  // the popup is gone does nothing.
  engine::Ref<AdsPopup> self = this;
  if (IOrviaSDK<::GameData>* sdk = game::CurrentSdk("AdsPopup")) {
    connectedHandle_ = sdk->onInternetConnected().Add([self] {
      if (AdsPopup* popup = self.Get()) popup->OnInternetConnected();
    });
    disconnectedHandle_ = sdk->onInternetDisconnected().Add([self] {
      if (AdsPopup* popup = self.Get()) popup->OnInternetDisconnected();
    });
  }
  if (CountDownUI* widget = _countDownUI.Get()) {
    watchedHandle_ = widget->OnWatchedAd().Add([self](bool isOn) {
      if (AdsPopup* popup = self.Get()) popup->OnAdCountDowned(isOn);
    });
  }
  auto bind = [self](const engine::Ref<engine::Button>& button, void (AdsPopup::*handler)()) {
    if (engine::Button* b = button.Get()) {
      b->onClick.AddListener([self, handler] {
        if (AdsPopup* popup = self.Get()) (popup->*handler)();
      });
    }
  };
  bind(_tapjoyButton, &AdsPopup::OnClickTapjoy);
  bind(_fyberButton, &AdsPopup::OnClickFyber);
  bind(_watchAdButton, &AdsPopup::OnClickWatchAd);
  game::GameManager* manager = game::GameManager::Instance();
  // An offline state that already holds is applied here directly, without waiting for an event.
  if (manager && manager->IsOffline()) OnInternetDisconnected();
}

void AdsPopup::OnEnable() {
  if (CountDownUI* widget = _countDownUI.Get()) widget->CheckCanWatchAd();
  CheckSections();
}

void AdsPopup::CheckSections() {
  game::GameManager* manager = game::GameManager::Instance();
  // A missing game manager counts as offline.
  ShowSections(manager && !manager->IsOffline());
}

void AdsPopup::LateUpdate() {
  // The advertisement section hides itself once the account is known (ShowHideAds); after
  // the frame's routines, a card left with no section goes too.
  if (!IsAnySectionShown()) GetGameObject().SetActive(false);
}

bool AdsPopup::IsAnySectionShown() const {
  // A section that is not set counts as not shown.
  for (const auto* section : {&_ads, &_tapjoy, &_fyber}) {
    if (const engine::GameObject* object = section->Get(); object && object->ActiveSelf())
      return true;
  }
  return false;
}

bool AdsPopup::IsAnyOfferShown() {
  const engine::Runtime* runtime = engine::Runtime::Current();
  const AdsPopup* popup = runtime ? runtime->FindObjectOfType<AdsPopup>() : nullptr;
  return popup && popup->IsAnySectionShown();
}

void AdsPopup::OnDestroy() {
  // Without a game manager nothing is unsubscribed; the listeners left behind find their Ref empty
  // and return.
  if (!game::GameManager::Instance()) return;
  // This drops every listener of the widget's event, so watchedHandle_ needs no Remove of its own.
  if (CountDownUI* widget = _countDownUI.Get()) widget->OnWatchedAd().Clear();
  for (const auto* button : {&_watchAdButton, &_tapjoyButton, &_fyberButton}) {
    if (engine::Button* b = button->Get()) b->onClick.RemoveAllListeners();
  }
  if (IOrviaSDK<::GameData>* sdk = game::CurrentSdk()) {
    if (connectedHandle_) sdk->onInternetConnected().Remove(connectedHandle_);
    if (disconnectedHandle_) sdk->onInternetDisconnected().Remove(disconnectedHandle_);
  }
  connectedHandle_ = disconnectedHandle_ = watchedHandle_ = 0;
}

// Runs at every cooldown check and again when a countdown reaches its end; the caption and the
// button follow the same flag.
void AdsPopup::OnAdCountDowned(bool isOn) {
  if (engine::GameObject* caption = _watch.Get()) caption->SetActive(isOn);
  if (engine::Button* button = _watchAdButton.Get()) button->SetInteractable(isOn);
}

void AdsPopup::OnInternetConnected() {
  ShowSections(true);
}

void AdsPopup::OnInternetDisconnected() {
  ShowSections(false);
}

// Offline leaves `sdk` null, so both flags stay false and both walls are hidden. The advertisement
// section is not touched here.
void AdsPopup::ShowSections(bool online) {
  IOrviaSDK<::GameData>* sdk = online ? game::CurrentSdk("AdsPopup") : nullptr;
  bool tapjoy = false, fyber = false;
  // The flags are set one by one, so a failure keeps what was already learned: if Tapjoy answers
  // true and the Fyber query throws, Tapjoy is shown and Fyber hidden.
  try {
    tapjoy = sdk && sdk->IsHasTapJoy();
    fyber = sdk && sdk->IsHasFyber();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AdsPopup: the offer walls' keys: ") + e.what());
  }
  if (engine::GameObject* section = _tapjoy.Get()) section->SetActive(tapjoy);
  if (engine::GameObject* section = _fyber.Get()) section->SetActive(fyber);
  // This only turns the card on. Turning it off is left to LateUpdate, which also takes the
  // advertisement section into account.
  if (tapjoy || fyber) GetGameObject().SetActive(true);
}

// Exceptions stop here because WatchFlow calls this before it shows the result; one that escaped
// would skip the notice or the reward panel.
void AdsPopup::LogAdReward(const char* parameterName) {
  try {
    if (IOrviaAnalytics* analytics = game::CurrentAnalytics())
      analytics->LogEvent("ad_reward", parameterName, 1);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AdsPopup: the analytics event failed: ") + e.what());
  }
}

void AdsPopup::OnClickWatchAd() {
  Own(WatchFlow()).Forget();
}

void AdsPopup::OnClickTapjoy() {
  Own(OfferWallFlow(Wall::Tapjoy)).Forget();
}

void AdsPopup::OnClickFyber() {
  Own(OfferWallFlow(Wall::Fyber)).Forget();
}

// Outcomes are split in two: `watched` decides whether the cooldown starts, and `error` only
// whether something is logged. Both can hold at once, as when the advertisement succeeds and
// showing the reward then throws.
engine::Task<void> AdsPopup::WatchFlow() {
  game::BusyScope busy = game::BusyScope::Take();
  std::exception_ptr error;
  bool watched = false;
  try {
    if (!co_await game::InternetChecker::IsConnect()) {
      ShowNotice(game::panel_ids::kInternetNotAvailablePopup);
      co_return;
    }
    IOrviaSDK<::GameData>* sdk = game::CurrentSdk("AdsPopup");
    if (!sdk) throw std::logic_error("no services facade");
    // The balance before the advertisement; OnChangeGem measures the gain against it, so it must
    // be read before the wait below.
    _currentGem = sdk->Gem();
    const RequestResult result =
        co_await sdk->ShowVideoRewardAsync(kShopPosition, kCooldownKey, kPlacement);
    // Only a success counts: an errored advertisement is reported as a failure.
    watched = result == RequestResult::Success;
    LogAdReward(watched ? "ad_reward_success" : "ad_reward_fail");
    // The overlay comes down before the notice or reward panel opens, not at the end of the flow.
    busy.Release();
    if (!watched) {
      ShowNotice(game::panel_ids::kAdsNotAvailablePopup);
      co_return;
    }
    OnChangeGem(sdk->Gem());
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    engine::Log::Error("AdsPopup: the rewarded advertisement for gems failed: " +
                       engine::DescribeError(error));
  }
  // Outside the try block, so a failure after a successful advertisement cannot skip the cooldown.
  if (watched) {
    if (CountDownUI* widget = _countDownUI.Get()) {
      // Save first, then check: in local mode the check reads the time just saved, and the other
      // order would leave the button enabled.
      widget->SaveWatchTime();
      widget->CheckCanWatchAd();
    }
  }
}

// Takes the new balance, not a difference. With 120 gems before the advertisement, 130 gives 10
// and opens the reward panel, while 120 gives 0 and returns silently.
void AdsPopup::OnChangeGem(int changeAmount) {
  if (changeAmount - _currentGem <= 0) return;
  game::PanelManager* panels = game::PanelManager::Instance();
  IOrviaSDK<::GameData>* sdk = game::CurrentSdk("AdsPopup");
  if (!panels || !sdk) return;
  auto* reward = panels->ShowPanel<game::RewardPanel>(game::panel_ids::kRewardPanel);
  // The panel shows the configured amount, not the measured gain, which serves only as the sign
  // that gems arrived.
  const int amount = sdk->GetUser().GetConfig<int>(Orvia::SDK::GameConfigName::ShopDiamondScale);
  if (reward) reward->Setup(_gem ? _gem->bundleSprite : engine::UiSprite{}, amount);
}

// Unlike WatchFlow, this does no internet probe. A missing facade, an exception and a false answer
// all leave `shown` false and end in the same notice for the chosen wall.
engine::Task<void> AdsPopup::OfferWallFlow(Wall wall) {
  const bool tapjoy = wall == Wall::Tapjoy;
  engine::Log::Info(tapjoy ? "OnClickTapjoy" : "OnClickFyber");
  game::BusyScope busy = game::BusyScope::Take();
  bool shown = false;
  try {
    IOrviaSDK<::GameData>* sdk = game::CurrentSdk("AdsPopup");
    if (sdk) {
      if (tapjoy) {
        shown = co_await sdk->ShowTapJoyAsync();
      } else {
        shown = co_await sdk->ShowFyberAsync();
      }
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AdsPopup: the offer wall failed: ") + e.what());
  }
  if (!shown)
    ShowNotice(tapjoy ? game::panel_ids::kTapjoyNotAvailablePopup
                      : game::panel_ids::kFyberNotAvailablePopup);
}
