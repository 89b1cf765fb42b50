#pragma once
// The screen that ends a run ("GameOver"): the coins the run earned, the best score and the
// run's score, and two ways on. Claim credits the coins, shows an interstitial and raises
// OnClaimed. Double claim probes the internet (no internet: the notice popup, nothing else),
// shows a rewarded advertisement under the cooldown "doubleRewardCD", credits twice the coins
// when it succeeded and the coins once for any other result, and raises OnDoubleClaimed with
// whether it succeeded. Both flows keep the busy overlay "InGameLoadingPanel" up while they
// wait on the services.
//
// While a flow runs, presses on both buttons are ignored; once the coins are credited they
// stay ignored until the next Setup. A flow that fails before crediting logs the error, takes
// the overlay down and leaves the panel usable. The double-claim button stays
// non-interactable while the game is offline (GameManager::IsOffline), whatever the cooldown says.
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ui/base_panel.h"
#include "game/ui/count_down_ui.h"
#include "game/ui/panel_ids.h"

namespace game {

class GameOverPanel : public BasePanel {
 public:
  static constexpr const char* kPanelId = panel_ids::kGameOver;
  static constexpr const char* kCooldownKey = "doubleRewardCD";
  static constexpr const char* kPlacement = "Double_Rewards";

  // Designer-set.
  engine::Ref<engine::Label> _highScore;
  engine::Ref<engine::Label> _lastScore;
  engine::Ref<engine::Label> _earnAmount;
  engine::Ref<engine::GameObject> _earnGroup;
  engine::Ref<engine::Button> _x2ClaimButton;
  engine::Ref<engine::GameObject> _x2Text;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<CountDownUI> _countDownUI;

  engine::Event<>& OnClaimed() { return _onClaimed; }
  engine::Event<bool>& OnDoubleClaimed() { return _onDoubleClaimed; }

  // Stores the coins and writes the three values; the earned group shows only for coins
  // above 0. Makes the buttons usable again after a finished claim.
  void Setup(int earnedCoin, int highScore, int lastScore);
  int EarnedCoin() const { return _earnedCoin; }
  // A claim flow is running, or has credited the coins since the last Setup.
  bool IsClaimLocked() const { return state_ != State::Idle; }

  static void RegisterTemplate();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  enum class State { Idle, Running, Credited };

  void Claim();
  void x2Claim();
  engine::Task<void> ClaimFlow();
  engine::Task<void> DoubleClaimFlow();
  void OnAdCountDowned(bool isOn);
  void OnConnected();
  void OnDisconnected();
  void SetX2Interactable(bool interactable);
  void LogAdEvent(const char* parameterName);
  // Ends a flow that failed before crediting: logged, panel usable again (the flow's end
  // releases its hold on the overlay).
  void AbortFlow(const char* flow, std::exception_ptr error);

  engine::Event<> _onClaimed;
  engine::Event<bool> _onDoubleClaimed;
  int _earnedCoin = 0;

  State state_ = State::Idle;
  int watchedHandle_ = 0;
  int connectedHandle_ = 0;
  int disconnectedHandle_ = 0;
  engine::Task<void> flow_;
};

}  // namespace game
