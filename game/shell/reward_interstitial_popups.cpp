/*
 * Turns two facade callbacks into popups: the start of an advertisement takes the busy overlay and
 * records the gem balance, and the outcome releases the overlay and decides whether a reward panel
 * is due. The overlay and the recorded balance are the state the two share, so the outcome relies
 * on the start having run first.
 */
#include "game/shell/reward_interstitial_popups.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/shell/shell_panels.h"
#include "services/account/game_config_name.h"

namespace game {

RewardInterstitialPopups::RewardInterstitialPopups(Facade facade, const CurrencyType& gem)
    : facade_(std::move(facade)), gem_(gem) {}

void RewardInterstitialPopups::Register(IOrviaSDK<::GameData>& sdk,
                                        engine::Ref<engine::Object> owner) {
  // A second registration would overwrite the first, which Unregister needs to remove those
  // handlers.
  if (registration_) return;
  try {
    registration_ = sdk.RegisterORewardInterstitialAdEvent(
        {}, {},
        [this, owner] {
          // The handler holds a plain this, so the owner is tested before any member is touched.
          if (owner) ShowLoadingPanel();
        },
        [this, owner](bool rewardSuccess) {
          if (owner) ShowRewardPanel(rewardSuccess);
        });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameManager: the rewarded-interstitial handlers: ") + e.what());
  }
}

void RewardInterstitialPopups::Unregister(IOrviaSDK<::GameData>& sdk) {
  if (registration_) sdk.UnRegisterORewardInterstitialAdEvent(*registration_);
  registration_.reset();
}

void RewardInterstitialPopups::ShowLoadingPanel() {
  engine::Log::Info("<color=green>+++++Show loading panel++++++</color>");
  busy_ = BusyScope::Take();
  TakeGemSnapshot();
}

void RewardInterstitialPopups::ShowRewardPanel(bool rewardSuccess) {
  // Released before the success test, so a failed advertisement also frees the overlay.
  busy_.Release();
  if (!rewardSuccess) {
    engine::Log::Info("<color=red>Ad reward fail</color>");
    return;
  }
  engine::Log::Info("<color=green>Ad reward success</color>");
  // With a snapshot of 10, a count of 10 shows nothing and 11 shows the panel.
  if (!GemsRoseSinceSnapshot()) return;
  const int amount =
      facade_().GetUser().GetConfig<int>(Orvia::SDK::GameConfigName::IntersitialRewardDiamondScale);
  if (const auto& showReward = ShellPanels::Get().showReward) showReward(gem_.bundleSprite, amount);
}

void RewardInterstitialPopups::TakeGemSnapshot() {
  _gemCurrentAmount = facade_().GetUser().Money();
}

bool RewardInterstitialPopups::GemsRoseSinceSnapshot() const {
  return facade_().Gem() - _gemCurrentAmount >= 1;
}

}  // namespace game
