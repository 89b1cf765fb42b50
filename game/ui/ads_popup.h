#pragma once
// The gem section of the shop: a watch button that plays a rewarded advertisement for gems
// under the cooldown "shopGemRewardCD" (after an internet probe) and shows the configured gem
// amount ("rate") when gems were credited, and the Tapjoy and Fyber offer-wall buttons, whose
// sections show only while online and when the account carries that wall's keys. Each flow
// keeps the busy overlay up while it waits, and takes it down also when a facade call raises.
// An offer wall that cannot open shows its not-available notice. The card (this component's
// object) hides while none of its sections is shown, as for an account with neither ad nor
// offer-wall keys, and comes back when an offer wall is shown again.
#include "engine/async/task.h"
#include "engine/ui/button.h"
#include "game/shell/currency_type.h"
#include "game/ui/base_panel.h"
#include "game/ui/count_down_ui.h"

class AdsPopup : public game::BasePanel {
 public:
  static constexpr const char* kCooldownKey = "shopGemRewardCD";
  static constexpr const char* kPlacement = "Item_Store";

  // Designer-set.
  engine::Ref<engine::GameObject> _ads;
  engine::Ref<engine::GameObject> _tapjoy;
  engine::Ref<engine::GameObject> _fyber;
  game::CurrencyRef _gem;
  engine::Ref<engine::GameObject> _watch;
  engine::Ref<engine::Button> _watchAdButton;
  engine::Ref<engine::Button> _tapjoyButton;
  engine::Ref<engine::Button> _fyberButton;
  engine::Ref<CountDownUI> _countDownUI;

  // Starts the watch flow (fire and forget).
  void OnClickWatchAd();
  // The enable-time check of the offer-wall sections, also for a hidden card: the shop runs
  // it on every show, so a card hidden for want of offers comes back with one.
  void CheckSections();
  // True while the advertisement or an offer-wall section is shown.
  bool IsAnySectionShown() const;
  // True when a card on screen shows one of its sections: there are gems to get.
  static bool IsAnyOfferShown();

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  enum class Wall { Tapjoy, Fyber };

  void OnClickTapjoy();
  void OnClickFyber();
  engine::Task<void> WatchFlow();
  engine::Task<void> OfferWallFlow(Wall wall);
  void OnChangeGem(int changeAmount);
  void OnAdCountDowned(bool isOn);
  void OnInternetConnected();
  void OnInternetDisconnected();
  void ShowSections(bool online);
  void LogAdReward(const char* parameterName);

  int _currentGem = 0;
  int watchedHandle_ = 0;
  int connectedHandle_ = 0;
  int disconnectedHandle_ = 0;
};
