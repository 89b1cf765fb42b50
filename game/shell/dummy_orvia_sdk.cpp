/*
 * Imitates the services with timed coroutines: most operations wait, log a line and report
 * success, while coin and high-score changes also alter the user and then write the save file.
 * Those two run as static coroutines that hold a Ref to the facade and look it up again after the
 * wait and after the end callback, so they can finish when the component is gone. Start launches a
 * loop that probes the connection and reports to the shared Reachability state, from which the
 * connection getter and events are answered.
 */
#include "game/shell/dummy_orvia_sdk.h"

#include <stdexcept>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/core/log.h"
#include "game/shell/internet_checker.h"
#include "game/shell/save_load_manager.h"
#include "game/shell/yielder.h"
#include "services/account/player_data.h"
#include "services/net/reachability.h"

namespace game {

namespace {

using Orvia::SDK::Reachability;

// Real time keeps running at a time scale of 0, so these delays end even while the game is paused.
engine::Task<void> RealDelay(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
}

}  // namespace

// The user creates a game data object of its own, so this one is separate: replacing the facade's
// does not change the user's.
DummyOrviaSDK::DummyOrviaSDK()
    : _user(std::make_unique<DummyUser>()), _gameData(std::make_shared<::GameData>()) {}

void DummyOrviaSDK::Awake() {
  PersistentSingleton<DummyOrviaSDK>::Awake();
}

void DummyOrviaSDK::Start() {
  // A duplicate starts no loop, so it sends no probes of its own.
  if (IsDuplicate()) return;
  StartCoroutine(CheckInternetLoop());
}

int DummyOrviaSDK::HighScore() {
  throw NotImplemented("DummyOrviaSDK.HighScore");
}
bool DummyOrviaSDK::IsLoggeds() {
  throw NotImplemented("DummyOrviaSDK.IsLoggeds");
}
bool DummyOrviaSDK::IsRewardedVideoAvailable() {
  throw NotImplemented("DummyOrviaSDK.IsRewardedVideoAvailable");
}
bool DummyOrviaSDK::IsHasTapJoy() {
  throw NotImplemented("DummyOrviaSDK.IsHasTapJoy");
}
bool DummyOrviaSDK::IsHasFyber() {
  throw NotImplemented("DummyOrviaSDK.IsHasFyber");
}
bool DummyOrviaSDK::IsLoadBanner() {
  throw NotImplemented("DummyOrviaSDK.IsLoadBanner");
}
bool DummyOrviaSDK::IsBannerDisplay() {
  throw NotImplemented("DummyOrviaSDK.IsBannerDisplay");
}
void DummyOrviaSDK::ShowOpenAppAd() {
  throw NotImplemented("DummyOrviaSDK.ShowOpenAppAd");
}
// The body has no co_await or co_return, so this is an ordinary function: the exception leaves at
// the call, not when the task is awaited.
engine::Task<bool> DummyOrviaSDK::AddGemAsync(int, Action, Action) {
  throw NotImplemented("DummyOrviaSDK.AddGemAsync");
}
RewardInterstitialAdRegistration DummyOrviaSDK::RegisterORewardInterstitialAdEvent(
    Action, Action, Action, std::function<void(bool)>) {
  throw NotImplemented("DummyOrviaSDK.RegisterORewardInterstitialAdEvent");
}
void DummyOrviaSDK::UnRegisterORewardInterstitialAdEvent(const RewardInterstitialAdRegistration&) {
  throw NotImplemented("DummyOrviaSDK.UnRegisterORewardInterstitialAdEvent");
}

engine::Task<RequestResult> DummyOrviaSDK::LoginAsync() {
  co_await RealDelay(kDelaySeconds);
  co_return RequestResult::Success;
}

void DummyOrviaSDK::SaveLocalPlayerData() {
  PlayerData data;
  data.coin = _user->Coin();
  data.highscore = _user->HighRecord();
  // The record shares the facade's game data, not the user's, and is written with whatever it
  // holds at this moment. Gems are not copied into the record.
  data.gameData = _gameData;
  SaveLoadManager::Save(data, kPlayerDataFile);
}

// All three arguments are ignored, so every position and placement is rewarded alike.
engine::Task<RequestResult> DummyOrviaSDK::ShowVideoRewardAsync(int, std::string, std::string) {
  co_await RealDelay(kDelaySeconds);
  engine::Log::Info("Show Video Reward");
  co_return RequestResult::Success;
}

engine::Task<RequestResult> DummyOrviaSDK::RefreshUserAsync() {
  co_await RealDelay(kDelaySeconds);
  engine::Log::Info("Refreshed");
  co_return RequestResult::Success;
}

engine::Task<RequestResult> DummyOrviaSDK::PushGameData(std::string) {
  co_await engine::Delay(kDelaySeconds, engine::TimeKind::Scaled);
  engine::Log::Info("Push");
  co_return RequestResult::Success;
}

engine::Task<bool> DummyOrviaSDK::ShowFyberAsync() {
  co_await RealDelay(kDelaySeconds);
  engine::Log::Info("Show Fyber Ads");
  co_return true;
}

engine::Task<bool> DummyOrviaSDK::ShowTapJoyAsync() {
  co_await RealDelay(kDelaySeconds);
  engine::Log::Info("Show TapJoy");
  co_return true;
}

engine::Task<bool> DummyOrviaSDK::ShowInterstitialAdAsync() {
  co_await RealDelay(kDelaySeconds);
  engine::Log::Info("Show Interstitial Ads");
  co_return true;
}

engine::Task<bool> DummyOrviaSDK::AddCoinAsync(int coin, Action onTransactionStart,
                                               Action onTransactionEnd) {
  // Passing this as a Ref to a static coroutine matters because the wait may outlast the
  // component; a member coroutine would keep using a bare this pointer.
  return AddCoin(this, coin, std::move(onTransactionStart), std::move(onTransactionEnd));
}

engine::Task<bool> DummyOrviaSDK::AddCoin(engine::Ref<DummyOrviaSDK> self, int coin, Action start,
                                          Action end) {
  // Both callbacks are optional and default to empty, hence the tests before the calls.
  if (start) start();
  co_await RealDelay(kAddCoinDelaySeconds);
  // If the component went away during the wait, the coins stay unchanged, yet the end callback
  // still runs and the result is still true.
  if (DummyOrviaSDK* sdk = self.Get()) {
    // The sum is formed in 64 bits so that it cannot overflow: 2147483647 plus 1 gives 2147483648
    // and is stored as 2147483647, while 50 plus -80 gives -30 and is stored as 0.
    const long long sum = static_cast<long long>(sdk->_user->Coin()) + coin;
    sdk->_user->SetCoin(sum < 0 ? 0 : static_cast<int>(std::min<long long>(sum, INT32_MAX)));
  }
  // The end callback runs in every case, so a busy overlay the start put up comes down.
  if (end) end();
  // Looked up afresh because the end callback may have destroyed the component. Since the save
  // comes last, an end callback that throws also skips it.
  if (DummyOrviaSDK* sdk = self.Get()) sdk->SaveLocalPlayerData();
  co_return true;
}

engine::Task<bool> DummyOrviaSDK::UseGemAsync(int gem, Action, Action) {
  co_await RealDelay(kDelaySeconds);
  engine::Log::Info("Use Gem " + std::to_string(gem));
  co_return true;
}

engine::Task<bool> DummyOrviaSDK::SetHighRecordAsync(int highRecord, Action onTransactionStart,
                                                     Action onTransactionEnd) {
  return SetHighRecord(this, highRecord, std::move(onTransactionStart),
                       std::move(onTransactionEnd));
}

engine::Task<bool> DummyOrviaSDK::SetHighRecord(engine::Ref<DummyOrviaSDK> self, int highRecord,
                                                Action start, Action end) {
  if (start) start();
  co_await RealDelay(kDelaySeconds);
  engine::Log::Info("HighScore");
  // The setter raises the user's event, so its listeners hear of the record before the end
  // callback runs and before the file is written.
  if (DummyOrviaSDK* sdk = self.Get()) sdk->_user->SetHighRecord(highRecord);
  if (end) end();
  if (DummyOrviaSDK* sdk = self.Get()) sdk->SaveLocalPlayerData();
  co_return true;
}

void DummyOrviaSDK::ShowBanner(int) {
  engine::Log::Info("Show Banner");
}

void DummyOrviaSDK::HideBanner() {
  engine::Log::Info("Hide Banner");
}

OrviaEvent<> DummyOrviaSDK::onInternetConnected() {
  return OrviaEvent<>(Reachability::Current().OnConnected());
}

OrviaEvent<> DummyOrviaSDK::onInternetDisconnected() {
  return OrviaEvent<>(Reachability::Current().OnDisconnected());
}

bool DummyOrviaSDK::IsInternetConnected() {
  return Reachability::Current().IsConnected();
}

engine::Task<void> DummyOrviaSDK::CheckInternetLoop() {
  // The loop has no exit of its own; it runs until the component's routines are stopped.
  for (;;) {
    // A routine of the component too, so that a probe in flight reports nothing once the
    // component is gone.
    const engine::Task<void> probe = InternetChecker::Check(
        Reachability::Current().IsConnected(), [] { Reachability::Current().Report(true); },
        [] { Reachability::Current().Report(false); });
    // The same task is started as a routine and then awaited, so the next probe cannot begin
    // before this one has finished and two never overlap.
    StartCoroutine(probe);
    co_await probe;
    // The pause starts when the probe ends, so a probe of 3 seconds makes a round of about 5
    // seconds, not 2.
    co_await Yielder::GetWaitForSeconds(kProbePeriodSeconds);
  }
}

}  // namespace game
