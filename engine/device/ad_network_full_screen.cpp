/*
 * Carries a full-screen advertisement from the load answer to its closing. LoadFormat creates it
 * after the load time; ShowAd puts up the view, queues the opening events and sets a timer for
 * either an early Close or for Earn at the end of the watch time. Close cancels the timers and
 * calls Finish, which removes the view and posts the closed event. A ticker on the view polls the
 * advertisement for its countdown, and one shared weak pointer tells AdNetworkControl which
 * advertisement is showing.
 */
#include "engine/device/ad_network_full_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/device/device_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

// The full-screen advertisement on screen.
std::weak_ptr<FullScreenAd>& ShownFullScreenAd() {
  // Weak, so being on screen does not keep an advertisement alive. A later showing overwrites it,
  // which is why Finish and Destroy compare it with `this` before resetting it.
  static std::weak_ptr<FullScreenAd> shown;
  return shown;
}

// Shared by the four formats; a failed load constructs no advertisement and so uses no number.
int gResponses = 0;

const char* Title(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::RewardedInterstitial:
      return "Rewarded interstitial";
    case AdFormat::AppOpen:
      return "App open";
    default:
      return "Advertisement";
  }
}

std::string Keywords(const AdRequest& request) {
  std::string text = "[";
  for (std::size_t i = 0; i < request.keywords.size(); ++i) {
    if (i) text += ",";
    text += request.keywords[i];
  }
  return text + "]";
}

// Keeps the view's countdown and close button in step with its advertisement.
class FullScreenAdTicker : public Component {
 public:
  // Weak because the advertisement owns the view this ticker belongs to; a shared pointer would
  // let the two keep each other alive.
  std::weak_ptr<FullScreenAd> ad;
  Ref<Label> countdown;
  Ref<GameObject> closeButton;
  bool rewarded = false;

  void Update() override {
    auto held = ad.lock();
    if (!held) return;
    if (Label* label = countdown.Get()) {
      // Rounded up, so 4.2 seconds left reads as 5. The wording follows Closable() rather than
      // this number, so the text and the close button change in the same update.
      const int left = static_cast<int>(std::ceil(held->SecondsLeft()));
      if (held->Closable()) {
        label->SetText(rewarded ? "Reward earned" : "You may close the advertisement");
      } else {
        label->SetText((rewarded ? "Reward in " : "Close in ") + std::to_string(left) + " s");
      }
    }
    if (GameObject* button = closeButton.Get()) {
      if (button->ActiveSelf() != held->Closable()) button->SetActive(held->Closable());
    }
  }
};

}  // namespace

// The visible test advertisement: a labelled full-screen overlay with its format, a
// countdown and a close button once it may be closed.
class FullScreenAdView {
 public:
  explicit FullScreenAdView(FullScreenAd& ad) {
    // Without a runtime nothing is drawn, but the events and timers of the advertisement run all
    // the same.
    if (!Runtime::Current()) return;
    const bool rewarded =
        ad.Format() == AdFormat::Rewarded || ad.Format() == AdFormat::RewardedInterstitial;
    overlay_ = DeviceOverlay::FullScreen("TestAdvertisement", Color{0.08f, 0.09f, 0.14f, 1});
    overlay_.AddImage("Frame", Color{0.16f, 0.45f, 0.85f, 1}, {{0, 80}, {900, 900}, ui::kCenter});
    overlay_.AddLabel("Badge", "Test Ad", 110, {{0, 280}, {860, 160}, ui::kCenter});
    overlay_.AddLabel("Format", Title(ad.Format()), 64, {{0, 100}, {860, 110}, ui::kCenter});
    overlay_.AddLabel("Unit", ad.UnitId(), 34, {{0, -20}, {860, 70}, ui::kCenter},
                      Color{0.8f, 0.85f, 1, 1});
    Label* countdown = overlay_.AddLabel("Countdown", "", 52, {{0, -200}, {860, 100}, ui::kCenter});
    std::weak_ptr<FullScreenAd> weak = ad.weak_from_this();
    Button* close =
        overlay_.AddButton("CloseButton", "Close", {{-40, -40}, {260, 120}, ui::kTopRight},
                           Color{0.9f, 0.9f, 0.92f, 1}, [weak] {
                             if (auto held = weak.lock()) held->Close();
                           });
    if (auto* caption = close->GetGameObject().GetComponentInChildren<Label>()) {
      caption->SetColor(Color{0.1f, 0.1f, 0.15f, 1});
      caption->outline = false;
    }
    // Hidden until the ticker sees Closable(), which Earn turns on.
    close->GetGameObject().SetActive(false);
    auto* ticker = overlay_.Root()->AddComponent<FullScreenAdTicker>();
    ticker->ad = weak;
    ticker->countdown = countdown;
    ticker->closeButton = &close->GetGameObject();
    ticker->rewarded = rewarded;
    overlay_.Show();
  }

