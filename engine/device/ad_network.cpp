/*
 * Keeps the scripted behaviour, the call record and the start-up state of the simulated ad network
 * in one process-wide object, filled from the settings asset on first use. The control setters
 * write that object and the getters read it back. Start-up completions and app-state changes are
 * posted to the device dispatch instead of being raised inside the call that caused them. A reset
 * replaces the whole state and also empties the app-state event, which is stored separately.
 */
#include "engine/device/ad_network.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/device/device_dispatch.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

constexpr const char* kAssetName = "ad_network";
constexpr double kMaxSeconds = 3600;

struct ControlState {
  bool loaded = false;
  AdNetworkControl::Settings settings;
  std::optional<LoadAdError> loadErrors[kAdFormatCount];
  std::optional<AdError> showErrors[kAdFormatCount];
  AdNetworkControl::PaidTiming paidTiming = AdNetworkControl::PaidTiming::AtImpression;
  std::optional<double> closesAfter;
  std::optional<bool> autoClose;
  std::function<void(const VerificationNotice&)> verification;
  std::vector<std::string> calls;
  bool initialized = false;
  bool initializing = false;
  std::vector<std::function<void(const InitializationStatus&)>> waiting;
};

// The flag is set before loading, so the asset is read on the first access and later calls return
// the same object with any scripted changes intact.
ControlState& State() {
  static ControlState state;
  if (!state.loaded) {
    state.loaded = true;
    state.settings = AdNetworkControl::LoadSettings();
  }
  return state;
}

// The enum value is the slot in each per-format array, so AdFormat must stay numbered from 0 and
// agree with kAdFormatCount: Rewarded uses slot 2.
int Index(AdFormat format) {
  return static_cast<int>(format);
}

// Forwards the window's minimise and restore as the app going to the background and back.
class AppStateForwarder : public Component {
 public:
  // Goes through SendAppState, so listeners get a real pause the same way as a scripted one.
  void OnApplicationPause(bool paused) override {
    AdNetworkControl::SendAppState(paused ? AppState::Background : AppState::Foreground);
  }
};

// Keeps one forwarder at a time. With no runtime nothing is made, and the next Initialize call
// tries again.
void EnsureAppStateForwarder() {
  static Ref<GameObject> forwarder;
  if (forwarder || !Runtime::Current()) return;
  GameObject* object = GameObject::Create("AdNetworkAppState");
  // Without this the object would be destroyed with the scene that was active when it was made.
  object->DontDestroyOnLoad();
  object->AddComponent<AppStateForwarder>();
  forwarder = object;
}

}  // namespace

// These names are also the keys under "fill" and "watchSeconds" in the asset and part of the
// recorded verify calls, so a changed name must change there too.
const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewardedInterstitial";
    case AdFormat::AppOpen:
      return "appOpen";
    case AdFormat::Native:
      return "native";
  }
  return "unknown";
}

const char* ToString(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

std::string ResponseInfo::ToString() const {
  return "{ ResponseId: " + responseId + ", Adapter: " + adapter + " }";
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
  ControlState& state = State();
  AdNetworkControl::RecordCall("initialize");
  EnsureAppStateForwarder();
  if (state.initialized) {
    DeviceDispatch::Post([done = std::move(done)] {
      if (done) done(InitializationStatus{});
    });
    return;
  }
  // Calls made during start-up join the list and share one timer: with a 0.5 s start-up, calls at
  // 0 and 0.3 s are both answered at about 0.5 s, in call order.
  state.waiting.push_back(std::move(done));
  if (state.initializing) return;
  state.initializing = true;
  DeviceDispatch::PostAfter(state.settings.initializeSeconds, DeviceTime::Real, [] {
    ControlState& s = State();
    s.initialized = true;
    s.initializing = false;
    // The list is moved out before the loop, so a callback that calls Initialize again cannot
    // change the vector being walked. The flags are already set by then, so that call is posted as
    // an ordinary repeat.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& callback : waiting) {
      // A caller may pass no completion; invoking an empty std::function would throw.
      if (callback) RunLogged([&] { callback(InitializationStatus{}); });
    }
  });
}

void MobileAds::SetRaiseAdEventsOnUnityMainThread(bool value) {
  AdNetworkControl::RecordCall(std::string("raise events on main thread ") +
                               (value ? "true" : "false"));
}

bool MobileAds::IsInitialized() {
  return State().initialized;
}

Event<AppState>& AppStateEventNotifier::AppStateChanged() {
  static Event<AppState> event;
  return event;
}

