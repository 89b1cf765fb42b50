#pragma once
// The publisher's HTTP JSON API without the HTTP: accounts per device id, HS256 bearer
// tokens and every endpoint the services library calls. Thread-safe; the server's worker
// threads and a test may call it at the same time.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/publisher/publisher_account.h"
#include "tests/support/publisher/publisher_answer.h"

namespace test_support {

struct PublisherApiSettings {
  std::string tokenSecret = "publisher-stand-in-secret";
  std::chrono::seconds tokenLifetime{3600};
  // Reward polls answered "not credited" after an announcement before the reward is credited.
  int rewardPollsBeforeCredit = 0;
  // A reward is credited only once the ad network has confirmed it (ConfirmAdReward), as the
  // network's server-side verification does; off: every announced reward can be credited.
  bool rewardNeedsAdNetworkConfirmation = false;
  // Cooldown started for the announced "typeAdsCountdown" key when a reward is credited.
  int adCooldownSeconds = 60;
  // "gameConfig" of the user object; "rate" and "rateRewardedInterstitial" also give the
  // gems credited for shop and rewarded-interstitial rewards.
  nlohmann::ordered_json gameConfig = {{"rate", 5}, {"rateRewardedInterstitial", 5}};
  // Key records of the user object; null leaves the member out.
  nlohmann::ordered_json ironSource = nullptr;
  nlohmann::ordered_json tapJoy = {{"key", "tapjoy-stand-in-key"}};
  nlohmann::ordered_json fyber = {{"appId", "fyber-stand-in-app"}};
  nlohmann::ordered_json adMob = {{"bannerId", "banner-stand-in"},
                                  {"interId", "interstitial-stand-in"},
                                  {"rewardedId", "rewarded-stand-in"},
                                  {"nativeId", "native-stand-in"},
                                  {"openId", "app-open-stand-in"},
                                  {"minimumAdCountdown", 5},
                                  {"rewardedInterstitialKey", "rewarded-interstitial-stand-in"},
                                  {"rewardedInterstitialWaiting", 30},
                                  {"rewardedInterstitialCountdown", 5}};
  // Unix seconds; empty uses the system clock.
  std::function<std::int64_t()> clock;
};

class PublisherApi {
 public:
  explicit PublisherApi(PublisherApiSettings settings = {});

  // Answers one request. `authorization` is the "Authorization" header's value.
  PublisherAnswer Handle(std::string_view method, std::string_view path,
                         std::string_view authorization, std::string_view body);

  // Settings, changeable while the server runs.
  void SetTokenSecret(std::string secret);
  void SetTokenLifetime(std::chrono::seconds lifetime);
  void SetRewardPollsBeforeCredit(int polls);
  void SetRewardNeedsAdNetworkConfirmation(bool needed);
  // The ad network's server-side verification of a watched advertisement: confirms the
  // current reward of the account whose advertising id is `adsId`; false when none is open.
  bool ConfirmAdReward(std::string_view adsId);
  void SetAdCooldownSeconds(int seconds);
  void SetGameConfig(nlohmann::ordered_json config);
  // name: "ironSource", "tapJoy", "fyber" or "adMob"; null removes the member.
  void SetKeyRecord(std::string_view name, nlohmann::ordered_json record);
  void SetClock(std::function<std::int64_t()> clock);
  std::int64_t Now() const;

  // A token for `deviceId` with the given "exp", signed with the current secret.
  std::string IssueToken(std::string_view deviceId, std::int64_t exp) const;

  // Accounts by device id.
  std::optional<PublisherAccount> Account(std::string_view deviceId) const;
  // Runs `edit` on the account, creating it first when the device has none. `edit` runs
  // under the api's lock and must not call back into the api.
  void UpdateAccount(std::string_view deviceId, const std::function<void(PublisherAccount&)>& edit);
  std::size_t AccountCount() const;
  void ResetAccounts();

 private:
  using Json = nlohmann::ordered_json;
  struct Caller {
    PublisherAccount* account = nullptr;
    std::string token;
    std::int64_t exp = 0;
  };

  std::int64_t NowLocked() const;
  PublisherAccount& FindOrCreateLocked(std::string_view deviceId);
  std::string TokenLocked(const PublisherAccount& account, std::int64_t exp) const;
  std::optional<PublisherAnswer> Authorize(std::string_view authorization, Caller& caller);
  Json UserObject(const PublisherAccount& account, const std::string& token,
                  std::int64_t exp) const;
  Json AdsCountdown(const PublisherAccount& account) const;
  int GameConfigInt(std::string_view key, int fallback) const;

  PublisherAnswer Login(std::string_view body);
  PublisherAnswer Info(const Caller& caller);
  PublisherAnswer SaveAll(PublisherAccount& account, std::string_view body);
  PublisherAnswer AddCurrency(PublisherAccount& account, std::string_view path,
                              std::string_view body);
  PublisherAnswer GetMoney(const PublisherAccount& account);
  PublisherAnswer WinLose(PublisherAccount& account, std::string_view body);
  PublisherAnswer Sync(PublisherAccount& account, std::string_view body);
  PublisherAnswer TypeAds(PublisherAccount& account, std::string_view body);
  PublisherAnswer PollReward(PublisherAccount& account);
  PublisherAnswer RewardReceived(PublisherAccount& account, std::string_view body);
  PublisherAnswer Click(int& counter);

  mutable std::mutex mutex_;
  PublisherApiSettings settings_;
  std::map<std::string, PublisherAccount, std::less<>> accounts_;  // by device id
  std::uint64_t nextId_ = 1;
};

}  // namespace test_support
