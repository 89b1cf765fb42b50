/*
 * Brings up the analytics service and then sends the events kept until that moment. The load hook
 * creates the object, Awake claims Instance, and Start launches a retry loop that sets the ready
 * flag and drains the queue through OrviaAnalytics. The flag must be set before the drain:
 * LogEvent asks IsReady, and a false answer would put each event back into the queue being
 * emptied, so the drain would not end.
 */
#include "services/analytics/orvia_fire_base_init.h"

#include <string>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "services/analytics/orvia_analytics.h"

namespace Orvia::SDK::Ads {

namespace {

// The events kept for the replay, by the current runtime.
struct KeptEvents {
  std::deque<FirebaseEventData> queue;
};

std::deque<FirebaseEventData>& Queue() {
  return engine::Runtime::Owned<KeptEvents>().queue;
}

// The dependency check as an awaitable result.
engine::Task<engine::DependencyStatus> CheckDependencies() {
  engine::Completion<engine::DependencyStatus> done;
  engine::AnalyticsService::CheckAndFixDependenciesAsync(
      [done](engine::DependencyStatus status) mutable { done.TrySetResult(status); });
  co_return co_await done.GetTask();
}

}  // namespace

void OrviaFireBaseInit::InitializeOnLoad() {
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  object->DontDestroyOnLoad();
  object->AddComponent<OrviaFireBaseInit>();
}

void OrviaFireBaseInit::AddLoadHook(engine::Runtime& runtime) {
  runtime.AddAfterFirstSceneLoadHook(&OrviaFireBaseInit::InitializeOnLoad);
}

// False both when no bootstrap lives and while its start attempts are still running, so callers
// keep their events in either case.
bool OrviaFireBaseInit::IsReady() {
  const OrviaFireBaseInit* bootstrap = Instance.Get();
  return bootstrap && bootstrap->IsFirebaseInitialized();
}

void OrviaFireBaseInit::AddNotProcessEvent(FirebaseEventData eventData) {
  Queue().push_back(std::move(eventData));
}

// This is the live queue and not a copy: its contents change with each kept event and with the
// replay.
const std::deque<FirebaseEventData>& OrviaFireBaseInit::notProcessedEventNames() {
  return Queue();
}

void OrviaFireBaseInit::ClearNotProcessedEvents() {
  Queue().clear();
}

void OrviaFireBaseInit::Awake() {
  // The first bootstrap keeps Instance and a later one removes its own object. The flag makes
  // Start do nothing on such a duplicate, so two start loops do not run side by side.
  if (OrviaFireBaseInit* live = Instance.Get(); live && live != this) {
    duplicate_ = true;
    engine::Destroy(&GetGameObject());
    return;
  }
  Instance = this;
  // Covers a bootstrap that was added by other means than InitializeOnLoad, which marks its object
  // itself.
  GetGameObject().DontDestroyOnLoad();
}

void OrviaFireBaseInit::Start() {
  if (duplicate_) return;
  Own(InitializeFirebase()).Forget();
}

engine::Task<void> OrviaFireBaseInit::InitializeFirebase() {
  while (!IsFirebaseInitialized_) {
    const engine::DependencyStatus status = co_await CheckDependencies();
    if (status != engine::DependencyStatus::Available) {
      IsFirebaseInitialized_ = false;
      engine::Log::Error(std::string("Firebase initialization failed: ") +
                         engine::ToString(status));
      // Delay is given seconds here: 3000 / 1000.0 is 3.0.
      co_await engine::Delay(DefaultAwaitDuration / 1000.0, engine::TimeKind::Unscaled);
      continue;
    }
    m_App = engine::AnalyticsService::DefaultInstance();
    // An Available status alone is not enough. A null default instance counts as a failed attempt
    // and leads to the same wait and a new dependency check.
    IsFirebaseInitialized_ = m_App != nullptr;
    if (!IsFirebaseInitialized_) {
      co_await engine::Delay(DefaultAwaitDuration / 1000.0, engine::TimeKind::Unscaled);
      continue;
    }
    engine::Log::Info("Firebase Initialized Successfully");
    if (!Queue().empty()) LogNotProcessEvent();
  }
}

void OrviaFireBaseInit::LogNotProcessEvent() {
  // OrviaAnalytics has no state: any instance sends as the facade's does.
  Analytics::OrviaAnalytics analytics;
  auto& queue = Queue();
  while (!queue.empty()) {
    // The event is moved out and popped before it is sent, so sending does not depend on a
    // reference into the queue.
    FirebaseEventData event = std::move(queue.front());
    queue.pop_front();
    const std::string parameter = event.ParameterName.value_or("");
    const auto& value = event.ParameterValue;
    // Inside the switch, "continue" goes on with the next kept event, while "break" falls to the
    // send by name below. An event tagged Int that holds a string therefore goes out without its
    // parameter.
    switch (event.ParamType) {
      case EventParamType::Int:
        if (const int* v = std::get_if<int>(&value)) {
          analytics.LogEvent(event.Name, parameter, *v);
          continue;
        }
        break;
      case EventParamType::Long:
        if (const auto* v = std::get_if<std::int64_t>(&value)) {
          analytics.LogEvent(event.Name, parameter, *v);
          continue;
        }
        break;
      case EventParamType::Double:
        if (const double* v = std::get_if<double>(&value)) {
          analytics.LogEvent(event.Name, parameter, *v);
          continue;
        }
        break;
      case EventParamType::String:
        if (const auto* v = std::get_if<std::string>(&value)) {
          analytics.LogEvent(event.Name, parameter, *v);
          continue;
        }
        break;
      case EventParamType::None:
        break;
    }
    analytics.LogEvent(event.Name);
  }
}

}  // namespace Orvia::SDK::Ads
