/*
 * Builds the game-over screen and runs its two claim flows as coroutines. The builder creates the
 * widget tree and fills the panel's references; Awake attaches the button, cooldown and
 * connectivity handlers, and OnDestroy detaches them. Both flows share state_: a press moves it
 * from Idle to Running, a credited claim moves it to Credited, and a flow that gives up puts it
 * back to Idle. Setup supplies the coins that the flows read. Each flow raises its event only
 * after the coins are credited, so a listener can rely on that.
 */
#include "game/ui/game_over_panel.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art_sprites.h"
#include "game/shell/busy_scope.h"
#include "game/shell/game_manager.h"
#include "game/shell/internet_checker.h"
#include "game/shell/sound_button.h"
#include "game/ui/panel_ids.h"
#include "game/ui/panel_kit.h"
#include "game/ui/panel_manager.h"

namespace game {

namespace {

using engine::Vec2;
namespace kit = panel_kit;

constexpr int kNormalPosition = 0;  // RewardAdsPosition Normal

// Turns a missing manager or facade into an exception. Both flows call this inside their try
// blocks, so the absence ends in AbortFlow instead of a null dereference.
IOrviaSDK<::GameData>& Sdk() {
  GameManager* manager = GameManager::Instance();
  IOrviaSDK<::GameData>* sdk = manager ? manager->OrviaSDK() : nullptr;
  if (!sdk) throw std::logic_error("no services facade");
  return *sdk;
}

// The panel component is added first because BuildPopup takes it and the references below are
// stored in it. The "0" texts are placeholders until Setup writes the real values.
void BuildGameOver(engine::GameObject& root) {
  auto* panel = root.AddComponent<GameOverPanel>();
  kit::Popup frame = kit::BuildPopup(root, *panel, "GAME OVER", kit::kRed, {900, 1180});
  engine::GameObject& box = *frame.box;

  kit::AddText(box, "ScoreCaption", "SCORE", 52, {0, 400}, {600, 80}, kit::kOrange);
  panel->_lastScore = kit::AddText(box, "LastScore", "0", 150, {0, 280}, {700, 170}, kit::kInk);

  engine::GameObject* best = kit::Centered(box, "Best", {0, 140}, {600, 90});
  engine::GameObject* star = kit::Centered(*best, "Star", {-170, 0}, {80, 80});
  kit::AddImage(*star, engine::ui::IconSprite(engine::art::Icon::Star, 80, kit::kGold))
      ->raycastTarget = false;
  kit::AddText(*best, "Caption", "BEST", 46, {-50, 0}, {180, 80}, kit::kInk);
  panel->_highScore = kit::AddText(*best, "HighScore", "0", 62, {130, 0}, {240, 90}, kit::kInk);

  engine::GameObject* earn = kit::Centered(box, "EarnGroup", {0, -20}, {620, 170});
  kit::AddImage(*earn, engine::ui::PanelSprite(engine::art::PanelStyle::Dark, 620, 170));
  engine::GameObject* coin = kit::Centered(*earn, "Coin", {-170, 4}, {130, 130});
  kit::AddImage(*coin, kit::CoinSprite(130))->raycastTarget = false;
  panel->_earnAmount =
      kit::AddText(*earn, "EarnAmount", "0", 96, {70, 4}, {340, 130}, kit::kGold, true);
  panel->_earnGroup = earn;

  // Double claim: the caption "x2" with a video glyph while the advertisement may be
  // watched, the cooldown in its place while it may not.
  engine::Button* x2 = kit::AddButton(box, "X2ClaimButton", engine::art::ButtonColor::Purple, "",
                                      {0, -250}, {620, 180});
  panel->_x2ClaimButton = x2;
  // Icon and text share one parent so that OnAdCountDowned can switch both with a single
  // SetActive.
  engine::GameObject* caption = kit::Stretched(x2->GetGameObject(), "X2Text");
  engine::GameObject* video = kit::Centered(*caption, "Video", {-170, 10}, {100, 100});
  kit::AddImage(*video, engine::ui::IconSprite(engine::art::Icon::Video, 100))->raycastTarget =
      false;
  kit::AddText(*caption, "Caption", "CLAIM x2", 70, {60, 12}, {400, 110}, engine::Color::White(),
               true);
  panel->_x2Text = caption;
  engine::GameObject* timer = kit::Stretched(x2->GetGameObject(), "AdCountdown");
  engine::Label* countdown = kit::AddLabel(*timer, "00:00:00", 64, engine::Color::White(), true);
  timer->SetActive(false);
  // The widget sits on the button object, not on the countdown object, which starts inactive.
  auto* widget = x2->GetGameObject().AddComponent<CountDownUI>();
  widget->_adCountdown = countdown;
  panel->_countDownUI = widget;

  panel->_claimButton = kit::AddButton(box, "ClaimButton", engine::art::ButtonColor::Green, "CLAIM",
                                       {0, -460}, {460, 160});
}

}  // namespace

void GameOverPanel::RegisterTemplate() {
  kit::RegisterPanel(kPanelId, BuildGameOver);
}

void GameOverPanel::Awake() {
  // The listeners capture a Ref instead of a raw this and resolve it on each call, so a call that
  // comes when the panel no longer resolves does nothing.
  engine::Ref<GameOverPanel> self = this;
  if (CountDownUI* widget = _countDownUI.Get()) widget->fileName = kCooldownKey;
  if (engine::Button* x2 = _x2ClaimButton.Get()) {
    x2->onClick.AddListener([self] {
      if (GameOverPanel* panel = self.Get()) panel->x2Claim();
    });
  }
  if (engine::Button* claim = _claimButton.Get()) {
    claim->onClick.AddListener([self] {
      if (GameOverPanel* panel = self.Get()) panel->Claim();
    });
  }
  if (CountDownUI* widget = _countDownUI.Get()) {
    watchedHandle_ = widget->OnWatchedAd().Add([self](bool isOn) {
      if (GameOverPanel* panel = self.Get()) panel->OnAdCountDowned(isOn);
    });
  }
  GameManager* manager = GameManager::Instance();
  if (IOrviaSDK<::GameData>* sdk = manager ? manager->OrviaSDK() : nullptr) {
    connectedHandle_ = sdk->onInternetConnected().Add([self] {
      if (GameOverPanel* panel = self.Get()) panel->OnConnected();
    });
    disconnectedHandle_ = sdk->onInternetDisconnected().Add([self] {
      if (GameOverPanel* panel = self.Get()) panel->OnDisconnected();
    });
  }
  // The handlers above run only when their events are raised, so a panel created while the game is
  // already offline has to apply that state itself.
  if (manager && manager->IsOffline()) OnDisconnected();
}

void GameOverPanel::OnEnable() {
  if (CountDownUI* widget = _countDownUI.Get()) widget->CheckCanWatchAd();
}

void GameOverPanel::OnDestroy() {
  if (engine::Button* x2 = _x2ClaimButton.Get()) x2->onClick.RemoveAllListeners();
  if (engine::Button* claim = _claimButton.Get()) claim->onClick.RemoveAllListeners();
  // A handle of 0 means that Awake never subscribed, for example because there was no widget or
  // facade at that time, so there is nothing to remove.
  if (CountDownUI* widget = _countDownUI.Get(); widget && watchedHandle_)
    widget->OnWatchedAd().Remove(watchedHandle_);
  _onDoubleClaimed.Clear();
  _onClaimed.Clear();
  GameManager* manager = GameManager::Instance();
  if (IOrviaSDK<::GameData>* sdk = manager ? manager->OrviaSDK() : nullptr) {
    if (connectedHandle_) sdk->onInternetConnected().Remove(connectedHandle_);
    if (disconnectedHandle_) sdk->onInternetDisconnected().Remove(disconnectedHandle_);
  }
}

void GameOverPanel::Setup(int earnedCoin, int highScore, int lastScore) {
  _earnedCoin = earnedCoin;
  if (engine::GameObject* group = _earnGroup.Get()) group->SetActive(earnedCoin > 0);
  if (engine::Label* label = _earnAmount.Get()) label->SetText(std::to_string(earnedCoin));
  if (engine::Label* label = _highScore.Get()) label->SetText(std::to_string(highScore));
  if (engine::Label* label = _lastScore.Get()) label->SetText(std::to_string(lastScore));
  // Only a finished claim is unlocked. A Setup that arrives while a flow is Running leaves the
  // lock in place, otherwise a second press could start another flow beside the first.
  if (state_ == State::Credited) state_ = State::Idle;
}

// isOn tells whether the advertisement may be watched. The caption follows it alone, while the
// button also needs a connection: with isOn true and the game offline, the caption shows but the
// button stays disabled. A missing manager counts as online.
void GameOverPanel::OnAdCountDowned(bool isOn) {
  if (engine::GameObject* caption = _x2Text.Get()) caption->SetActive(isOn);
  GameManager* manager = GameManager::Instance();
  SetX2Interactable(isOn && !(manager && manager->IsOffline()));
}

void GameOverPanel::OnConnected() {
  SetX2Interactable(true);
}

void GameOverPanel::OnDisconnected() {
  SetX2Interactable(false);
}

void GameOverPanel::SetX2Interactable(bool interactable) {
  if (engine::Button* x2 = _x2ClaimButton.Get()) x2->SetInteractable(interactable);
}

// Exceptions derived from std::exception stop here, because DoubleClaimFlow calls this between the
// advertisement and the credit, and a failed event must not cost the player the coins.
void GameOverPanel::LogAdEvent(const char* parameterName) {
  try {
    GameManager* manager = GameManager::Instance();
    if (IOrviaAnalytics* analytics = manager ? manager->OrviaAnalytics() : nullptr)
      analytics->LogEvent("endgame_ads", parameterName, 1);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameOverPanel: the analytics event failed: ") + e.what());
  }
}

// The flow name goes into the middle of the message: "claim" gives "GameOverPanel: the claim
// failed: " and then the error's description.
void GameOverPanel::AbortFlow(const char* flow, std::exception_ptr error) {
  engine::Log::Error(std::string("GameOverPanel: the ") + flow +
                     " failed: " + engine::DescribeError(error));
  state_ = State::Idle;
}

// Running is set before the flow is created. A flow that fails without waiting has already put the
// state back to Idle when the call returns; setting Running afterwards would overwrite that and
// lock both buttons.
void GameOverPanel::Claim() {
  if (state_ != State::Idle) return;
  state_ = State::Running;
  flow_ = Own(ClaimFlow());
}

void GameOverPanel::x2Claim() {
  if (state_ != State::Idle) return;
  state_ = State::Running;
  flow_ = Own(DoubleClaimFlow());
}

engine::Task<void> GameOverPanel::ClaimFlow() {
  // The facade's transaction callbacks put the overlay up around the account operation.
  BusyTransaction loading;
  const std::function<void()> show = loading.StartCallback();
  const std::function<void()> hide = loading.EndCallback();
  // Tells the two awaits below apart. If AddCoinAsync throws, it is still false and the claim is
  // aborted for another try; if only the interstitial throws, it is true and the claim counts as
  // done.
  bool credited = false;
  std::exception_ptr error;
  try {
    IOrviaSDK<::GameData>& sdk = Sdk();
    co_await sdk.AddCoinAsync(_earnedCoin, show, hide);
    credited = true;
    co_await sdk.ShowInterstitialAdAsync();
  } catch (...) {
    error = std::current_exception();
  }
  if (error && !credited) {
    AbortFlow("claim", error);
    co_return;
  }
  if (error) {
    // The coins are in: the interstitial's failure must not let the player claim again.
    engine::Log::Error("GameOverPanel: the interstitial after the claim failed: " +
                       engine::DescribeError(error));
  }
  // Set before the event is raised, so that a listener calling Setup finds Credited and can reset
  // it to Idle. In the opposite order this line would lock the panel again after that Setup.
  state_ = State::Credited;
  try {
    _onClaimed.Invoke();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameOverPanel: after the claim: ") + e.what());
  }
}

// Runs probe, advertisement, credit, cooldown and event in that order. An exception from the
// advertisement or the credit skips the cooldown and the event and leaves the panel ready for
// another press.
engine::Task<void> GameOverPanel::DoubleClaimFlow() {
  // Up from the probe to the end of the flow; the transaction's scopes nest inside it.
  BusyScope busy = BusyScope::Take();
  BusyTransaction loading;
  const std::function<void()> show = loading.StartCallback();
  const std::function<void()> hide = loading.EndCallback();
  // Without a connection the flow ends before any advertisement or credit, and Idle lets the
  // player press again later.
  if (!co_await InternetChecker::IsConnect()) {
    if (PanelManager* panels = PanelManager::Instance())
      panels->ShowPanel(panel_ids::kInternetNotAvailablePopup);
    state_ = State::Idle;
    co_return;
  }
  bool success = false;
  std::exception_ptr error;
  try {
    IOrviaSDK<::GameData>& sdk = Sdk();
    const RequestResult result =
        co_await sdk.ShowVideoRewardAsync(kNormalPosition, kCooldownKey, kPlacement);
    success = result == RequestResult::Success;
    // Anything but a success is a failed advertisement: the coins are credited once.
    LogAdEvent(success ? "endgame_ads_success" : "endgame_ads_fail");
    // With 50 earned coins, a watched advertisement credits 2 * 50 = 100 and any other result
    // credits 50.
    co_await sdk.AddCoinAsync(success ? 2 * _earnedCoin : _earnedCoin, show, hide);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    AbortFlow("double claim", error);
    co_return;
  }
  // Only a successful advertisement starts the cooldown, and only after the credit went through.
  // The watch is saved first so that the check that follows can take it into account.
  if (success) {
    if (CountDownUI* widget = _countDownUI.Get()) {
      widget->SaveWatchTime();
      widget->CheckCanWatchAd();
    }
  }
  // Gives up this flow's hold on the overlay before listeners run, rather than keeping it until
  // the coroutine's locals are destroyed.
  busy.Release();
  state_ = State::Credited;
  try {
    _onDoubleClaimed.Invoke(success);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameOverPanel: after the double claim: ") + e.what());
  }
}

}  // namespace game
