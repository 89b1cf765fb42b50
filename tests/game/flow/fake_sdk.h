/*
 * Stands in for the publisher's services so that menus and start-up can be driven without a
 * server. The facade owns one account object, and successful videos, coin credits and gem
 * purchases change its balances through the event-raising helpers, so subscribed labels follow as
 * they would in play. The awaited calls that can be scripted to fail count themselves or run their
 * start callback first, then throw if told to, and only then wait on a held completion or return
 * the set answer. Set the answers before the game makes the call, since they are read at that
 * moment.
 */
#pragma once
// A scripted services facade for the menu and start-up tests: a component implementing the
// game-facing interfaces whose answers the test sets and whose calls it records. Awaited
// members complete at once unless the test holds them with a Completion.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "services/facade/orvia_support.h"

namespace flow_test {

// The account behind the facade. Its fields are public so that a test can arrange a state without
// raising events.
class FakeUser : public IOrviaUser<::GameData> {
 public:
  int money = 0, coin = 0, highRecord = 0, level = 0;
  std::shared_ptr<::GameData> data = std::make_shared<::GameData>();
  nlohmann::ordered_json config = nlohmann::ordered_json::object();
  int localSaves = 0;

  // Each call wraps the same member event, so all subscribers of a balance end up in one list.
  OrviaEvent<int> onChangeCoin() override { return OrviaEvent<int>(coinChanged); }
  OrviaEvent<int> onChangeMoney() override { return OrviaEvent<int>(moneyChanged); }
  OrviaEvent<int> onChangeHighRecord() override { return OrviaEvent<int>(recordChanged); }
  int Money() override { return money; }
  int Coin() override { return coin; }
  // Silent: listeners are not told. Use ChangeCoin when labels have to follow.
  void SetCoin(int value) override { coin = value; }
  // Changes a balance as the account does: the value, then its change event.
  void ChangeCoin(int value) {
    coin = value;
    coinChanged.Invoke(value);
  }
  void ChangeMoney(int value) {
    money = value;
    moneyChanged.Invoke(value);
  }
  // Raises the event alone and leaves `highRecord` as it was, so a test that needs both sets the
  // field too.
  void RaiseHighRecord(int value) { recordChanged.Invoke(value); }
  // The listener counts let a test see whether a panel has dropped its subscriptions after
  // closing.
  size_t CoinListeners() const { return coinChanged.Count(); }
  size_t MoneyListeners() const { return moneyChanged.Count(); }
  int HighRecord() override { return highRecord; }
  void SetHighRecord(int value) override { highRecord = value; }
  int LevelMapCurrent() override { return level; }
  void SetLevelMapCurrent(int value) override { level = value; }
  std::shared_ptr<::GameData> GameData() override { return data; }
  // Replaces the pointer, not the contents: whoever took the old one from GameData() keeps seeing
  // the old data.
  void SetGameData(std::shared_ptr<::GameData> value) override { data = std::move(value); }
  void SaveLocalUser() override { ++localSaves; }
  IOrviaUser& LoadUser() override { return *this; }
  engine::Task<RequestResult> SaveDataAsync(std::string) override {
    co_return RequestResult::Success;
  }

 protected:
  std::optional<nlohmann::ordered_json> GetConfigEntry(const std::string& name) override {
    // Checked first because operator[] on a non-const json object would insert a null entry for a
    // missing name, and the name would then seem configured.
    if (!config.contains(name)) return std::nullopt;
    return config[name];
  }

 private:
  engine::Event<int> coinChanged, moneyChanged, recordChanged;
};

class FakeSdk : public engine::Component, public IOrviaSDK<::GameData>, public IOrviaAnalytics {
 public:
  FakeUser user;

