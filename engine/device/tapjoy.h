#pragma once
// Stand-in of the Tapjoy offer-wall SDK, with the calls and events the services library
// uses: connect with an SDK key and a table of connect flags (the connect events follow),
// the user segment, placements created by name whose content is requested and then shown,
// and the events common to all placements (request success and failure, content ready,
// shown, dismissed). Handlers are added and removed by identity (SdkEvent).
//
// Every event is delivered later, never inside the call that causes it: through the device
// dispatch, on the main loop. A connect reports success (or the scripted warning or
// failure); a content request reports success and then, when the wall has content, content
// ready; showing the content opens the wall (drawn over the game in a window) and reports
// content shown; the player's close (or CloseWall) reports content dismissed.
//
// The control side scripts the outcomes for tests and a developer: a failing connect, a
// request that fails or succeeds without content, the player closing the wall. Every call
// made to the SDK is recorded. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/sdk_event.h"

namespace engine {

enum class TapjoyUserSegment : int { Unknown = -1, NonPayer = 0, Payer = 1, VIP = 2 };

// Made by Tapjoy::CreatePlacement (held by shared pointer: events in flight keep it alive).
class TapjoyPlacement : public std::enable_shared_from_this<TapjoyPlacement> {
 public:
  explicit TapjoyPlacement(std::string name) : name_(std::move(name)) {}

  const std::string& GetName() const { return name_; }
  // Asks for the placement's content; request success or failure follows.
  void RequestContent();
  // The last request succeeded with content (also while it is shown).
  bool IsContentAvailable() const { return contentAvailable_; }
  // Content ready has been reported for the last request.
  bool IsContentReady() const { return contentReady_; }
  // Opens the wall; content shown follows. Without ready content it does nothing (logged).
  void ShowContent();

 private:
  friend struct TapjoyAccess;
  std::string name_;
  bool contentAvailable_ = false;
  bool contentReady_ = false;
};

class Tapjoy {
 public:
  using ConnectFlags = std::map<std::string, std::string>;
  using Placement = std::shared_ptr<TapjoyPlacement>;

  static void Connect(const std::string& sdkKey, const ConnectFlags& flags);
  static bool IsConnected();
  static void SetUserSegment(TapjoyUserSegment segment);
  static Placement CreatePlacement(const std::string& name);

  static SdkEvent<>& OnConnectSuccess();
  static SdkEvent<int, const std::string&>& OnConnectWarning();  // code, message
  static SdkEvent<int, const std::string&>& OnConnectFailure();  // code, message
  static SdkEvent<TapjoyPlacement&>& OnRequestSuccess();
  static SdkEvent<TapjoyPlacement&, const std::string&>& OnRequestFailure();  // error
  static SdkEvent<TapjoyPlacement&>& OnContentReady();
  static SdkEvent<TapjoyPlacement&>& OnContentShow();
  static SdkEvent<TapjoyPlacement&>& OnContentDismiss();

  // Control side.
  enum class ConnectOutcome { Success, Warning, Failure };
  enum class RequestOutcome { Content, NoContent, Failure };
  // How the next connects end; a warning still connects. The message goes with the event.
  static void SetConnectOutcome(ConnectOutcome outcome, std::string message = {});
  // How the next content requests end; the error goes with a failure.
  static void SetRequestOutcome(RequestOutcome outcome, std::string error = {});
  // The wall is open.
  static bool IsWallShown();
  // The player closes the open wall (the close button does the same); false when none is.
  static bool CloseWall();

  // What the SDK was told.
  struct ConnectCall {
    std::string sdkKey;
    ConnectFlags flags;
  };
  static const std::vector<ConnectCall>& Connects();
  static const std::vector<TapjoyUserSegment>& Segments();
  // Every call in order: "Connect", "SetUserSegment -1", "CreatePlacement offerwall",
  // "RequestContent offerwall", "ShowContent offerwall".
  static const std::vector<std::string>& Calls();
  // Back to a fresh SDK: not connected, every handler removed, outcomes back to success
  // with content, the wall closed without events, nothing recorded.
  static void Reset();
};

}  // namespace engine
