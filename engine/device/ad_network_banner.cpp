/*
 * Plays the part of a banner advertisement: load requests become delayed events, and the visible
 * state becomes an overlay strip. LoadAd, Show and Hide change flags and leave the drawing to
 * UpdateView, which also starts the single payment of each loaded advertisement. Events reach
 * listeners through Post, whose steps are dropped once the view is destroyed or freed. Post relies
 * on weak_from_this, so a view has to be owned by a shared pointer before LoadAd is called.
 */
#include "engine/device/ad_network_banner.h"

#include <utility>

#include "engine/core/runtime.h"
#include "engine/ui/label.h"

namespace engine {

namespace {

int gBanners = 0;

// Canvas units of the reference screen per density-independent pixel (a 1080-pixel-wide
// phone of 411 dp).
constexpr float kUnitsPerDp = 1080.0f / 411.0f;

Vec2 Anchor(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return ui::kTop;
    case AdPosition::Bottom:
      return ui::kBottom;
    case AdPosition::TopLeft:
      return ui::kTopLeft;
    case AdPosition::TopRight:
      return ui::kTopRight;
    case AdPosition::BottomLeft:
      return ui::kBottomLeft;
    case AdPosition::BottomRight:
      return ui::kBottomRight;
    case AdPosition::Center:
      return ui::kCenter;
  }
  // Reached only by a value outside the enumerators; ToString falls back to the bottom too, so the
  // strip and the recorded text agree.
  return ui::kBottom;
}

}  // namespace

const char* ToString(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  return "Bottom";
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {
  response_.responseId = "stand-in-banner-" + std::to_string(++gBanners);
  AdNetworkControl::RecordCall("banner create " + unitId_ + " " + ToString(position_));
}

BannerView::~BannerView() {
  for (auto ticket : pending_) DeviceDispatch::Cancel(ticket);
}

// Steps capture a raw `this`, which stays valid because the locked pointer holds the view while a
// step runs, even if a listener drops the last other reference.
void BannerView::Post(std::function<void()> step, double delay) {
  std::weak_ptr<BannerView> weak = weak_from_this();
  pending_.push_back(DeviceDispatch::PostAfter(delay, DeviceTime::Real, [weak, step] {
    auto held = weak.lock();
    if (!held || held->destroyed_) return;
    step();
  }));
}

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  std::string keywords;
  for (const auto& k : request.keywords) keywords += (keywords.empty() ? "" : ",") + k;
  AdNetworkControl::RecordCall("banner load " + unitId_ + " [" + keywords + "]");
  if (unitId_.empty()) {
    Post([this] {
      // A failed load also takes down the previous advertisement, and does so before the event, so
      // a listener already finds Visible() false.
      loaded_ = false;
      UpdateView();
      OnBannerAdLoadFailed.Invoke(LoadAdError{1, "Invalid request: the ad unit id is empty."});
    });
    return;
  }
  Post(
      [this] {
        // Errors and fill are read when the load time is over, so settings changed during the wait
        // decide the result; a scripted error wins over missing fill.
        if (auto error = AdNetworkControl::LoadError(AdFormat::Banner)) {
          loaded_ = false;
          UpdateView();
          OnBannerAdLoadFailed.Invoke(*error);
          return;
        }
        if (!AdNetworkControl::GetSettings().fill[static_cast<int>(AdFormat::Banner)]) {
          loaded_ = false;
          UpdateView();
          OnBannerAdLoadFailed.Invoke(LoadAdError{3, "No fill."});
          return;
        }
        loaded_ = true;
        // Re-arms the payment, and has to come before UpdateView, which queues it at once if the
        // banner is visible.
        paid_ = false;
        UpdateView();
        OnBannerAdLoaded.Invoke();
      },
      AdNetworkControl::GetSettings().loadSeconds);
}

void BannerView::Show() {
  if (destroyed_) return;
  AdNetworkControl::RecordCall("banner show " + unitId_);
  hidden_ = false;
  UpdateView();
}

void BannerView::Hide() {
  if (destroyed_) return;
  AdNetworkControl::RecordCall("banner hide " + unitId_);
  // loaded_ and paid_ stay as they are, so a later Show brings back the same advertisement without
  // paying again.
  hidden_ = true;
  UpdateView();
}

void BannerView::Destroy() {
  if (destroyed_) return;
  AdNetworkControl::RecordCall("banner destroy " + unitId_);
  destroyed_ = true;
  for (auto ticket : pending_) DeviceDispatch::Cancel(ticket);
  pending_.clear();
  strip_.Reset();
  OnBannerAdLoaded.Clear();
  OnBannerAdLoadFailed.Clear();
  OnAdPaid.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdClicked.Clear();
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
}

void BannerView::UpdateView() {
  if (!Visible()) {
    strip_.Hide();
    return;
  }
  if (!strip_.Exists() && Runtime::Current()) {
    // The standard 320 x 50 banner becomes about 841 x 131 canvas units, with a label size of 52.
    const Vec2 size{size_.width * kUnitsPerDp, size_.height * kUnitsPerDp};
    strip_ =
        DeviceOverlay::Strip("TestBanner", Anchor(position_), size, Color{0.95f, 0.95f, 0.97f, 1});
    strip_.AddLabel("Label", "Test Ad · Banner", static_cast<int>(size.y * 0.4f),
                    {{0, 0}, size, ui::kCenter}, Color{0.1f, 0.1f, 0.2f, 1});
  }
  strip_.Show();
  if (!paid_) {
    // Set when the step is queued, not when it runs, so hiding and showing again in between cannot
    // queue a second payment.
    paid_ = true;
    Post([this] {
      OnAdImpressionRecorded.Invoke();
      // The impression listener may have called Destroy.
      if (destroyed_) return;
      const auto& settings = AdNetworkControl::GetSettings();
      OnAdPaid.Invoke(AdValue{settings.paidMicros, settings.currency});
    });
  }
}

}  // namespace engine