// All or nothing: an exception at any key drops the values read so far, so the result never mixes
// asset values with defaults.
AdNetworkControl::Settings AdNetworkControl::LoadSettings() {
  Settings settings;
  try {
    const auto json = Resources::LoadJson(kAssetName);
    const AssetReader asset(json, std::string(kAssetName) + ".json");
    settings.initializeSeconds = asset.Number("initializeSeconds", 0, kMaxSeconds);
    settings.loadSeconds = asset.Number("loadSeconds", 0, kMaxSeconds);
    const AssetReader fill = asset.Child("fill");
    const AssetReader watch = asset.Child("watchSeconds");
    for (int i = 0; i < kAdFormatCount; ++i) {
      const auto format = static_cast<AdFormat>(i);
      settings.fill[i] = fill.Bool(ToString(format));
      // Banner and native have no watch time to read, so their slots keep the default 0.
      if (format != AdFormat::Banner && format != AdFormat::Native) {
        settings.watchSeconds[i] = watch.Number(ToString(format), 0, kMaxSeconds);
      }
    }
    settings.paidMicros = asset.Int("paidMicros");
    // Int is given no bounds here, unlike Number, so the lower limit is tested separately.
    if (settings.paidMicros < 0) asset.Fail("paidMicros", "a number of at least 0");
    settings.currency = asset.String("currency");
    settings.reward.Type = asset.String("rewardType");
    settings.reward.Amount = asset.Number("rewardAmount", 0, 1e9);
  } catch (const std::exception& error) {
    Log::Error(std::string("Ad network stand-in: ") + error.what() + "; using the defaults");
    return Settings{};
  }
  return settings;
}

void AdNetworkControl::Reset() {
  ControlState& state = State();
  state = ControlState{};
  // The fresh state starts as not loaded; marking it stops the next State() call from reading the
  // asset again.
  state.loaded = true;
  state.settings = LoadSettings();
  // The event is not part of ControlState, so its listeners would outlive the assignment above.
  AppStateEventNotifier::AppStateChanged().Clear();
}

// Returns the live settings: writes through the reference take effect at once and skip the
// clamping done by the setters.
AdNetworkControl::Settings& AdNetworkControl::GetSettings() {
  return State().settings;
}

void AdNetworkControl::SetFill(AdFormat format, bool fill) {
  State().settings.fill[Index(format)] = fill;
}

void AdNetworkControl::SetLoadError(AdFormat format, std::optional<LoadAdError> error) {
  State().loadErrors[Index(format)] = std::move(error);
}

void AdNetworkControl::SetShowError(AdFormat format, std::optional<AdError> error) {
  State().showErrors[Index(format)] = std::move(error);
}

std::optional<LoadAdError> AdNetworkControl::LoadError(AdFormat format) {
  return State().loadErrors[Index(format)];
}

std::optional<AdError> AdNetworkControl::ShowError(AdFormat format) {
  return State().showErrors[Index(format)];
}

void AdNetworkControl::SetLoadSeconds(double seconds) {
  // A negative time counts as 0, so -2 gives a load with no delay.
  State().settings.loadSeconds = std::max(0.0, seconds);
}

void AdNetworkControl::SetWatchSeconds(AdFormat format, double seconds) {
  State().settings.watchSeconds[Index(format)] = std::max(0.0, seconds);
}

void AdNetworkControl::SetPaidTiming(PaidTiming timing) {
  State().paidTiming = timing;
}

AdNetworkControl::PaidTiming AdNetworkControl::GetPaidTiming() {
  return State().paidTiming;
}

void AdNetworkControl::SetPlayerClosesAfter(std::optional<double> seconds) {
  State().closesAfter = seconds;
}

std::optional<double> AdNetworkControl::PlayerClosesAfter() {
  return State().closesAfter;
}

void AdNetworkControl::SetAutoClose(std::optional<bool> autoClose) {
  State().autoClose = autoClose;
}

bool AdNetworkControl::AutoClose() {
  // Tests whether a choice was scripted, not its value, so a scripted false also overrides the
  // window-based default.
  if (State().autoClose) return *State().autoClose;
  const Graphics* graphics = Graphics::Current();
  return !graphics || graphics->Backend().IsHeadless();
}

void AdNetworkControl::SetVerificationListener(
    std::function<void(const VerificationNotice&)> listener) {
  State().verification = std::move(listener);
}

// The notice is recorded first, so it shows up in Calls() even when no listener is set.
void AdNetworkControl::NotifyVerification(const VerificationNotice& notice) {
  RecordCall("verify " + std::string(ToString(notice.format)) + " " + notice.options.UserId + " " +
             notice.options.CustomData);
  if (auto& listener = State().verification) RunLogged([&] { listener(notice); });
}

void AdNetworkControl::SendAppState(AppState state) {
  DeviceDispatch::Post([state] { AppStateEventNotifier::AppStateChanged().Invoke(state); });
}

const std::vector<std::string>& AdNetworkControl::Calls() {
  return State().calls;
}

// Matches from the start of each entry: "show" counts "show rewarded rewarded-1" but not "banner
// show", and an empty prefix counts every entry.
int AdNetworkControl::CountCalls(const std::string& prefix) {
  const auto& calls = State().calls;
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
    return c.compare(0, prefix.size(), prefix) == 0;
  }));
}

void AdNetworkControl::RecordCall(std::string call) {
  auto& calls = State().calls;
  // Bounds the record by dropping the oldest entry: after 4100 calls the first four are gone, and
  // CountCalls no longer sees them.
  if (calls.size() >= 4096) calls.erase(calls.begin());
  calls.push_back(std::move(call));
}

}  // namespace engine
