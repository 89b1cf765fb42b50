#pragma once
// Stand-in of the phone's ad network SDK: the calls the services library makes and the
// events it answers with, plus a control side that scripts what the network does.
//
// SDK side (this file): initialisation with a completion, ad requests with optional
// targeting keywords, load and show errors, paid values, rewards, server-side verification
// options and the app-state (foreground/background) notifications. The formats are in
// ad_network_full_screen.h (interstitial, rewarded, rewarded interstitial, app-open),
// ad_network_banner.h and ad_network_native.h. Every completion and event arrives through
// the device dispatch, on the main loop at its point of the frame (device_dispatch.h), never
// inside the call that caused it.
//
// What the network does by default (its fill per format, load and initialisation times, how
// long a player watches each format, the paid value) is the setting "ad_network" in assets/.
// A shown full-screen advertisement is a labelled test advertisement drawn over the game
// (device_overlay.h) with its format, a countdown and, once it may be closed, a close button;
// without a window it closes by itself once its watch time has passed. A loaded banner is a
// strip at its position. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
inline constexpr int kAdFormatCount = 6;
// "banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen", "native".
const char* ToString(AdFormat format);

// One request; interstitial, rewarded-interstitial and banner requests carry a keyword.
struct AdRequest {
  std::vector<std::string> keywords;

  AdRequest& AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
  }
};

// Which network answered a request, as the SDK reports it for the logs.
struct ResponseInfo {
  std::string responseId;
  std::string adapter = "StandInAdapter";
  std::string ToString() const;
};

// Why an advertisement did not load or could not be shown.
struct AdError {
  int code = 0;
  std::string message;
  std::string domain = "com.standin.ads";
  std::string GetMessage() const { return message; }
  // "Code: 3, Message: No fill., Domain: com.standin.ads".
  std::string ToString() const;
};
using LoadAdError = AdError;

// What an advertisement earned, in millionths of the currency unit.
struct AdValue {
  long long Value = 0;
  std::string CurrencyCode;
};

// The reward a rewarded format grants once it has been watched.
struct Reward {
  std::string Type;
  double Amount = 0;
};

// Sent to the publisher's server by the network when a rewarded format earns its reward.
struct ServerSideVerificationOptions {
  std::string UserId;
  std::string CustomData;
};

enum class AppState { Foreground, Background };
// "Foreground" or "Background".
const char* ToString(AppState state);

struct InitializationStatus {
  bool ready = true;
};

class MobileAds {
 public:
  // Starts the network; `done` runs once it is ready. A second call only runs `done` again.
  static void Initialize(std::function<void(const InitializationStatus&)> done);
  // The stand-in always raises its events on the main loop; the setting is recorded.
  static void SetRaiseAdEventsOnUnityMainThread(bool value);
  static bool IsInitialized();
};

// The app's foreground and background notifications. A window that is minimised or
// restored raises them, and so does the control side.
class AppStateEventNotifier {
 public:
  static Event<AppState>& AppStateChanged();
};

// A notice of a reward earned with server-side verification, as the publisher's server would
// receive it from the network.
struct VerificationNotice {
  AdFormat format = AdFormat::Rewarded;
  std::string unitId;
  ServerSideVerificationOptions options;
  Reward reward;
};

// The control side: what tests (and a developer) script.
class AdNetworkControl {
 public:
  // When the paid event comes for a rewarded format: with the impression, or after the
  // reward (the other formats always pay with the impression).
  enum class PaidTiming { AtImpression, AfterReward };

  struct Settings {
    double initializeSeconds = 0.5;
    double loadSeconds = 0.5;
    bool fill[kAdFormatCount] = {true, true, true, true, true, true};
    // How long each full-screen format plays before it may be closed (and, for the rewarded
    // ones, before the reward).
    double watchSeconds[kAdFormatCount] = {0, 5, 15, 15, 4, 0};
    long long paidMicros = 12500;
    std::string currency = "USD";
    Reward reward{"coins", 1};
  };

  // The setting "ad_network"; a missing or bad asset logs an error and gives the defaults.
  static Settings LoadSettings();
  // Back to the asset's behaviour, with nothing recorded.
  static void Reset();
  static Settings& GetSettings();

  static void SetFill(AdFormat format, bool fill);
  // Every load of `format` fails with `error` until cleared (nullopt).
  static void SetLoadError(AdFormat format, std::optional<LoadAdError> error);
  // Every show of `format` fails to open with `error` until cleared.
  static void SetShowError(AdFormat format, std::optional<AdError> error);
  static std::optional<LoadAdError> LoadError(AdFormat format);
  static std::optional<AdError> ShowError(AdFormat format);
  static void SetLoadSeconds(double seconds);
  static void SetWatchSeconds(AdFormat format, double seconds);
  static void SetPaidTiming(PaidTiming timing);
  static PaidTiming GetPaidTiming();
  // The player closes every full-screen advertisement after this many seconds, before its
  // watch time is over (so a rewarded format earns nothing); nullopt: the player watches.
  static void SetPlayerClosesAfter(std::optional<double> seconds);
  static std::optional<double> PlayerClosesAfter();
  // Whether a full-screen advertisement closes by itself once its watch time has passed (a
  // player pressing close at once); the default: yes without a window, no in a window.
  static void SetAutoClose(std::optional<bool> autoClose);
  static bool AutoClose();

  // Receives every reward earned with server-side verification options set.
  static void SetVerificationListener(std::function<void(const VerificationNotice&)> listener);
  static void NotifyVerification(const VerificationNotice& notice);

  // Raises the app-state notification (at the next dispatch).
  static void SendAppState(AppState state);

  // The full-screen advertisement on screen, if any.
  struct ShownAd {
    AdFormat format;
    std::string unitId;
    bool closable;
  };
  static std::optional<ShownAd> Shown();
  // The player presses close (also before the advertisement may be closed: an early close).
  // False when none is shown.
  static bool CloseShown();

  // Calls made to the network since the last Reset, e.g. "load interstitial inter-1
  // [keyword]", "show rewarded rewarded-1", "banner show".
  static const std::vector<std::string>& Calls();
  static int CountCalls(const std::string& prefix);
  static void RecordCall(std::string call);
};

}  // namespace engine