  // Answers.
  RequestResult loginResult = RequestResult::Success;
  // Takes precedence over both `heldLogin` and `loginResult`; the call is still counted.
  bool loginThrows = false;
  RequestResult videoResult = RequestResult::Success;
  bool videoThrows = false;
  bool addCoinThrows = false;
  // When false, the amount is still recorded and both callbacks still run, but the balance stays
  // and no event is raised.
  bool addCoinResult = true;
  bool useGemResult = true;
  bool useGemThrows = false;
  bool pushThrows = false;
  bool hasTapJoy = false, hasFyber = false;
  bool tapJoyResult = false, fyberResult = false;
  bool tapJoyThrows = false;
  int videoGems = 0;  // gems a successful video credits
  bool setHighRecordResult = true;
  bool setHighRecordThrows = false;
  RequestResult pushResult = RequestResult::Success;
  // Zero for every key means ready at once. Replace it with another callable but do not empty it,
  // as calling an empty std::function throws.
  std::function<int(const std::string&)> cooldown = [](const std::string&) { return 0; };
  // When set, the next video (login) waits for the test to complete it.
  std::shared_ptr<engine::Completion<RequestResult>> heldVideo;
  std::shared_ptr<engine::Completion<RequestResult>> heldLogin;
  std::shared_ptr<engine::Completion<RequestResult>> heldPush;

  // Calls.
  int logins = 0, videos = 0, interstitials = 0, openAppAds = 0, pushes = 0;
  // Amounts asked for, including refused ones; a call that throws leaves no entry.
  std::vector<int> coinsAdded;
  std::vector<int> gemsUsed;
  std::string pushedData;  // the last game data text pushed
  int tapJoyShows = 0, fyberShows = 0;
  std::vector<int> highRecordsSent;
  // Positions in the order shown. HideBanner does not clear them, so after the first banner
  // IsLoadBanner and IsBannerDisplay stay true.
  std::vector<int> banners;
  std::vector<std::string> events;  // "name/parameter=value"
  std::vector<std::string> videoCooldownKeys;
  int registrations = 0, unregistrations = 0;
  // The last registered callbacks, kept so that a test can play the advertisement's part by
  // calling them.
  Action showingAd;
  std::function<void(bool)> rewardStatus;

  // Raised by the test. They do not affect IsInternetConnected, which stays true.
  engine::Event<> connected, disconnected;

  OrviaEvent<> onInternetConnected() override { return OrviaEvent<>(connected); }
  OrviaEvent<> onInternetDisconnected() override { return OrviaEvent<>(disconnected); }
  int Coin() override { return user.coin; }
  int Gem() override { return user.money; }
  int HighScore() override { return user.highRecord; }
  // True from the first attempt on, even if that login failed, threw or is still held.
  bool IsLoggeds() override { return logins > 0; }
  bool IsRewardedVideoAvailable() override { return true; }
  bool IsHasTapJoy() override { return hasTapJoy; }
  bool IsHasFyber() override { return hasFyber; }
  bool IsInternetConnected() override { return true; }
  bool IsLoadBanner() override { return !banners.empty(); }
  bool IsBannerDisplay() override { return !banners.empty(); }
  std::shared_ptr<::GameData> GameData() override { return user.data; }

