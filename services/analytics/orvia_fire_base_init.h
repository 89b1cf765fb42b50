#pragma once
// The analytics bootstrap: a persistent component, created by its load-time hook on the
// object "Orvia Analytics", that starts the analytics service and holds the events logged
// before the service was ready. Before its first frame it runs the start attempts: the
// service's dependency check until it reports Available with a default application handle,
// waiting 3000 ms of unscaled time after each failed attempt (without end, while the
// component lives). Once ready it replays the kept events, oldest first, and stays ready for
// the rest of the runtime.
//
// The queue of kept events belongs to the current runtime, not to the component: events
// logged before any bootstrap exists are kept too, and the first bootstrap to become ready
// sends them. Main thread only.
#include <deque>
#include <memory>

#include "engine/async/task.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/analytics_service.h"
#include "services/analytics/firebase_event_data.h"

namespace Orvia::SDK::Ads {

class OrviaFireBaseInit : public engine::Component {
 public:
  static constexpr const char* kObjectName = "Orvia Analytics";
  // Milliseconds between two start attempts.
  static constexpr int DefaultAwaitDuration = 3000;

  // The one live bootstrap.
  static inline engine::Ref<OrviaFireBaseInit> Instance;

  // The load-time hook: creates the kept object "Orvia Analytics" with a bootstrap.
  static void InitializeOnLoad();
  // Registers InitializeOnLoad to run after the first scene of `runtime` has loaded.
  static void AddLoadHook(engine::Runtime& runtime);

  // The live bootstrap exists and the service is ready.
  static bool IsReady();
  bool IsFirebaseInitialized() const { return IsFirebaseInitialized_; }

  // Keeps one event for the replay.
  static void AddNotProcessEvent(FirebaseEventData eventData);
  static const std::deque<FirebaseEventData>& notProcessedEventNames();
  // Forgets the kept events, as a restart of the app does.
  static void ClearNotProcessedEvents();

  void Awake() override;
  void Start() override;

  // The service's default application handle, once ready.
  std::shared_ptr<engine::AnalyticsApp> m_App;

 private:
  engine::Task<void> InitializeFirebase();
  static void LogNotProcessEvent();

  bool IsFirebaseInitialized_ = false;
  bool duplicate_ = false;
};

}  // namespace Orvia::SDK::Ads
