#include "services/ads/orvia_ads_base.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/platform_info.h"
#include "services/account/json_reads.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_result_request.h"
#include "services/net/orvia_http_support.h"
#include "services/net/server_answer.h"

namespace Orvia::SDK::Ads {

// One rewarded flow's result. `polling` is set once the provider reported the advertisement
// watched: from then on the polling runs, not the provider, complete it. `runs` counts the
// polling runs still in progress: a credited run completes the flow at once, a failed one
// only when it is the last run in progress and the advertisement has left the screen, so an
// early failing run cannot mask a credited one. `lastSignOfLife` is the real time of the
// show or of the advertisement's last event.
struct OrviaAdsBase::RewardFlowState {
  engine::Completion<OrviaResutlAds> done;
  AdKind kind = AdKind::Rewarded;
  RewardAdsPosition position = RewardAdsPosition::Normal;
  bool polling = false;
  int runs = 0;
  double lastSignOfLife = 0;
  static OrviaResutlAds Failed() { return OrviaResutlAds::CreateResultFail(); }
};

struct OrviaAdsBase::InterstitialFlowState {
  engine::Completion<bool> done;
  static constexpr int runs = 0;
  double lastSignOfLife = 0;
  static bool Failed() { return false; }
};

namespace {

using Json = nlohmann::ordered_json;

std::string AnnouncementBody(OrviaAdsBase::AdKind kind, RewardAdsPosition position,
                             const std::string& rewardAdCDType) {
  Json body = Json::object();
  if (kind == OrviaAdsBase::AdKind::RewardedInterstitial) {
    body["typeAds"] = static_cast<int>(RewardAdsPosition::Intersitial);
  } else {
    body["typeAds"] = static_cast<int>(position);
    body["typeAdsCountdown"] = rewardAdCDType + "_" + engine::PlatformInfo::ApplicationIdentifier();
  }
  return body.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Hands a credited answer's "data"."adsCountdown" to the signed-in player's cooldowns. A
// table that is missing or cannot be read is logged; the reward stays credited.
void CopyCooldowns(const Json& answer) {
  const Json* data = FindMember(answer, "data");
  if (!data || !data->is_object()) {
    engine::Log::Error("Data field is missing in response.");
    return;
  }
  const Json* adsCountdown = FindMember(*data, "adsCountdown");
  if (!adsCountdown || !adsCountdown->is_object()) {
    engine::Log::Error("adsCountdown data is missing.");
    return;
  }
  OrviaUser* user = OrviaLoginSupport::User();
  if (!user) return;
  try {
    user->adCooldownHelper.AssignData(*adsCountdown);
  } catch (const std::exception& error) {
    engine::Log::Error("adsCountdown data is missing.");
    engine::Log::Warning(std::string("adsCountdown cannot be read: ") + error.what());
  }
}

// The money refresh after a credited reward; its result is not read.
engine::Task<void> RefreshMoney() {
  OrviaUser* user = OrviaLoginSupport::User();
  if (!user) co_return;
  try {
    co_await user->Own(user->GetMoneyAsync());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Money refresh after the reward failed: ") + error.what());
  }
}

double Now() {
  return engine::Time::RealtimeSinceStartup();
}

// Ends a flow whose advertisement gave no sign of life for the show bound. While a polling
// run is in progress the run decides; the bound is looked at again after it.
template <class Flow>
engine::Task<void> WatchShow(std::weak_ptr<Flow> weak, const char* what) {
  for (;;) {
    auto flow = weak.lock();
    if (!flow || flow->done.IsDone()) co_return;
    const double bound = OrviaAdsBase::ShowTimeoutSeconds();
    const double wait = flow->runs > 0 ? bound : flow->lastSignOfLife + bound - Now();
    if (wait <= 0) {
      engine::Log::Error(std::string("The ") + what + " never ended; its flow ends as failed");
      flow->done.TrySetResult(Flow::Failed());
      co_return;
    }
    flow.reset();  // the wait does not keep the flow alive
    co_await engine::Delay(wait, engine::TimeKind::Real);
  }
}

engine::Task<void> RefreshUser() {
  try {
    co_await OrviaLoginSupport::LoadUser();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("User refresh on focus failed: ") + error.what());
  }
}

template <class T>
void Prune(std::vector<std::weak_ptr<T>>& flows) {
  std::erase_if(flows, [](const std::weak_ptr<T>& flow) {
    auto held = flow.lock();
    return !held || held->done.IsDone();
  });
}

}  // namespace

void OrviaAdsBase::Fire(const Action& action) {
  if (!action) return;
  Action copy = action;
  copy();
}

engine::Task<bool> OrviaAdsBase::ShowInterstitialAdAsync(std::string placement) {
  return ShowInterstitialAdAync(std::move(placement));
}

engine::Task<OrviaResutlAds> OrviaAdsBase::ShowVideoRewardAsync(RewardAdsPosition position,
                                                                std::string rewardAdCDType,
                                                                std::string placement) {
  return ShowRewardAdsAsync(position, std::move(rewardAdCDType), std::move(placement));
}

engine::Task<OrviaResutlAds> OrviaAdsBase::ShowRewardIntersitialAsync() {
  return RewardFlowAsync(engine::Ref<OrviaAdsBase>(this), AdKind::RewardedInterstitial,
                         RewardAdsPosition::Intersitial, "", "");
}

engine::Task<bool> OrviaAdsBase::ShowInterstitialAdAync(std::string placement) {
  return InterstitialFlowAsync(engine::Ref<OrviaAdsBase>(this), std::move(placement));
}

engine::Task<OrviaResutlAds> OrviaAdsBase::ShowRewardAdsAsync(RewardAdsPosition position,
                                                              std::string rewardAdCDType,
                                                              std::string placement) {
  return RewardFlowAsync(engine::Ref<OrviaAdsBase>(this), AdKind::Rewarded, position,
                         std::move(rewardAdCDType), std::move(placement));
}

engine::Task<bool> OrviaAdsBase::InterstitialFlowAsync(engine::Ref<OrviaAdsBase> self,
                                                       std::string placement) {
  OrviaAdsBase* ads = self.Get();
  if (!ads) {
    engine::Log::Error("The ad provider is gone; the interstitial is not shown");
    co_return false;
  }
  if (ads->RefusesRequest(AdKind::Interstitial)) co_return false;
  auto flow = std::make_shared<InterstitialFlowState>();
  flow->lastSignOfLife = Now();
  ads->Supersede(AdKind::Interstitial);
  ads->Track(flow);
  ads->InterstitialOnAdSuccess = [flow] {
    if (!flow->done.TrySetResult(true)) {
      engine::Log::Error("Interstitial success signal ignored: the flow already has its result");
    }
  };
  ads->InterstitialOnAdFailed = [flow] {
    if (!flow->done.TrySetResult(false)) {
      engine::Log::Error("Interstitial failure signal ignored: the flow already has its result");
    }
  };
  ads->ShowInterstitialAd(std::move(placement));
  if (!flow->done.IsDone()) WatchShow(std::weak_ptr(flow), "interstitial").Forget();
  co_return co_await flow->done.GetTask();
}

engine::Task<OrviaResutlAds> OrviaAdsBase::RewardFlowAsync(engine::Ref<OrviaAdsBase> self,
                                                           AdKind kind, RewardAdsPosition position,
                                                           std::string rewardAdCDType,
                                                           std::string placement) {
  // Refused before the announcement, so the server's pending advertisement stays the one on
  // screen.
  if (OrviaAdsBase* ads = self.Get(); ads && ads->RefusesRequest(kind)) {
    co_return OrviaResutlAds::CreateResultFail();
  }
  const std::string body = AnnouncementBody(kind, position, rewardAdCDType);
  const WebRequest announced =
      co_await OrviaHttpSupport::SendRequest(OrviaRoutes::kTypeAds, body, kRequestTimeout);
  if (announced.result != engine::HttpResult::Success) co_return OrviaResutlAds::CreateResultFail();
  OrviaAdsBase* ads = self.Get();
  if (!ads) {
    engine::Log::Error("The ad provider is gone; the rewarded advertisement is not shown");
    co_return OrviaResutlAds::CreateResultFail();
  }
  if (ads->RefusesRequest(kind)) co_return OrviaResutlAds::CreateResultFail();
  auto flow = std::make_shared<RewardFlowState>();
  flow->kind = kind;
  flow->position = position;
  flow->lastSignOfLife = Now();
  ads->Supersede(kind);
  ads->Track(flow);
  Action onSuccess = [self, flow] {
    if (flow->done.IsDone()) {
      engine::Log::Error("Rewarded success signal ignored: the flow already has its result");
      return;
    }
    // Every signal starts a run; the run that finishes second has its result refused.
    flow->lastSignOfLife = Now();
    StartPolling(self, flow);
  };
  Action onFailed = [flow] {
    // Once the advertisement was reported watched, the server's answer decides.
    if (flow->runs > 0) return;
    if (!flow->done.TrySetResult(OrviaResutlAds::CreateResultFail())) {
      engine::Log::Error("Rewarded failure signal ignored: the flow already has its result");
    }
  };
  if (kind == AdKind::RewardedInterstitial) {
    ads->RewardedIntersitialOnAdSuccess = std::move(onSuccess);
    ads->RewardedIntersitialOnAdFailed = std::move(onFailed);
    ads->ShowRewardIntersitialAds();
  } else {
    ads->RewardedOnAdSuccess = std::move(onSuccess);
    ads->RewardedOnAdFailed = std::move(onFailed);
    ads->ShowRewardAds(std::move(placement));
  }
  if (!flow->done.IsDone()) WatchShow(std::weak_ptr(flow), "rewarded advertisement").Forget();
  co_return co_await flow->done.GetTask();
}

void OrviaAdsBase::StartPolling(engine::Ref<OrviaAdsBase> self,
                                const std::shared_ptr<RewardFlowState>& flow) {
  flow->polling = true;
  flow->runs += 1;
  PollReward(std::move(self), flow).Forget();
}

// Up to five GETs after the listed waits, until the server reports the reward credited.
// Nobody awaits a run; it completes the flow's result itself.
engine::Task<void> OrviaAdsBase::PollReward(engine::Ref<OrviaAdsBase> self,
                                            std::shared_ptr<RewardFlowState> flow) {
  const bool isInterstitial = flow->kind == AdKind::RewardedInterstitial;
  OrviaResutlAds result = OrviaResutlAds::CreateResultFail();
  try {
    for (double wait : kRewardPollWaits) {
      co_await engine::Delay(wait, engine::TimeKind::Real);
      const WebRequest web =
          co_await OrviaHttpSupport::SendRequest(OrviaRoutes::kReward, "", kRequestTimeout);
      if (web.result == engine::HttpResult::Success) {
        const Json answer = ParseServerAnswer(web.text);
        if (!answer.is_object()) throw AnswerError("the reward answer is not a JSON object");
        if (OrviaResultRequest::Parse(answer).isSuccess) {
          result.isSuccess = true;
          if (!isInterstitial) CopyCooldowns(answer);
          break;
        }
      }
      engine::Log::Info("không có phần thưởng, đang thử lại");
    }
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Reward polling failed: ") + error.what());
    result = OrviaResutlAds::CreateResultFail();
  }
  if (result.isSuccess && (isInterstitial || flow->position == RewardAdsPosition::Shop)) {
    co_await RefreshMoney();
  }
  flow->runs -= 1;
  if (!result.isSuccess) {
    // A failed run leaves the decision to a run still polling, or to the advertisement's next
    // signal while it is still on screen.
    if (flow->runs > 0) co_return;
    const OrviaAdsBase* ads = self.Get();
    if (ads && ads->IsAdOnScreen(flow->kind)) {
      engine::Log::Info("No reward yet; the advertisement is still on screen");
      co_return;
    }
  }
  if (!flow->done.TrySetResult(result)) {
    engine::Log::Error("Reward polling: the ad flow already has its result; this one is dropped");
  }
}

std::shared_ptr<OrviaAdsBase::RewardFlowState> OrviaAdsBase::OpenRewardFlow(AdKind kind) const {
  for (auto it = rewardFlows_.rbegin(); it != rewardFlows_.rend(); ++it) {
    auto flow = it->lock();
    if (flow && flow->kind == kind && !flow->done.IsDone()) return flow;
  }
  return nullptr;
}

void OrviaAdsBase::NoteSignOfLife(AdKind kind) {
  if (kind == AdKind::Interstitial) {
    for (const auto& weak : interstitialFlows_) {
      if (auto flow = weak.lock()) flow->lastSignOfLife = Now();
    }
  } else if (auto flow = OpenRewardFlow(kind)) {
    flow->lastSignOfLife = Now();
  }
}

void OrviaAdsBase::NoteRewardedAdClosed(AdKind kind) {
  auto flow = OpenRewardFlow(kind);
  if (!flow || !flow->polling || flow->runs > 0) return;
  StartPolling(engine::Ref<OrviaAdsBase>(this), flow);
}

bool OrviaAdsBase::RefusesRequest(AdKind kind) const {
  if (!IsAdOnScreen(kind)) return false;
  engine::Log::Error(
      kind == AdKind::Interstitial
          ? "An interstitial is already on screen; this request is refused"
          : "A rewarded advertisement is already on screen; this request is refused");
  return true;
}

void OrviaAdsBase::Supersede(AdKind kind) {
  if (kind == AdKind::Interstitial) {
    for (const auto& weak : interstitialFlows_) {
      auto flow = weak.lock();
      if (flow && flow->done.TrySetResult(false)) {
        engine::Log::Error("A newer interstitial replaces one that never ended; it ends as failed");
      }
    }
    return;
  }
  for (const auto& weak : rewardFlows_) {
    auto flow = weak.lock();
    if (!flow || flow->kind != kind || flow->polling) continue;
    if (flow->done.TrySetResult(OrviaResutlAds::CreateResultFail())) {
      engine::Log::Error(
          "A newer rewarded advertisement replaces one that never ended; it ends as failed");
    }
  }
}

namespace {

// The show's bound as the current runtime keeps it: the setting, read on first use, and a
// test's shorter one.
struct ShowTimeout {
  std::optional<double> setting;
  double forTests = 0;
};

ShowTimeout& KeptShowTimeout() {
  return engine::Runtime::Owned<ShowTimeout>();
}

}  // namespace

double OrviaAdsBase::ShowTimeoutSeconds() {
  ShowTimeout& kept = KeptShowTimeout();
  if (kept.forTests > 0) return kept.forTests;
  if (!kept.setting) {
    try {
      const auto json = engine::Resources::LoadJson(kSettingsAsset);
      const engine::AssetReader asset(json, std::string(kSettingsAsset) + ".json");
      kept.setting = asset.Number("showTimeoutSeconds", 1, 86400);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("Ad provider settings: ") + error.what());
      kept.setting = kDefaultShowTimeoutSeconds;
    }
  }
  return *kept.setting;
}

