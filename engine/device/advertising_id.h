#pragma once
// Stand-in of the phone's advertising-id service, answering the Android calls the services
// library makes through the engine's bridge: the current activity, the advertising-id
// client's getAdvertisingIdInfo, and the information object's getId and
// isLimitAdTrackingEnabled. The identifier is kept per install: a random UUID made on first
// use and stored in the persistent data folder. The control side lets tests (and a
// developer) script the outcomes: the limit-ad-tracking flag, no information object, or a
// failure of the call. Main thread only.
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The engine player's current Android activity (an opaque handle here).
struct AndroidActivity {};

// What getAdvertisingIdInfo returns.
class AdvertisingIdInfo {
 public:
  AdvertisingIdInfo(std::string id, bool limitAdTracking)
      : id_(std::move(id)), limitAdTracking_(limitAdTracking) {}
  const std::string& getId() const { return id_; }
  bool isLimitAdTrackingEnabled() const { return limitAdTracking_; }

 private:
  std::string id_;
  bool limitAdTracking_;
};

class AdvertisingIdClient {
 public:
  static constexpr const char* kIdFile = "advertising_id";

  // The engine player's static field "currentActivity".
  static AndroidActivity currentActivity();
  // The advertising-id client's static method: the information object, or none when the
  // platform returns none. Throws std::runtime_error with the scripted failure's text.
  static std::optional<AdvertisingIdInfo> getAdvertisingIdInfo(const AndroidActivity& activity);

  // Control side.
  static void SetLimitAdTracking(bool enabled);
  // The platform answers with no information object.
  static void SetNoInfo(bool noInfo);
  // Every later call fails with `message` until ClearFailure.
  static void SetFailure(std::string message);
  static void ClearFailure();
  // Back to a plain device: an information object, tracking allowed, no failure; the call
  // count starts again. The kept identifier stays.
  static void Reset();
  // Calls of getAdvertisingIdInfo since the last Reset.
  static int CallCount();
  // The identifier of this install (made on first use).
  static std::string KeptId();
};

}  // namespace engine
