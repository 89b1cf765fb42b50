/*
 * Plays the SDK's part with one shared TapjoyState: calls are recorded at once and their outcomes
 * posted through DeviceDispatch, so handlers run later and not inside the call. A placement has to
 * go through RequestContent and reach the ready state before ShowContent opens the single
 * OfferWallView. Closing that wall, by its button or by CloseWall, goes through CloseShown, which
 * uses up the content and posts the dismissal. Posted callbacks look State() up again when they
 * run, so they see the handlers registered by then.
 */
#include "engine/device/tapjoy.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/device/device_dispatch.h"
#include "engine/device/offer_wall_view.h"

namespace engine {

// The SDK's side of a placement.
struct TapjoyAccess {
  // The flags move in step: true and false once a request is answered with content, true and true
  // once it is fetched, both false after the wall closes.
  static void SetContent(TapjoyPlacement& placement, bool available, bool ready) {
    placement.contentAvailable_ = available;
    placement.contentReady_ = ready;
  }
};

namespace {

// Codes the SDK reports with its connect events.
constexpr int kConnectWarningCode = 1;
constexpr int kConnectFailureCode = 2;

struct TapjoyState {
  bool connected = false;
  Tapjoy::ConnectOutcome connectOutcome = Tapjoy::ConnectOutcome::Success;
  std::string connectMessage;
  Tapjoy::RequestOutcome requestOutcome = Tapjoy::RequestOutcome::Content;
  std::string requestError;
  // Holds shared ownership, so the placement outlives its open wall even if the caller lets go of
  // it. Null means that no wall is open.
  Tapjoy::Placement shown;  // the placement whose content is open

  SdkEvent<> connectSuccess;
  SdkEvent<int, const std::string&> connectWarning;
  SdkEvent<int, const std::string&> connectFailure;
  SdkEvent<TapjoyPlacement&> requestSuccess;
  SdkEvent<TapjoyPlacement&, const std::string&> requestFailure;
  SdkEvent<TapjoyPlacement&> contentReady;
  SdkEvent<TapjoyPlacement&> contentShow;
  SdkEvent<TapjoyPlacement&> contentDismiss;

