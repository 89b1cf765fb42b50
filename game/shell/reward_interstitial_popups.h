#pragma once
// The popups around the idle rewarded-interstitial advertisement: the busy overlay while it
// shows, then the reward panel when it has credited gems. GameManager owns one, registers its
// handlers with the facade once the game scene has loaded and removes them when it goes.
//
// The facade only reports whether the advertisement rewarded the player, not what it credited,
// so the start of showing takes a snapshot of the gem balance and the outcome compares the
// balance against it: the reward panel appears only when the gems rose by at least 1. Main
// thread only.
#include <functional>
#include <optional>

#include "engine/core/object.h"
#include "game/shell/busy_scope.h"
#include "game/shell/currency_type.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"

namespace game {

class RewardInterstitialPopups {
 public:
  // Gives the facade at each call; throws std::logic_error when there is none.
  using Facade = std::function<IOrviaSDK<::GameData>&()>;

  // `gem` is the gem currency, whose bundle picture the reward panel shows; both it and the
  // facade accessor live as long as this object.
  RewardInterstitialPopups(Facade facade, const CurrencyType& gem);

  // Adds the start-of-showing and outcome handlers to `sdk`, once; a facade that refuses them
  // is logged. The handlers hold `owner`, the object this one lives in, weakly: once it is
  // destroyed they do nothing.
  void Register(IOrviaSDK<::GameData>& sdk, engine::Ref<engine::Object> owner);
  // Removes them from `sdk` again.
  void Unregister(IOrviaSDK<::GameData>& sdk);

 private:
  // The advertisement starts showing: holds the busy overlay and takes the gem snapshot.
  void ShowLoadingPanel();
  // Its outcome: releases the overlay; on success, a rise of the gems since the snapshot shows
  // the reward panel with the configured amount (not the measured rise).
  void ShowRewardPanel(bool rewardSuccess);
  // The snapshot is the facade user's money when the advertisement starts showing; the rise
  // is measured on the facade's gem count, the same balance.
  void TakeGemSnapshot();
  bool GemsRoseSinceSnapshot() const;

  Facade facade_;
  const CurrencyType& gem_;
  std::optional<RewardInterstitialAdRegistration> registration_;
  // The overlay from the start of showing to the outcome; one still held goes with this object.
  BusyScope busy_;
  // The gem balance at the last start of showing.
  int _gemCurrentAmount = 0;
};

}  // namespace game
