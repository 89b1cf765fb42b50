#pragma once
// The popup that announces an idle rewarded interstitial: the seconds left before the
// advertisement starts, a get button that takes it at once, close and cancel buttons that
// decline it, and the advertisement taken automatically when the count reaches zero. Open
// creates the one instance from the template at "AdsRewardCountDownPopup" on first use (the
// registered template of lowest priority) and keeps it across scene loads. It knows nothing of
// advertisements: the ad-network provider writes CountDownTime every frame and listens to the
// three events.
//
// Event order: the get button closes first (OnClose, then OnGetReward); the count reaching
// zero gives the reward first (OnGetReward, then OnClose). The popup counts as showing only
// while its instance is alive, so a destroyed popup never blocks a later Open. Main thread
// only.
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace Orvia::SDK::Ads {

class AdsRewardCountDownPopup : public engine::Component {
 public:
  static constexpr const char* kResourcePath = "AdsRewardCountDownPopup";
  static constexpr int kDefaultPriority = 999;

  // Set on the template.
  int _priority = kDefaultPriority;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Button> _getButton;
  engine::Ref<engine::Label> _countDownText;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GraphicRaycaster> _raycaster;

  // The seconds shown (6 in a new runtime); written by the ad-network provider. The popup only
  // clamps it at 0.
  static float CountDownTime();
  static void SetCountDownTime(float seconds);

  // Shows the popup, creating it first when there is none; nothing while it is showing.
  static void Open();
  // A popup is shown and its instance is alive.
  static bool IsShowing();
  static AdsRewardCountDownPopup* instance();

  // Kept by the current runtime, with their listeners.
  static engine::Event<>& OnGetReward();
  static engine::Event<>& OnClose();
  static engine::Event<>& OnOpen();

  // Registers the popup's own template at the resource path (once per process) and lists it
  // among the current runtime's templates.
  static void RegisterTemplate();
  // Another template at the resource path; the lowest priority is used (ties: the first
  // registered).
  static void AddTemplate(const std::string& templateName, int priority);
  bool isOpen() const { return _isOpen; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Show();
  void Close();
  void GetButtonClicked();
  engine::GraphicRaycaster* Raycaster();

  bool _isOpen = false;
  bool duplicate_ = false;
};

}  // namespace Orvia::SDK::Ads