  std::vector<Tapjoy::ConnectCall> connects;
  std::vector<TapjoyUserSegment> segments;
  std::vector<std::string> calls;
};

TapjoyState& State() {
  static TapjoyState state;
  return state;
}

OfferWallView& View() {
  static OfferWallView view(OfferWallView::Style{"TapjoyOfferWall",
                                                 "Tapjoy offers",
                                                 Color{0.09f, 0.11f, 0.22f, 1},
                                                 Color{0.16f, 0.42f, 0.85f, 1},
                                                 {{"Reach level 10 in Tower Stack", 120},
                                                  {"Install and open Garden Match", 80},
                                                  {"Answer a short survey", 40},
                                                  {"Watch a 30 s video", 5}}});
  return view;
}

// The wall closes, by the player's close button or the control side.
bool CloseShown() {
  // Cleared before anything else, so a second close finds null and returns false and the dismissal
  // is reported once per show.
  Tapjoy::Placement placement = std::exchange(State().shown, nullptr);
  if (!placement) return false;
  View().Close();
  // Shown content is used up; the next show needs a new request.
  TapjoyAccess::SetContent(*placement, false, false);
  // The capture keeps the placement alive until the event has been delivered.
  DeviceDispatch::Post([placement] { State().contentDismiss.Invoke(*placement); });
  return true;
}

}  // namespace

// A request yields either a failure, a success without content, or a success followed by a
// separate content-ready event. The placement must be owned by a shared_ptr, as CreatePlacement
// arranges, because shared_from_this throws otherwise.
void TapjoyPlacement::RequestContent() {
  TapjoyState& state = State();
  state.calls.push_back("RequestContent " + name_);
  // Content from an earlier request is void from here on, so ShowContent is refused until the new
  // content is ready.
  contentAvailable_ = false;
  contentReady_ = false;
  // Outcome and error are fixed at the time of the call; a SetRequestOutcome made before the
  // delivery affects only later requests.
  const Tapjoy::RequestOutcome outcome = state.requestOutcome;
  const std::string error = state.requestError.empty() ? "No fill" : state.requestError;
  DeviceDispatch::Post([outcome, error, placement = shared_from_this()] {
    TapjoyState& now = State();
    if (outcome == Tapjoy::RequestOutcome::Failure) {
      now.requestFailure.Invoke(*placement, error);
      return;
    }
    const bool content = outcome == Tapjoy::RequestOutcome::Content;
    TapjoyAccess::SetContent(*placement, content, false);
    now.requestSuccess.Invoke(*placement);
    if (!content) return;
    // The content is fetched after the request has been answered.
    DeviceDispatch::Post([placement] {
      // A new RequestContent made in the meantime, for instance from a success handler, has
      // cleared the flag; this older fetch then ends without reporting ready.
      if (!placement->IsContentAvailable()) return;
      TapjoyAccess::SetContent(*placement, true, true);
      State().contentReady.Invoke(*placement);
    });
  });
}

void TapjoyPlacement::ShowContent() {
  TapjoyState& state = State();
  state.calls.push_back("ShowContent " + name_);
  // Both refusals only log a warning: no event is posted, so a caller waiting for a show or
  // dismiss event gets none. The call itself is recorded either way.
  if (!contentReady_) {
    Log::Warning("Tapjoy: no content is ready for placement " + name_);
    return;
  }
  if (state.shown) {
    Log::Warning("Tapjoy: a wall is already shown");
    return;
  }
  // Set before the view opens, so IsWallShown() is already true when ShowContent returns, ahead of
  // the posted show event.
  state.shown = shared_from_this();
  View().Open([] { CloseShown(); });
  DeviceDispatch::Post(
      [placement = shared_from_this()] { State().contentShow.Invoke(*placement); });
}

void Tapjoy::Connect(const std::string& sdkKey, const ConnectFlags& flags) {
  TapjoyState& state = State();
  state.calls.push_back("Connect");
  state.connects.push_back({sdkKey, flags});
  // An empty key fails whatever outcome has been scripted.
  const ConnectOutcome outcome = sdkKey.empty() ? ConnectOutcome::Failure : state.connectOutcome;
  // A scripted message wins, even for an empty key; without one, an empty key gives "No SDK key"
  // and any other key an empty text.
  const std::string message = !state.connectMessage.empty() ? state.connectMessage
                              : sdkKey.empty()              ? "No SDK key"
                                                            : std::string();
  DeviceDispatch::Post([outcome, message] {
    TapjoyState& now = State();
    // The connected flag is set before the handlers run, so a handler that asks IsConnected() gets
    // the new value. A warning still counts as connected, and a failure ends an earlier
    // connection.
    switch (outcome) {
      case ConnectOutcome::Success:
        now.connected = true;
        now.connectSuccess.Invoke();
        break;
      case ConnectOutcome::Warning:
        now.connected = true;
        now.connectWarning.Invoke(kConnectWarningCode, message);
        break;
      case ConnectOutcome::Failure:
        now.connected = false;
        now.connectFailure.Invoke(kConnectFailureCode, message);
        break;
    }
  });
}

bool Tapjoy::IsConnected() {
  return State().connected;
}

void Tapjoy::SetUserSegment(TapjoyUserSegment segment) {
  State().calls.push_back("SetUserSegment " + std::to_string(static_cast<int>(segment)));
  State().segments.push_back(segment);
}

// The placement is not kept here; only the caller, queued events and an open wall hold it.
Tapjoy::Placement Tapjoy::CreatePlacement(const std::string& name) {
  State().calls.push_back("CreatePlacement " + name);
  return std::make_shared<TapjoyPlacement>(name);
}

SdkEvent<>& Tapjoy::OnConnectSuccess() {
  return State().connectSuccess;
}
SdkEvent<int, const std::string&>& Tapjoy::OnConnectWarning() {
  return State().connectWarning;
}
SdkEvent<int, const std::string&>& Tapjoy::OnConnectFailure() {
  return State().connectFailure;
}
SdkEvent<TapjoyPlacement&>& Tapjoy::OnRequestSuccess() {
  return State().requestSuccess;
}
SdkEvent<TapjoyPlacement&, const std::string&>& Tapjoy::OnRequestFailure() {
  return State().requestFailure;
}
SdkEvent<TapjoyPlacement&>& Tapjoy::OnContentReady() {
  return State().contentReady;
}
SdkEvent<TapjoyPlacement&>& Tapjoy::OnContentShow() {
  return State().contentShow;
}
SdkEvent<TapjoyPlacement&>& Tapjoy::OnContentDismiss() {
  return State().contentDismiss;
}

// Stays in force for all later connects until it is set again or Reset; it is not used up by one
// call.
void Tapjoy::SetConnectOutcome(ConnectOutcome outcome, std::string message) {
  State().connectOutcome = outcome;
  State().connectMessage = std::move(message);
}

void Tapjoy::SetRequestOutcome(RequestOutcome outcome, std::string error) {
  State().requestOutcome = outcome;
  State().requestError = std::move(error);
}

bool Tapjoy::IsWallShown() {
  return State().shown != nullptr;
}

bool Tapjoy::CloseWall() {
  return CloseShown();
}

const std::vector<Tapjoy::ConnectCall>& Tapjoy::Connects() {
  return State().connects;
}

const std::vector<TapjoyUserSegment>& Tapjoy::Segments() {
  return State().segments;
}

const std::vector<std::string>& Tapjoy::Calls() {
  return State().calls;
}

// Closes the view directly and not through CloseShown, so no dismissal is posted. The state is
// replaced by assignment and stays at the same address, so event references obtained earlier
// remain valid but have lost their handlers.
void Tapjoy::Reset() {
  View().Close();
  State() = TapjoyState{};
}

}  // namespace engine