 private:
  DeviceOverlay overlay_;
};

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)) {
  response_.responseId = "stand-in-" + std::to_string(++gResponses);
}

FullScreenAd::~FullScreenAd() {
  for (auto ticket : pending_) DeviceDispatch::Cancel(ticket);
  for (auto ticket : timers_) DeviceDispatch::Cancel(ticket);
}

bool FullScreenAd::Rewarded() const {
  return format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
}

// Opened at 10 with a watch time of 5, this gives 3 at time 12 and 0 from 15 on. The watch time is
// read afresh here, while the timers keep the value they were queued with.
double FullScreenAd::SecondsLeft() const {
  const double watch = AdNetworkControl::GetSettings().watchSeconds[static_cast<int>(format_)];
  return std::max(0.0, openedAt_ + watch - DeviceDispatch::Now(DeviceTime::Real));
}

// The ticket list decides what Close cancels: timers_ are dropped there, pending_ events still
// arrive. Steps may use a raw `this`, since the locked pointer holds the advertisement while they
// run.
void FullScreenAd::Post(std::function<void()> step, double delay, bool timer) {
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  auto& tickets = timer ? timers_ : pending_;
  tickets.push_back(DeviceDispatch::PostAfter(delay, DeviceTime::Real, [weak, step] {
    auto held = weak.lock();
    if (!held || held->destroyed_) return;
    step();
  }));
}

void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
  AdNetworkControl::RecordCall(std::string("show ") + ToString(format_) + " " + unitId_);
  // A repeated showing posts the failed event; a destroyed advertisement stays silent.
  if (!CanShowAd()) {
    if (destroyed_) return;  // its listeners are gone with it
    Post([this] {
      OnAdFullScreenContentFailed.Invoke(AdError{1, "The ad has already been shown."});
    });
    return;
  }
  // Set before the scripted error is checked, so a failed showing uses the advertisement up as
  // well; the next attempt gets error 1.
  shown_ = true;
  if (auto error = AdNetworkControl::ShowError(format_)) {
    Post([this, error = *error] { OnAdFullScreenContentFailed.Invoke(error); });
    return;
  }
  onScreen_ = true;
  onReward_ = std::move(onReward);
  openedAt_ = DeviceDispatch::Now(DeviceTime::Real);
  ShownFullScreenAd() = weak_from_this();
  view_ = std::make_unique<FullScreenAdView>(*this);

  // Only rewarded formats can defer the payment to Earn; the others pay on opening whatever the
  // timing setting says.
  const bool paysLater =
      Rewarded() && AdNetworkControl::GetPaidTiming() == AdNetworkControl::PaidTiming::AfterReward;
  Post([this, paysLater] {
    OnAdFullScreenContentOpened.Invoke();
    // Any listener may call Destroy, so the flag is checked again before each further event.
    if (destroyed_) return;
    OnAdImpressionRecorded.Invoke();
    const auto& settings = AdNetworkControl::GetSettings();
    if (!paysLater && !destroyed_) OnAdPaid.Invoke(AdValue{settings.paidMicros, settings.currency});
  });
  const double watch = AdNetworkControl::GetSettings().watchSeconds[static_cast<int>(format_)];
  // With a watch time of 5, a player who closes after 2 triggers Close at 2, and neither the
  // reward nor a deferred payment follows. A value of 5 or more is ignored here, and the
  // advertisement runs its full time.
  if (auto closesAfter = AdNetworkControl::PlayerClosesAfter();
      closesAfter && *closesAfter < watch) {
    Post([this] { Close(); }, *closesAfter, true);
    return;
  }
  // Earn is queued ahead of Finish because both have the same delay and the reward should come
  // before the closing. Without auto-close the advertisement stays up until Close or Destroy.
  Post([this] { Earn(); }, watch, true);
  if (AdNetworkControl::AutoClose()) Post([this] { Finish(); }, watch, true);
}

void FullScreenAd::Earn() {
  // Set before the reward callback, so a Close made from inside it is not recorded as early.
  closable_ = true;
  if (!Rewarded() || rewardEarned_) return;
  rewardEarned_ = true;
  const auto& settings = AdNetworkControl::GetSettings();
  // A copy, so the callback and the verification notice carry the same reward even if the callback
  // changes the settings.
  const Reward reward = settings.reward;
  if (onReward_) {
    // Destroy empties onReward_, so a local copy keeps the callback alive if it destroys its own
    // advertisement.
    auto callback = onReward_;
    RunLogged([&] { callback(reward); });
  }
  // Sent even when the callback has destroyed the advertisement, unlike the payment below.
  if (verification_) {
    AdNetworkControl::NotifyVerification(
        VerificationNotice{format_, unitId_, *verification_, reward});
  }
  if (!destroyed_ &&
      AdNetworkControl::GetPaidTiming() == AdNetworkControl::PaidTiming::AfterReward) {
    OnAdPaid.Invoke(AdValue{settings.paidMicros, settings.currency});
  }
}

