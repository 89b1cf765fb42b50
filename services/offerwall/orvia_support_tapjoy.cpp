/*
 * Connects the Tapjoy SDK once a player is logged in and turns the SDK's placement events into
 * callbacks or, for TapjoyShowOfferWallAsync, into one boolean. Two sets of handlers listen side
 * by side: those of Subscribe, registered under the component, record the event's placement and
 * raise the callbacks, while the two that TapjoyShowOfferWall adds for a request show the content
 * and remove themselves. Comparing the recorded placement with offerwallPlacement keeps events of
 * an older request from settling the current show.
 */
#include "services/offerwall/orvia_support_tapjoy.h"

#include <utility>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/net/orvia_http_support.h"

namespace Orvia::SDK::Ads::Tabjoy {

namespace {

using engine::Tapjoy;
using engine::TapjoyPlacement;
using engine::TapjoyUserSegment;

// Calls a copy, so that a callback may replace itself while it runs.
void Raise(const OrviaSupportTapjoy::Action& callback) {
  if (auto copy = callback) copy();
}
void Raise(const OrviaSupportTapjoy::MessageAction& callback, const std::string& message) {
  if (auto copy = callback) copy(message);
}

// The callbacks, kept by the current runtime.
struct TapjoyCallbacks {
  OrviaSupportTapjoy::Action TapJopyOnConnectSuccess;
  OrviaSupportTapjoy::MessageAction TapJopyOnConnectWarning;
  OrviaSupportTapjoy::MessageAction TapJopyOnConnectFailed;
  OrviaSupportTapjoy::Action TapJopyOnRequestFailure;
  OrviaSupportTapjoy::Action TapJopyOnRequestSuccess;
  OrviaSupportTapjoy::Action TapJopyOnContentReady;
  OrviaSupportTapjoy::Action TapJopyOnContentShow;
  OrviaSupportTapjoy::Action TapJopyOnContentDismiss;
};

TapjoyCallbacks& Callbacks() {
  return engine::Runtime::Owned<TapjoyCallbacks>();
}

}  // namespace

// Hands out the slot itself, so callers assign to it and the event handlers raise from it through
// the same accessor.
OrviaSupportTapjoy::Action& OrviaSupportTapjoy::TapJopyOnConnectSuccess() {
  return Callbacks().TapJopyOnConnectSuccess;
}

OrviaSupportTapjoy::MessageAction& OrviaSupportTapjoy::TapJopyOnConnectWarning() {
  return Callbacks().TapJopyOnConnectWarning;
}

OrviaSupportTapjoy::MessageAction& OrviaSupportTapjoy::TapJopyOnConnectFailed() {
  return Callbacks().TapJopyOnConnectFailed;
}

OrviaSupportTapjoy::Action& OrviaSupportTapjoy::TapJopyOnRequestFailure() {
  return Callbacks().TapJopyOnRequestFailure;
}

OrviaSupportTapjoy::Action& OrviaSupportTapjoy::TapJopyOnRequestSuccess() {
  return Callbacks().TapJopyOnRequestSuccess;
}

OrviaSupportTapjoy::Action& OrviaSupportTapjoy::TapJopyOnContentReady() {
  return Callbacks().TapJopyOnContentReady;
}

OrviaSupportTapjoy::Action& OrviaSupportTapjoy::TapJopyOnContentShow() {
  return Callbacks().TapJopyOnContentShow;
}

OrviaSupportTapjoy::Action& OrviaSupportTapjoy::TapJopyOnContentDismiss() {
  return Callbacks().TapJopyOnContentDismiss;
}

void OrviaSupportTapjoy::RegisterTemplates() {
  // InitializeOnLoad calls this each time it runs; a name already registered is left as it is.
  if (engine::Resources::HasTemplate(kTemplateName)) return;
  engine::Resources::RegisterTemplate(
      kTemplateName, [](engine::GameObject& root) { root.AddComponent<OrviaSupportTapjoy>(); });
}

void OrviaSupportTapjoy::AddLoadHook(engine::Runtime& runtime) {
  runtime.AddAfterFirstSceneLoadHook(&OrviaSupportTapjoy::InitializeOnLoad);
}

void OrviaSupportTapjoy::InitializeOnLoad() {
  RegisterTemplates();
  engine::GameObject* root = engine::Instantiate(kTemplateName);
  root->DontDestroyOnLoad();
}

void OrviaSupportTapjoy::Awake() {
  instance_ = this;
}

void OrviaSupportTapjoy::OnDestroy() {
  Unsubscribe();
  // These two handlers are registered under the addresses of members, not under this, so
  // Unsubscribe does not reach them.
  RemoveRequestHandlers();
  // A show in progress can no longer end: it ends as not shown.
  if (auto pending = std::exchange(pendingShow_, nullptr)) pending->TrySetResult(false);
}

engine::Task<void> OrviaSupportTapjoy::Init() {
  return Own(ConnectAfterLogin());
}

engine::Task<void> OrviaSupportTapjoy::ConnectAfterLogin() {
  // Checked before the first delay: with a player already logged in, the task goes on without
  // waiting.
  while (!OrviaLoginSupport::IsLoggeds()) {
    co_await engine::Delay(kLoginPollSeconds, engine::TimeKind::Real);
  }
  const OrviaUser* user = OrviaLoginSupport::User();
  if (user && user->tapJoy) InstallTapJoy();
}

void OrviaSupportTapjoy::InstallTapJoy() {
  const OrviaUser* user = OrviaLoginSupport::User();
  // ConnectAfterLogin has checked this already, but InstallTapJoy is public and can be called
  // without a login.
  if (!user || !user->tapJoy) {
    engine::Log::Warning("Tapjoy: the account has no Tapjoy key; the offer wall is not connected");
    return;
  }
  const Tapjoy::ConnectFlags flags = {{kUserIdFlag, user->adsId}};
  Tapjoy::Connect(user->tapJoy->key, flags);
  // The last segment is the one that stands.
  Tapjoy::SetUserSegment(TapjoyUserSegment::VIP);
  Tapjoy::SetUserSegment(TapjoyUserSegment::Payer);
  Tapjoy::SetUserSegment(TapjoyUserSegment::NonPayer);
  Tapjoy::SetUserSegment(TapjoyUserSegment::Unknown);
  // Removed first, so a connect at every login leaves one subscription each.
  Unsubscribe();
  Subscribe();
}

void OrviaSupportTapjoy::Subscribe() {
  // The lambdas fetch the callback when the event arrives, so one assigned after subscribing is
  // still used.
  Tapjoy::OnConnectSuccess().Add(this, [] { Raise(TapJopyOnConnectSuccess()); });
  Tapjoy::OnConnectWarning().Add(
      this, [](int, const std::string& message) { Raise(TapJopyOnConnectWarning(), message); });
  Tapjoy::OnConnectFailure().Add(this, [](int, const std::string& message) {
    engine::Log::Error(message);
    Raise(TapJopyOnConnectFailed(), message);
  });
  Tapjoy::OnRequestSuccess().Add(this, [this](TapjoyPlacement& placement) {
    engine::Log::Info(
        (placement.IsContentAvailable() ? "Content available for " : "No content available for ") +
        placement.GetName());
    engine::Log::Info("TapJopyOnRequestSuccess");
    // Set before the raise: the callbacks of an async show call FromCurrentRequest, which reads
    // it.
    eventPlacement_ = &placement;
    Raise(TapJopyOnRequestSuccess());
  });
  Tapjoy::OnRequestFailure().Add(this, [this](TapjoyPlacement& placement, const std::string&) {
    eventPlacement_ = &placement;
    Raise(TapJopyOnRequestFailure());
  });
  Tapjoy::OnContentReady().Add(this, [this](TapjoyPlacement& placement) {
    eventPlacement_ = &placement;
    Raise(TapJopyOnContentReady());
  });
  Tapjoy::OnContentShow().Add(this, [this](TapjoyPlacement& placement) {
    eventPlacement_ = &placement;
    Raise(TapJopyOnContentShow());
  });
  Tapjoy::OnContentDismiss().Add(this, [this](TapjoyPlacement& placement) {
    engine::Log::Info("TapJopyOnContentDismiss");
    eventPlacement_ = &placement;
    Raise(TapJopyOnContentDismiss());
  });
}

void OrviaSupportTapjoy::Unsubscribe() {
  Tapjoy::OnConnectSuccess().Remove(this);
  Tapjoy::OnConnectWarning().Remove(this);
  Tapjoy::OnConnectFailure().Remove(this);
  Tapjoy::OnRequestSuccess().Remove(this);
  Tapjoy::OnRequestFailure().Remove(this);
  Tapjoy::OnContentReady().Remove(this);
  Tapjoy::OnContentShow().Remove(this);
  Tapjoy::OnContentDismiss().Remove(this);
}

void OrviaSupportTapjoy::RemoveRequestHandlers() {
  Tapjoy::OnContentReady().Remove(&readyHandler);
  Tapjoy::OnContentDismiss().Remove(&dismissHandler);
}

void OrviaSupportTapjoy::TapjoyShowOfferWall() {
  if (!Tapjoy::IsConnected()) {
    engine::Log::Warning("Tapjoy SDK must be connected before you can request content.");
    // With both pointers null, FromCurrentRequest compares null with null and holds, so the
    // failure raised below ends an async show with false instead of leaving it pending.
    offerwallPlacement = nullptr;
    eventPlacement_ = nullptr;
    Raise(TapJopyOnRequestFailure());
    return;
  }
  engine::Log::Info("Requesting offerwall...");
  offerwallPlacement = Tapjoy::CreatePlacement(kPlacementName);
  // The handlers of an earlier request that never fired go first: content shows once.
  RemoveRequestHandlers();
  Tapjoy::OnContentReady().Add(&readyHandler, [this](TapjoyPlacement& placement) {
    if (&placement != offerwallPlacement.get()) return;  // an earlier request's content
    engine::Log::Info("Offerwall content is ready.");
    placement.ShowContent();
    // Removed once the content is shown, so a second ready event does not show it again; nothing
    // after this line needs the lambda's captures.
    Tapjoy::OnContentReady().Remove(&readyHandler);
  });
  // This handler only logs and unhooks itself; the result of an async show comes from the
  // dismissal callback raised by Subscribe's handler.
  Tapjoy::OnContentDismiss().Add(&dismissHandler, [this](TapjoyPlacement& placement) {
    if (&placement != offerwallPlacement.get()) return;
    engine::Log::Info("Offerwall has been dismissed.");
    Tapjoy::OnContentDismiss().Remove(&dismissHandler);
  });
  offerwallPlacement->RequestContent();
}

// Replaces the request-failure, request-success and dismissal callbacks, then starts the request
// and returns a task that they settle. The callbacks must be in place before TapjoyShowOfferWall
// runs, since without a connection it raises the failure before returning. They stay installed
// after the show has ended, until something else is assigned.
engine::Task<bool> OrviaSupportTapjoy::TapjoyShowOfferWallAsync() {
  // The show before this one loses its callbacks now: it ends as not shown.
  if (auto earlier = std::exchange(pendingShow_, nullptr)) earlier->TrySetResult(false);
  auto done = std::make_shared<engine::Completion<bool>>();
  pendingShow_ = done;
  // Shared by the success and dismissal callbacks: a dismissal counts only after a success of the
  // same show.
  auto isSuccess = std::make_shared<bool>(false);
  // The callbacks belong to the runtime and may outlive the component, so each tests this
  // reference before using a member.
  engine::Ref<OrviaSupportTapjoy> self = this;
  // Events of an earlier request (still in flight when this show began) are not this show's.
  TapJopyOnRequestFailure() = [done, self] {
    if (self && self->FromCurrentRequest()) done->TrySetResult(false);
  };
  TapJopyOnRequestSuccess() = [done, isSuccess, self] {
    if (!self || !self->FromCurrentRequest()) return;
    // Sent on success even when there is no content to show.
    SendClick();
    *isSuccess = true;
    // Without content no ready and no dismissal follow.
    if (!self->offerwallPlacement->IsContentAvailable()) done->TrySetResult(false);
  };
  TapJopyOnContentDismiss() = [done, isSuccess, self] {
    if (self && self->FromCurrentRequest() && *isSuccess) done->TrySetResult(true);
  };
  TapjoyShowOfferWall();
  return done->GetTask();
}

// Forget drops the task, so the outcome of the request does not affect the show.
void OrviaSupportTapjoy::SendClick() {
  OrviaHttpSupport::SendRequest(OrviaRoutes::kTapjoyClick, "", kRequestTimeout).Forget();
}

}  // namespace Orvia::SDK::Ads::Tabjoy
