/*
 * Pairs the SDK's shown, closed and failed events with the calls to Show and forwards them to the
 * callbacks. Init waits for the login, then subscribes and starts the SDK; Show numbers each
 * request and queues it while subscribed. Each event handler first settles the queue and
 * eventShow_, then raises its callback, so FromLastShow already answers for that event inside the
 * callback.
 */
#include "services/offerwall/orvia_fyber_init.h"

#include <string>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/device/fyber.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"

namespace Orvia::SDK::Ads::Fyber {

namespace {

// Runs a copy, because a callback may assign a new function to the very field it was called from.
void Raise(const OrviaFyberInit::Action& callback) {
  if (auto copy = callback) copy();
}

}  // namespace

void OrviaFyberInit::AddLoadHook(engine::Runtime& runtime) {
  runtime.AddAfterFirstSceneLoadHook(&OrviaFyberInit::Initialization);
}

void OrviaFyberInit::Initialization() {
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  object->AddComponent<OrviaFyberInit>();
  object->DontDestroyOnLoad();
}

void OrviaFyberInit::Awake() {
  if (OrviaFyberInit* live = instance_.Get(); live && live != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  instance_ = this;
}

void OrviaFyberInit::OnDestroy() {
  // A duplicate that Awake turned away never became the instance, so it leaves the subscriptions
  // alone and raises nothing.
  if (instance_.Get() != this) return;
  Unsubscribe();
  // A show still waiting for the wall can no longer end: it ends as not shown.
  eventShow_ = lastShow_;
  Raise(OnOfwFailedToShowEvent);
}

engine::Task<void> OrviaFyberInit::Init() {
  return Own(StartAfterLogin());
}

engine::Task<void> OrviaFyberInit::StartAfterLogin() {
  IsPrepared = false;
  while (!OrviaLoginSupport::IsLoggeds()) {
    co_await engine::Delay(kLoginPollSeconds, engine::TimeKind::Real);
  }
  const OrviaUser* user = OrviaLoginSupport::User();
  if (!user || !user->fyber) co_return;
  // Removed first: one subscription however many logins run.
  Unsubscribe();
  Subscribe();
  engine::Fyber::SetUserId(user->adsId);
  engine::Fyber::Start(user->fyber->appId);
  IsPrepared = true;
}

void OrviaFyberInit::Subscribe() {
  subscribed_ = true;
  engine::Fyber::OnShown().Add(this, [this](const engine::Fyber::PlacementId&) {
    engine::Log::Info("OfferWall Shown");
    eventShow_ = OldestWaitingShow();
    openShow_ = eventShow_;
    Raise(OnOfwShownEvent);
  });
  engine::Fyber::OnClosed().Add(this, [this](const engine::Fyber::PlacementId&) {
    engine::Log::Info("OfferWall Closed");
    // Falls back to the oldest waiting show when no shown event came before the close.
    EndShow(openShow_ != 0 ? openShow_ : OldestWaitingShow());
    Raise(OnOfwClosedEvent);
  });
  engine::Fyber::OnFailedToShow().Add(
      this, [this](const engine::Fyber::PlacementId&, const std::string&) {
        engine::Log::Error("OfferWall Failed to Show");
        // With shows 1 and 2 waiting and the wall of 1 open, a failure ends 2; the close that
        // follows ends 1.
        EndShow(OldestWaitingShow());
        Raise(OnOfwFailedToShowEvent);
      });
}

void OrviaFyberInit::Unsubscribe() {
  subscribed_ = false;
  engine::Fyber::OnShown().Remove(this);
  engine::Fyber::OnClosed().Remove(this);
  engine::Fyber::OnFailedToShow().Remove(this);
}

int OrviaFyberInit::OldestWaitingShow() const {
  for (int show : waitingShows_) {
    if (show != openShow_) return show;
  }
  return 0;
}

void OrviaFyberInit::EndShow(int show) {
  eventShow_ = show;
  // For 0, no show, nothing is erased, since numbers start at 1.
  std::erase(waitingShows_, show);
  if (openShow_ == show) openShow_ = 0;
}

void OrviaFyberInit::Show() {
  engine::Log::Info("Show OfferWall");
  // A show asked for while unsubscribed sends no event here: none is waited for.
  ++lastShow_;
  if (subscribed_) waitingShows_.push_back(lastShow_);
  const OrviaUser* user = OrviaLoginSupport::User();
  engine::Fyber::ShowOptions options;
  options.closeOnRedirect = false;
  options.customParameters[kPublisherParameter] = user ? user->gamePackageId : std::string();
  engine::Fyber::ShowOfferWall(options, std::nullopt);
}

}  // namespace Orvia::SDK::Ads::Fyber
