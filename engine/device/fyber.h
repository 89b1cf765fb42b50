#pragma once
// Stand-in of the Fyber offer-wall SDK, with the calls and events the services library
// uses: the user id, start with an application id, show the offer wall with show options
// (close on redirect, custom parameters) and an optional placement id, and the wall's
// shown, closed and failed-to-show events. Handlers are added and removed by identity
// (SdkEvent).
//
// Every event is delivered later, never inside the call that causes it: through the device
// dispatch, on the main loop. A show opens the wall (drawn over the game in a window) and
// reports it shown; the player's close (or CloseWall) reports it closed. A show before the
// start, or while a wall is open, fails to show.
//
// The control side scripts the outcomes for tests and a developer: a wall that fails to
// show, or one that reports closed without having reported shown. Every call made to the
// SDK is recorded. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/sdk_event.h"

namespace engine {

class Fyber {
 public:
  using PlacementId = std::optional<std::string>;
  struct ShowOptions {
    bool closeOnRedirect = false;
    std::map<std::string, std::string> customParameters;
  };

  static void SetUserId(const std::string& userId);
  static void Start(const std::string& appId);
  static void ShowOfferWall(const ShowOptions& options, const PlacementId& placementId);

  static SdkEvent<const PlacementId&>& OnShown();
  static SdkEvent<const PlacementId&>& OnClosed();
  static SdkEvent<const PlacementId&, const std::string&>& OnFailedToShow();  // error

  // Control side.
  enum class ShowOutcome { Shown, FailedToShow, ClosedWithoutShown };
  // How the next shows end; the error goes with a failure.
  static void SetShowOutcome(ShowOutcome outcome, std::string error = {});
  static bool IsStarted();
  static bool IsWallShown();
  // The player closes the open wall (the close button does the same); false when none is.
  static bool CloseWall();

  // What the SDK was told.
  static const std::optional<std::string>& UserId();
  static const std::optional<std::string>& AppId();
  static const std::vector<ShowOptions>& Shows();
  // Every call in order: "SetUserId ID", "Start APP", "ShowOfferWall".
  static const std::vector<std::string>& Calls();
  // Back to a fresh SDK: not started, every handler removed, shows succeed, the wall
  // closed without events, nothing recorded.
  static void Reset();
};

}  // namespace engine
