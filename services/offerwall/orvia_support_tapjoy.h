#pragma once
// The Tapjoy offer wall. The component lives on the template "OrviaTapjoy", which a
// load-time hook instantiates and keeps across scene loads. After a successful login it
// connects the Tapjoy SDK with the key the publisher's server handed out (InstallTapJoy);
// it shows the wall on request and reports each successful wall request to the server
// (PUT "/api/v1/user/tapjoy-click", not awaited).
//
// The callbacks are plain fields, shared by the whole process: assignment replaces the
// previous one, and an unset one is skipped. TapjoyShowOfferWallAsync owns three of them for
// one show at a time. Every show completes: false when the SDK is not connected, the request
// fails or succeeds without content, or a newer show takes its place; true once the wall
// requested successfully has been dismissed. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/tapjoy.h"

namespace Orvia::SDK::Ads::Tabjoy {

class OrviaSupportTapjoy : public engine::Component {
 public:
  using Action = std::function<void()>;
  using MessageAction = std::function<void(const std::string&)>;

  static constexpr const char* kTemplateName = "OrviaTapjoy";
  static constexpr const char* kPlacementName = "offerwall";
  static constexpr const char* kUserIdFlag = "TJC_OPTION_USER_ID";
  // Real time between two looks at the login state.
  static constexpr double kLoginPollSeconds = 0.91;
  static constexpr int kRequestTimeout = 20;

  // The component, set when it is created (the last one created wins); null once gone.
  static OrviaSupportTapjoy* Instance() { return instance_.Get(); }

  // The callbacks, kept by the current runtime (a new one has none).
  static Action& TapJopyOnConnectSuccess();
  static MessageAction& TapJopyOnConnectWarning();
  static MessageAction& TapJopyOnConnectFailed();
  // Also raised when a show is asked for while the SDK is not connected.
  static Action& TapJopyOnRequestFailure();
  static Action& TapJopyOnRequestSuccess();
  static Action& TapJopyOnContentReady();
  static Action& TapJopyOnContentShow();
  static Action& TapJopyOnContentDismiss();

  // Registers the template "OrviaTapjoy" (once per process).
  static void RegisterTemplates();
  // Registers InitializeOnLoad to run after the first scene of `runtime` has loaded.
  static void AddLoadHook(engine::Runtime& runtime);
  // The load-time hook: instantiates the template and keeps it across scene loads.
  static void InitializeOnLoad();

  // Waits until the player is logged in (looking every 910 ms of real time, without
  // limit), then connects when the account has a Tapjoy key. The component owns the task:
  // destroying it mid-wait ends the task there, and nothing connects.
  engine::Task<void> Init();
  // Connects the SDK with the account's Tapjoy key and the player's advertising id as user
  // id, sets the user segment and subscribes this component's handlers once each. Without
  // an account or a Tapjoy key: a warning, and nothing else.
  void InstallTapJoy();
  // Requests the wall and shows it once its content is ready; the outcome comes through
  // the callbacks.
  void TapjoyShowOfferWall();
  // One show of the wall, as a task (see the top of this file).
  engine::Task<bool> TapjoyShowOfferWallAsync();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void RemoveRequestHandlers();
  engine::Task<void> ConnectAfterLogin();
  static void SendClick();
  // The last placement event was about the placement of the last request.
  bool FromCurrentRequest() const { return eventPlacement_ == offerwallPlacement.get(); }

  static inline engine::Ref<OrviaSupportTapjoy> instance_;
  engine::Tapjoy::Placement offerwallPlacement;
  // The placement of the event being handled (compared, never dereferenced).
  const engine::TapjoyPlacement* eventPlacement_ = nullptr;
  // The identities of the one-shot handlers of the last request.
  char readyHandler = 0;
  char dismissHandler = 0;
  std::shared_ptr<engine::Completion<bool>> pendingShow_;
};

}  // namespace Orvia::SDK::Ads::Tabjoy