void OrviaAdsBase::SetShowTimeoutForTests(double seconds) {
  KeptShowTimeout().forTests = seconds;
}

void OrviaAdsBase::Track(const std::shared_ptr<RewardFlowState>& flow) {
  Prune(rewardFlows_);
  rewardFlows_.push_back(flow);
}

void OrviaAdsBase::Track(const std::shared_ptr<InterstitialFlowState>& flow) {
  Prune(interstitialFlows_);
  interstitialFlows_.push_back(flow);
}

void OrviaAdsBase::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  const double now = engine::Time::GetTime();
  if (now - lastLoadTime <= kFocusRefreshSeconds) return;
  lastLoadTime = now;
  RefreshUser().Forget();
}

void OrviaAdsBase::OnDestroy() {
  // The actions die with the provider: a flow still waiting for its signal would never end.
  for (const auto& weak : rewardFlows_) {
    auto flow = weak.lock();
    if (flow && flow->runs == 0 && flow->done.TrySetResult(OrviaResutlAds::CreateResultFail())) {
      engine::Log::Error("The ad provider was destroyed before its advertisement ended");
    }
  }
  for (const auto& weak : interstitialFlows_) {
    auto flow = weak.lock();
    if (flow && flow->done.TrySetResult(false)) {
      engine::Log::Error("The ad provider was destroyed before its interstitial ended");
    }
  }
  rewardFlows_.clear();
  interstitialFlows_.clear();
}

}  // namespace Orvia::SDK::Ads