  engine::Task<RequestResult> LoginAsync() override {
    ++logins;
    if (loginThrows) throw std::runtime_error("login blew up");
    // The exchange clears the field, so one completion holds one call and the next login gets
    // `loginResult`. The local pointer keeps the completion alive while the coroutine is
    // suspended.
    if (auto held = std::exchange(heldLogin, nullptr)) co_return co_await held->GetTask();
    co_return loginResult;
  }
  IOrviaUser<::GameData>& GetUser() override { return user; }
  void SaveLocalPlayerData() override { user.SaveLocalUser(); }
  int GetAdCountDownInfo(const std::string& type) override { return cooldown(type); }
  void ShowOpenAppAd() override { ++openAppAds; }
  engine::Task<RequestResult> ShowVideoRewardAsync(int, std::string key, std::string) override {
    ++videos;
    videoCooldownKeys.push_back(key);
    if (videoThrows) throw std::runtime_error("video blew up");
    RequestResult result = videoResult;
    // A held completion's result overrides `videoResult`.
    if (auto held = std::exchange(heldVideo, nullptr)) result = co_await held->GetTask();
    // Credited after the wait and from the balance at that time: with 5 gems and `videoGems` 30,
    // listeners hear 35 only once the video completes with Success.
    if (result == RequestResult::Success && videoGems) user.ChangeMoney(user.money + videoGems);
    co_return result;
  }
  engine::Task<RequestResult> RefreshUserAsync() override { co_return RequestResult::Success; }
  engine::Task<RequestResult> PushGameData(std::string data) override {
    ++pushes;
    if (pushThrows) throw std::runtime_error("push blew up");
    // Stored before any wait, so a test can read the text while the push is still held. A throwing
    // push leaves the previous text in place.
    pushedData = std::move(data);
    if (auto held = std::exchange(heldPush, nullptr)) co_return co_await held->GetTask();
    co_return pushResult;
  }
  engine::Task<bool> ShowFyberAsync() override {
    ++fyberShows;
    co_return fyberResult;
  }
  engine::Task<bool> ShowTapJoyAsync() override {
    ++tapJoyShows;
    if (tapJoyThrows) throw std::runtime_error("tapjoy blew up");
    co_return tapJoyResult;
  }
  engine::Task<bool> ShowInterstitialAdAsync() override {
    ++interstitials;
    co_return true;
  }
  engine::Task<bool> AddCoinAsync(int amount, Action start, Action end) override {
    if (start) start();
    // Thrown between the callbacks: `start` has run and `end` will not, so a caller that raises an
    // overlay in `start` must lower it on the exception path too.
    if (addCoinThrows) throw std::runtime_error("add coin blew up");
    coinsAdded.push_back(amount);
    if (addCoinResult) user.ChangeCoin(user.coin + amount);
    if (end) end();
    co_return addCoinResult;
  }
  engine::Task<bool> UseGemAsync(int amount, Action start, Action end) override {
    if (start) start();
    if (useGemThrows) throw std::runtime_error("use gem blew up");
    gemsUsed.push_back(amount);
    // No check against the balance: using 30 gems out of 10 leaves -20. To play a refusal, set
    // `useGemResult` to false.
    if (useGemResult) user.ChangeMoney(user.money - amount);
    if (end) end();
    co_return useGemResult;
  }
  // Refuses without running either callback or recording the call.
  engine::Task<bool> AddGemAsync(int, Action, Action) override { co_return false; }
  engine::Task<bool> SetHighRecordAsync(int record, Action start, Action end) override {
    if (start) start();
    if (setHighRecordThrows) throw std::runtime_error("high record blew up");
    highRecordsSent.push_back(record);
    // Overwrites the record without comparing it to the old one and without raising the record
    // event.
    if (setHighRecordResult) user.highRecord = record;
    if (end) end();
    co_return setHighRecordResult;
  }
  void ShowBanner(int position) override { banners.push_back(position); }
  // Keeps just the last two callbacks, and a later registration replaces them. The ids returned
  // are the same each time, and unregistering only counts, so the stored callbacks remain
  // callable.
  RewardInterstitialAdRegistration RegisterORewardInterstitialAdEvent(
      Action, Action, Action ShowingAd, std::function<void(bool)> status) override {
    ++registrations;
    showingAd = std::move(ShowingAd);
    rewardStatus = std::move(status);
    RewardInterstitialAdRegistration registration;
    registration.showingAd = 1;
    registration.receiveAdRewardStatus = 1;
    return registration;
  }
  void UnRegisterORewardInterstitialAdEvent(const RewardInterstitialAdRegistration&) override {
    ++unregistrations;
  }
  void HideBanner() override {}
  // As the real facade: the services' ad-network provider and offer-wall objects, which the
  // start-up tests create or leave out.
  bool IsAdNetworkReady() override { return Orvia::SDK::Ads::OrviaSupport::IsAdNetworkReady(); }
  void StartOfferWalls() override { Orvia::SDK::Ads::OrviaSupport::StartOfferWalls(); }

  void LogEvent(const std::string& name) override { events.push_back(name); }
  void LogEvent(const std::string& name, const std::string& p, const std::string& v) override {
    events.push_back(name + "/" + p + "=" + v);
  }
  void LogEvent(const std::string& name, const std::string& p, int v) override {
    events.push_back(name + "/" + p + "=" + std::to_string(v));
  }
  void LogEvent(const std::string& name, const std::string& p, std::int64_t v) override {
    events.push_back(name + "/" + p + "=" + std::to_string(v));
  }
  // std::to_string prints six decimals, so 0.5 is recorded as "name/parameter=0.500000".
  void LogEvent(const std::string& name, const std::string& p, double v) override {
    events.push_back(name + "/" + p + "=" + std::to_string(v));
  }
  // Records the bare name; the parameters are dropped, so tests cannot look for them in `events`.
  void LogEvent(const std::string& name, const std::vector<engine::AnalyticsParameter>&) override {
    events.push_back(name);
  }
};

}  // namespace flow_test