void FullScreenAd::Close() {
  if (!onScreen_) return;
  AdNetworkControl::RecordCall(std::string("close ") + ToString(format_) + " " + unitId_ +
                               (closable_ ? "" : " early"));
  // The timed steps of the showing end with it; the events already due still arrive.
  for (auto ticket : timers_) DeviceDispatch::Cancel(ticket);
  timers_.clear();
  Finish();
}

// Runs from Close or directly from the auto-close timer, which records no close call. The
// onScreen_ check limits a showing to one closed event.
void FullScreenAd::Finish() {
  if (!onScreen_) return;
  onScreen_ = false;
  view_.reset();
  if (ShownFullScreenAd().lock().get() == this) ShownFullScreenAd().reset();
  Post([this] { OnAdFullScreenContentClosed.Invoke(); });
}

// Ends a showing without a closed event; clearing onScreen_ turns a later Close into a no-op.
void FullScreenAd::Destroy() {
  if (destroyed_) return;
  AdNetworkControl::RecordCall(std::string("destroy ") + ToString(format_) + " " + unitId_);
  destroyed_ = true;
  onScreen_ = false;
  for (auto ticket : pending_) DeviceDispatch::Cancel(ticket);
  for (auto ticket : timers_) DeviceDispatch::Cancel(ticket);
  pending_.clear();
  timers_.clear();
  view_.reset();
  if (ShownFullScreenAd().lock().get() == this) ShownFullScreenAd().reset();
  OnAdPaid.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdClicked.Clear();
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
  OnAdFullScreenContentFailed.Clear();
  // Frees whatever the callback captured, which may include a shared pointer to this
  // advertisement.
  onReward_ = {};
}

// Defined here while the header only declares it, so the Load functions that instantiate it belong
// in this file. `done` may be empty, and otherwise gets either an advertisement or an error.
template <class Ad>
void FullScreenAd::LoadFormat(
    AdFormat format, const std::string& unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> done) {
  AdNetworkControl::RecordCall(std::string("load ") + ToString(format) + " " + unitId + " " +
                               Keywords(request));
  auto answer = [done = std::move(done)](std::shared_ptr<Ad> ad, std::optional<LoadAdError> error) {
    if (done) done(std::move(ad), std::move(error));
  };
  if (unitId.empty()) {
    DeviceDispatch::Post([answer] {
      answer(nullptr, LoadAdError{1, "Invalid request: the ad unit id is empty."});
    });
    return;
  }
  DeviceDispatch::PostAfter(
      AdNetworkControl::GetSettings().loadSeconds, DeviceTime::Real, [answer, format, unitId] {
        if (auto error = AdNetworkControl::LoadError(format)) {
          answer(nullptr, *error);
        } else if (!AdNetworkControl::GetSettings().fill[static_cast<int>(format)]) {
          answer(nullptr, LoadAdError{3, "No fill."});
        } else {
          // No other owner exists at this point: if `done` does not keep the pointer, the
          // advertisement is gone when the answer returns.
          answer(std::make_shared<Ad>(unitId), std::nullopt);
        }
      });
}

void InterstitialAd::Load(
    const std::string& unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)> done) {
  LoadFormat<InterstitialAd>(AdFormat::Interstitial, unitId, request, std::move(done));
}

void RewardedAd::Load(
    const std::string& unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)> done) {
  LoadFormat<RewardedAd>(AdFormat::Rewarded, unitId, request, std::move(done));
}

void RewardedInterstitialAd::Load(
    const std::string& unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)> done) {
  LoadFormat<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, unitId, request,
                                     std::move(done));
}

void AppOpenAd::Load(
    const std::string& unitId, const AdRequest& request,
    std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)> done) {
  LoadFormat<AppOpenAd>(AdFormat::AppOpen, unitId, request, std::move(done));
}

std::optional<AdNetworkControl::ShownAd> AdNetworkControl::Shown() {
  auto ad = ShownFullScreenAd().lock();
  if (!ad || !ad->OnScreen()) return std::nullopt;
  return ShownAd{ad->Format(), ad->UnitId(), ad->Closable()};
}

// Takes the same path as the close button but does not wait for it to appear, so it can close
// early and forfeit the reward. Returns false when nothing is on screen.
bool AdNetworkControl::CloseShown() {
  auto ad = ShownFullScreenAd().lock();
  if (!ad || !ad->OnScreen()) return false;
  ad->Close();
  return true;
}

}  // namespace engine
