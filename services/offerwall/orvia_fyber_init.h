#pragma once
// The Fyber offer wall's start-up. A load-time hook creates the object "OrviaFyber" with
// this component and keeps it across scene loads. After each successful login, Init starts
// the Fyber SDK with the application id the publisher's server handed out; the component
// relays the SDK's shown, closed and failed-to-show events to its three callbacks.
//
// The callbacks are plain fields: assignment replaces the previous one, and an unset one is
// skipped. The component subscribes to the SDK once, however many logins run, so each SDK
// event reaches the callbacks once. Main thread only.
#include <functional>

#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace Orvia::SDK::Ads::Fyber {

class OrviaFyberInit : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kObjectName = "OrviaFyber";
  static constexpr const char* kPublisherParameter = "pub0";
  // Real time between two looks at the login state.
  static constexpr double kLoginPollSeconds = 0.91;

  // The one live component; a later one destroys its own object.
  static OrviaFyberInit* Instance() { return instance_.Get(); }

  Action OnOfwShownEvent;
  Action OnOfwClosedEvent;
  Action OnOfwFailedToShowEvent;
  // The SDK has been started for the logged-in player.
  bool IsPrepared = false;

  // Registers Initialization to run after the first scene of `runtime` has loaded.
  static void AddLoadHook(engine::Runtime& runtime);
  // The load-time hook: creates "OrviaFyber" with this component, kept across scene loads.
  static void Initialization();

  // Clears IsPrepared, waits until the player is logged in (looking every 910 ms of real
  // time, without limit), then, when the account has a Fyber key, subscribes to the SDK,
  // gives it the advertising id as user id, starts it with the key's application id and
  // sets IsPrepared. The component owns the task: destroying it mid-wait ends the task
  // there, and the SDK is not started.
  engine::Task<void> Init();
  // Shows the wall with "pub0" = the application identifier of the account ("" without an
  // account), close on redirect off and no placement id.
  void Show();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  engine::Task<void> StartAfterLogin();

  static inline engine::Ref<OrviaFyberInit> instance_;
};

}  // namespace Orvia::SDK::Ads::Fyber
