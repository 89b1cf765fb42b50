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
#include <vector>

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
  // The event being relayed belongs to the last Show. The SDK's events name no show, so the
  // component pairs them with the shows asked for: each ends with one closed or failed
  // event, in order, except that a show refused while a wall is open fails before that
  // wall closes.
  bool FromLastShow() const { return eventShow_ != 0 && eventShow_ == lastShow_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  engine::Task<void> StartAfterLogin();
  // The oldest show not yet ended other than the one whose wall is open; 0 when none.
  int OldestWaitingShow() const;
  // Makes `show` the event's show and ends it.
  void EndShow(int show);

  static inline engine::Ref<OrviaFyberInit> instance_;
  bool subscribed_ = false;
  // Shows are numbered from 1 in the order asked for; 0 is none.
  int lastShow_ = 0;
  std::vector<int> waitingShows_;  // asked for while subscribed, not yet ended
  int openShow_ = 0;               // the show whose wall is open
  int eventShow_ = 0;              // the show of the event being relayed
};

}  // namespace Orvia::SDK::Ads::Fyber
