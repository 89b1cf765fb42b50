/*
 * Plays an offer wall whose outcome is scripted: ShowOfferWall records the request, then posts a
 * failure, posts a close, or opens the view and posts that it is shown. Listeners are called
 * through DeviceDispatch, never inside the call that caused the event. One process-wide state
 * holds the script, the listeners and the history, while the view is a separate object that is
 * opened and closed to match the state's `shown` flag.
 */
#include "engine/device/fyber.h"

#include <utility>

#include "engine/device/device_dispatch.h"
#include "engine/device/offer_wall_view.h"

namespace engine {

namespace {

struct FyberState {
  std::optional<std::string> userId;
  std::optional<std::string> appId;
  Fyber::ShowOutcome showOutcome = Fyber::ShowOutcome::Shown;
  std::string showError;
  bool shown = false;
  // Remembered from the show call so that the close event can report the same placement.
  Fyber::PlacementId shownPlacement;

  SdkEvent<const Fyber::PlacementId&> onShown;
  SdkEvent<const Fyber::PlacementId&> onClosed;
  SdkEvent<const Fyber::PlacementId&, const std::string&> onFailedToShow;

  std::vector<Fyber::ShowOptions> shows;
  std::vector<std::string> calls;
};

FyberState& State() {
  static FyberState state;
  return state;
}

// Built on first use and reused for every wall, so Reset closes it instead of replacing it.
OfferWallView& View() {
  static OfferWallView view(OfferWallView::Style{"FyberOfferWall",
                                                 "Fyber offers",
                                                 Color{0.16f, 0.08f, 0.2f, 1},
                                                 Color{0.62f, 0.22f, 0.68f, 1},
                                                 {{"Collect 3 stars in Bubble Bay", 150},
                                                  {"Sign up for Daily Words", 60},
                                                  {"Try Kingdom Run for 5 minutes", 30},
                                                  {"Watch a short video", 5}}});
  return view;
}

void PostFailed(const Fyber::PlacementId& placementId, std::string error) {
  // The placement and text are copied into the callback because the caller's references may be
  // gone when it runs. The listeners are looked up at delivery, so one added after the failure but
  // before the next Step still hears of it.
  DeviceDispatch::Post([placementId, error = std::move(error)] {
    State().onFailedToShow.Invoke(placementId, error);
  });
}

// Shared by the view's own close action and CloseWall. It returns false when no wall is shown, so
// one wall reports its closing only once.
bool CloseShown() {
  FyberState& state = State();
  if (!state.shown) return false;
  // Cleared before the view closes, so a nested call would stop at the check above instead of
  // posting a second close event.
  state.shown = false;
  View().Close();
  DeviceDispatch::Post([placementId = std::exchange(state.shownPlacement, std::nullopt)] {
    State().onClosed.Invoke(placementId);
  });
  return true;
}

}  // namespace

void Fyber::SetUserId(const std::string& userId) {
  State().calls.push_back("SetUserId " + userId);
  State().userId = userId;
}

void Fyber::Start(const std::string& appId) {
  State().calls.push_back("Start " + appId);
  State().appId = appId;
}

void Fyber::ShowOfferWall(const ShowOptions& options, const PlacementId& placementId) {
  FyberState& state = State();
  state.calls.push_back("ShowOfferWall");
  // Recorded before any check, so Shows and Calls include the requests that fail.
  state.shows.push_back(options);
  // Checked ahead of the scripted outcome: without a non-empty app id the request fails even when
  // the script says Shown.
  if (!state.appId || state.appId->empty()) {
    PostFailed(placementId, "The SDK is not started");
    return;
  }
  // The wall already open is left untouched, and the failure carries the placement of the new
  // request.
  if (state.shown) {
    PostFailed(placementId, "An offer wall is already shown");
    return;
  }
  switch (state.showOutcome) {
    case ShowOutcome::FailedToShow:
      PostFailed(placementId, state.showError.empty() ? "No offers" : state.showError);
      return;
    case ShowOutcome::ClosedWithoutShown:
      // Reports a close with no shown event before it; the view stays closed and `shown` stays
      // false, so another request can follow at once.
      DeviceDispatch::Post([placementId] { State().onClosed.Invoke(placementId); });
      return;
    case ShowOutcome::Shown:
      break;
  }
  state.shown = true;
  state.shownPlacement = placementId;
  View().Open([] { CloseShown(); });
  // Posted now, so it is delivered ahead of the close event of a wall that is closed later, even
  // when both wait for the same Step.
  DeviceDispatch::Post([placementId] { State().onShown.Invoke(placementId); });
}

SdkEvent<const Fyber::PlacementId&>& Fyber::OnShown() {
  return State().onShown;
}
SdkEvent<const Fyber::PlacementId&>& Fyber::OnClosed() {
  return State().onClosed;
}
SdkEvent<const Fyber::PlacementId&, const std::string&>& Fyber::OnFailedToShow() {
  return State().onFailedToShow;
}

// The outcome applies to every later request until it is set again or Reset. The error text is
// used only for FailedToShow, where an empty one becomes "No offers".
void Fyber::SetShowOutcome(ShowOutcome outcome, std::string error) {
  State().showOutcome = outcome;
  State().showError = std::move(error);
}

bool Fyber::IsStarted() {
  return State().appId.has_value() && !State().appId->empty();
}

bool Fyber::IsWallShown() {
  return State().shown;
}

bool Fyber::CloseWall() {
  return CloseShown();
}

const std::optional<std::string>& Fyber::UserId() {
  return State().userId;
}
const std::optional<std::string>& Fyber::AppId() {
  return State().appId;
}
const std::vector<Fyber::ShowOptions>& Fyber::Shows() {
  return State().shows;
}
const std::vector<std::string>& Fyber::Calls() {
  return State().calls;
}

void Fyber::Reset() {
  // Closes the view directly instead of through CloseShown, so no close event is posted. The new
  // state also drops the listeners, so they must be added again after a Reset.
  View().Close();
  State() = FyberState{};
}

}  // namespace engine
