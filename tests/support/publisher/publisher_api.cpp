/*
 * Plays the publisher's server in memory: Handle takes the parts of one HTTP request, finds the
 * route, checks the bearer token and passes the account to the endpoint's method. Login is the
 * exception, since it creates the account and issues the token that the other endpoints ask for.
 * Accounts and settings share one mutex, which the public methods take and the private ones expect
 * to be held already. A rewarded ad passes through several calls: TypeAds announces it,
 * ConfirmAdReward may confirm it, PollReward credits it and RewardReceived closes it.
 */
#include "tests/support/publisher/publisher_api.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "services/net/orvia_routes.h"
#include "tests/support/publisher/hs256_token.h"

namespace test_support {
namespace {

using Json = nlohmann::ordered_json;

// Counted in bytes. Saved game data is exempt and is read without a limit.
constexpr std::size_t kMaxTextMember = 256;
// Beyond this TypeAds drops the oldest reward, whose id RewardReceived then no longer finds.
constexpr std::size_t kMaxRewardsKept = 20;

// What a route does, apart from its path: five routes share Currency, and AddCurrency tells them
// apart by path.
enum class Endpoint {
  Login,
  Info,
  SaveAll,
  Currency,
  GetMoney,
  WinLose,
  Sync,
  TypeAds,
  Reward,
  Received,
  TapjoyClick,
  FyberClick,
};

// The server's endpoints, each one of the client's route table.
struct RouteEntry {
  Orvia::SDK::ServerRoute route;
  Endpoint endpoint;
};

using Orvia::SDK::OrviaRoutes;

constexpr std::array kRoutes = {
    RouteEntry{OrviaRoutes::kLogin, Endpoint::Login},
    RouteEntry{OrviaRoutes::kInfo, Endpoint::Info},
    RouteEntry{OrviaRoutes::kSaveAll, Endpoint::SaveAll},
    RouteEntry{OrviaRoutes::kCoin, Endpoint::Currency},
    RouteEntry{OrviaRoutes::kExp, Endpoint::Currency},
    RouteEntry{OrviaRoutes::kLevelMapCurrent, Endpoint::Currency},
    RouteEntry{OrviaRoutes::kHighRecord, Endpoint::Currency},
    RouteEntry{OrviaRoutes::kMoney, Endpoint::Currency},
    RouteEntry{OrviaRoutes::kGetMoney, Endpoint::GetMoney},
    RouteEntry{OrviaRoutes::kWinLose, Endpoint::WinLose},
    RouteEntry{OrviaRoutes::kSync, Endpoint::Sync},
    RouteEntry{OrviaRoutes::kTypeAds, Endpoint::TypeAds},
    RouteEntry{OrviaRoutes::kReward, Endpoint::Reward},
    RouteEntry{OrviaRoutes::kReceived, Endpoint::Received},
    RouteEntry{OrviaRoutes::kTapjoyClick, Endpoint::TapjoyClick},
    RouteEntry{OrviaRoutes::kFyberClick, Endpoint::FyberClick},
};
// Compares the counts alone, so a route added to the client's table stops the build until it gets
// a row here.
static_assert(kRoutes.size() == OrviaRoutes::kAll.size(), "an endpoint of the table is not served");

// Ties a path to the JSON member it reads and the account field it changes, so that AddCurrency
// needs no code per currency.
struct Currency {
  std::string_view path;
  std::string_view member;
  int PublisherAccount::*field;
};

// Each route mapped to Endpoint::Currency needs an entry here, because AddCurrency uses the result
// of its search directly.
constexpr std::array kCurrencies = {
    Currency{OrviaRoutes::kCoin.path, "coin", &PublisherAccount::coin},
    Currency{OrviaRoutes::kExp.path, "exp", &PublisherAccount::exp},
    Currency{OrviaRoutes::kLevelMapCurrent.path, "levelMapCurrent",
             &PublisherAccount::levelMapCurrent},
    Currency{OrviaRoutes::kHighRecord.path, "highRecord", &PublisherAccount::highRecord},
    Currency{OrviaRoutes::kMoney.path, "money", &PublisherAccount::money},
};

PublisherAnswer BadRequest(std::string_view message) {
  return ErrorAnswer(400, "BAD_REQUEST", message);
}

PublisherAnswer Updated(const Json& data) {
  return EnvelopeAnswer(200, true, data, "UPDATE_SUCCESS", "Update success.");
}

// None for invalid JSON and also for valid JSON of another kind, such as an array or a number. The
// parser reports errors by a discarded value, not by throwing.
std::optional<Json> ParseObject(std::string_view body) {
  auto value = Json::parse(body, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

// An optional 32-bit integer member; false when it is present with another type or range.
bool ReadInt(const Json& object, std::string_view name, std::optional<int>& out) {
  const auto it = object.find(name);
  // A missing member counts as success and leaves `out` empty, so callers that require the member
  // must test `out` as well.
  if (it == object.end()) return true;
  if (!it->is_number_integer()) return false;
  // The parser stores non-negative integers as unsigned. Checking them in that type matters for
  // huge values: 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass
  // the range check.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// An optional text member; a JSON null is accepted only when `allowNull`.
bool ReadText(const Json& object, std::string_view name, std::size_t maxLength, bool allowNull,
              std::optional<std::string>& out, bool& isNull) {
  isNull = false;
  const auto it = object.find(name);
  if (it == object.end()) return true;
  // Null leaves `out` empty just as a missing member does; `isNull` lets SaveAll tell "clear it"
  // from "leave it alone".
  if (it->is_null() && allowNull) {
    isNull = true;
    return true;
  }
  if (!it->is_string()) return false;
  const auto& text = it->get_ref<const std::string&>();
  if (text.size() > maxLength) return false;
  out = text;
  return true;
}

// For members where null is no valid value: it is refused like any other wrong type.
bool ReadText(const Json& object, std::string_view name, std::size_t maxLength,
              std::optional<std::string>& out) {
  bool isNull = false;
  return ReadText(object, name, maxLength, false, out, isNull);
}

// Formats in UTC, with the milliseconds fixed at 000: second 0 gives "1970-01-01T00:00:00.000Z".
std::string IsoTime(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  // gmtime_r returns null when the year does not fit its int field.
  if (gmtime_r(&t, &utc) == nullptr) return "1970-01-01T00:00:00.000Z";
  // Large enough for six ints at their widest, 66 characters, plus 10 fixed characters and the
  // terminator.
  std::array<char, 80> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.000Z", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text.data();
}

// Up to six characters of the prefix plus the counter as 18 hexadecimal digits, 24 in all for a
// six-character prefix. Counter 10 gives the prefix, seventeen zeros and "a". A 64-bit counter
// needs at most 16 digits, so it is never cut.
std::string ObjectId(std::string_view prefix, std::uint64_t counter) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.6s%018llx", std::string(prefix).c_str(),
                static_cast<unsigned long long>(counter));
  return text.data();
}

// Adds in 64 bits and clamps to the int range, so 2147483647 plus 1 stays 2147483647 instead of
// overflowing.
int SaturatingAdd(int value, int amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PublisherApi::PublisherApi(PublisherApiSettings settings) : settings_(std::move(settings)) {}

// The lock is held for the whole request, so requests run one after another and an endpoint sees
// no half-made change by another thread. The methods called from here must use NowLocked and the
// other "Locked" helpers rather than the public methods that lock again.
PublisherAnswer PublisherApi::Handle(std::string_view method, std::string_view path,
                                     std::string_view authorization, std::string_view body) {
  std::lock_guard lock(mutex_);
  bool knownPath = false;
  const RouteEntry* route = nullptr;
  for (const auto& entry : kRoutes) {
    // The scan goes on after a path match, since another row may hold the same path with a
    // different method. A known path without the right method gives 405, an unknown path 404.
    if (entry.route.path != path) continue;
    knownPath = true;
    if (entry.route.method == method) route = &entry;
  }
  if (!knownPath) return ErrorAnswer(404, "NOT_FOUND", "Not found.");
  if (route == nullptr) return ErrorAnswer(405, "METHOD_NOT_ALLOWED", "Method not allowed.");
  // Must come before Authorize: a device logging in for the first time has neither a token nor an
  // account.
  if (route->endpoint == Endpoint::Login) return Login(body);

  Caller caller;
  if (auto refusal = Authorize(authorization, caller)) return *refusal;
  PublisherAccount& account = *caller.account;
  switch (route->endpoint) {
    // Already answered above; the case keeps the switch complete.
    case Endpoint::Login:
      break;
    case Endpoint::Info:
      return Info(caller);
    case Endpoint::SaveAll:
      return SaveAll(account, body);
    case Endpoint::Currency:
      return AddCurrency(account, path, body);
    case Endpoint::GetMoney:
      return GetMoney(account);
    case Endpoint::WinLose:
      return WinLose(account, body);
    case Endpoint::Sync:
      return Sync(account, body);
    case Endpoint::TypeAds:
      return TypeAds(account, body);
    case Endpoint::Reward:
      return PollReward(account);
    case Endpoint::Received:
      return RewardReceived(account, body);
    case Endpoint::TapjoyClick:
      return Click(account.tapjoyClicks);
    case Endpoint::FyberClick:
      return Click(account.fyberClicks);
  }
  return ErrorAnswer(500, "INTERNAL_ERROR", "Internal error.");
}

// Authorize verifies with the current secret, so after a change tokens signed with the previous
// one are refused with "Invalid token signature."
void PublisherApi::SetTokenSecret(std::string secret) {
  if (secret.empty()) throw std::invalid_argument("token secret must not be empty");
  std::lock_guard lock(mutex_);
  settings_.tokenSecret = std::move(secret);
}

// Affects later logins; tokens already issued keep their "exp". A negative lifetime makes Login
// issue tokens that are already expired.
void PublisherApi::SetTokenLifetime(std::chrono::seconds lifetime) {
  std::lock_guard lock(mutex_);
  settings_.tokenLifetime = lifetime;
}

// While this is set, PollReward neither counts polls nor credits a reward until ConfirmAdReward
// has marked it.
void PublisherApi::SetRewardNeedsAdNetworkConfirmation(bool needed) {
  std::lock_guard lock(mutex_);
  settings_.rewardNeedsAdNetworkConfirmation = needed;
}

// Marks the newest reward of an account with this advertising id; the crediting itself is left to
// PollReward. Returns false when no such account has a reward, or when the reward found is already
// credited or received. Repeating the call before the credit returns true again.
bool PublisherApi::ConfirmAdReward(std::string_view adsId) {
  std::lock_guard lock(mutex_);
  for (auto& [deviceId, account] : accounts_) {
    // Accounts that share the id but have no rewards are passed over, so that a later one can
    // still match.
    if (account.adsId != adsId || account.rewards.empty()) continue;
    PublisherReward& reward = account.rewards.back();
    if (reward.received || reward.credited) return false;
    reward.verified = true;
    return true;
  }
  return false;
}

// With 0 the first counted poll credits the reward. With 2 the first two answer "REWARD_NOT_FOUND"
// and the third credits it.
void PublisherApi::SetRewardPollsBeforeCredit(int polls) {
  if (polls < 0) throw std::invalid_argument("polls before credit must be 0 or more");
  std::lock_guard lock(mutex_);
  settings_.rewardPollsBeforeCredit = polls;
}

// Used when a reward is credited. Cooldowns already running keep their stored end.
void PublisherApi::SetAdCooldownSeconds(int seconds) {
  if (seconds < 0) throw std::invalid_argument("ad cooldown must be 0 or more seconds");
  std::lock_guard lock(mutex_);
  settings_.adCooldownSeconds = seconds;
}

void PublisherApi::SetGameConfig(nlohmann::ordered_json config) {
  if (!config.is_object()) throw std::invalid_argument("game configuration must be an object");
  std::lock_guard lock(mutex_);
  settings_.gameConfig = std::move(config);
}

// A null record removes the member from the user object instead of sending it as null. An unknown
// name throws and changes nothing.
void PublisherApi::SetKeyRecord(std::string_view name, nlohmann::ordered_json record) {
  if (!record.is_null() && !record.is_object()) {
    throw std::invalid_argument("key record must be an object or null");
  }
  std::lock_guard lock(mutex_);
  if (name == "ironSource") {
    settings_.ironSource = std::move(record);
  } else if (name == "tapJoy") {
    settings_.tapJoy = std::move(record);
  } else if (name == "fyber") {
    settings_.fyber = std::move(record);
  } else if (name == "adMob") {
    settings_.adMob = std::move(record);
  } else {
    throw std::invalid_argument("unknown key record: " + std::string(name));
  }
}

// An empty function brings back the system clock. The clock is called with the lock held.
void PublisherApi::SetClock(std::function<std::int64_t()> clock) {
  std::lock_guard lock(mutex_);
  settings_.clock = std::move(clock);
}

std::int64_t PublisherApi::Now() const {
  std::lock_guard lock(mutex_);
  return NowLocked();
}

// Signs a token for any device id and any expiry, past ones included, without creating an account.
// For an unknown device the token has an empty "id", and Authorize answers "Unknown account."
// until that device has an account.
std::string PublisherApi::IssueToken(std::string_view deviceId, std::int64_t exp) const {
  std::lock_guard lock(mutex_);
  PublisherAccount account;
  if (const auto it = accounts_.find(deviceId); it != accounts_.end()) account = it->second;
  account.deviceId = std::string(deviceId);
  return TokenLocked(account, exp);
}

// Returns a copy, so the caller can inspect it without the lock and later requests do not change
// it.
std::optional<PublisherAccount> PublisherApi::Account(std::string_view deviceId) const {
  std::lock_guard lock(mutex_);
  const auto it = accounts_.find(deviceId);
  if (it == accounts_.end()) return std::nullopt;
  return it->second;
}

// Creates the account when the device is new, so state can be prepared before the first login.
// `edit` runs with the lock held, and no request sees the account half edited.
void PublisherApi::UpdateAccount(std::string_view deviceId,
                                 const std::function<void(PublisherAccount&)>& edit) {
  if (deviceId.empty()) throw std::invalid_argument("device id must not be empty");
  std::lock_guard lock(mutex_);
  PublisherAccount& account = FindOrCreateLocked(deviceId);
  edit(account);
  // The key of the map and the record must agree.
  account.deviceId = std::string(deviceId);
}

std::size_t PublisherApi::AccountCount() const {
  std::lock_guard lock(mutex_);
  return accounts_.size();
}

// Tokens issued earlier still verify, but Authorize finds no account for them until the device
// logs in again. The id counter goes on, so new accounts do not repeat old ids.
void PublisherApi::ResetAccounts() {
  std::lock_guard lock(mutex_);
  accounts_.clear();
}

std::int64_t PublisherApi::NowLocked() const {
  return settings_.clock ? settings_.clock() : SystemNow();
}

PublisherAccount& PublisherApi::FindOrCreateLocked(std::string_view deviceId) {
  auto it = accounts_.find(deviceId);
  if (it != accounts_.end()) return it->second;
  PublisherAccount account;
  // The counter is shared with the rewards made in TypeAds, so ids of consecutive accounts can
  // have gaps.
  account.id = ObjectId("64f1a0", nextId_++);
  account.deviceId = std::string(deviceId);
  account.createdAt = NowLocked();
  account.lastLogin = account.createdAt;
  return accounts_.emplace(std::string(deviceId), std::move(account)).first->second;
}

// Authorize finds the account by "deviceId" and the expiry by "exp"; it does not read "id" or
// "iat".
std::string PublisherApi::TokenLocked(const PublisherAccount& account, std::int64_t exp) const {
  const Json payload = {
      {"id", account.id}, {"deviceId", account.deviceId}, {"iat", NowLocked()}, {"exp", exp}};
  return SignHs256Token(payload, settings_.tokenSecret);
}

// Returns the refusal, or none when the token is accepted. `caller` is filled only in that last
// case, and its account pointer refers into the map, so it is valid while the caller holds the
// lock.
std::optional<PublisherAnswer> PublisherApi::Authorize(std::string_view authorization,
                                                       Caller& caller) {
  constexpr std::string_view kBearer = "Bearer ";
  // The match is case-sensitive and includes the space. substr shortens to the available text, so
  // a shorter header is refused here without throwing.
  if (authorization.substr(0, kBearer.size()) != kBearer) {
    return ErrorAnswer(401, "UNAUTHORIZED", "Missing token.");
  }
  const std::string_view token = authorization.substr(kBearer.size());
  if (token.empty()) return ErrorAnswer(401, "UNAUTHORIZED", "Missing token.");
  const auto verified = VerifyHs256Token(token, settings_.tokenSecret, NowLocked());
  switch (verified.check) {
    case TokenCheck::Malformed:
      return ErrorAnswer(401, "UNAUTHORIZED", "Invalid token.");
    case TokenCheck::BadSignature:
      return ErrorAnswer(401, "UNAUTHORIZED", "Invalid token signature.");
    case TokenCheck::Expired:
      return ErrorAnswer(401, "UNAUTHORIZED", "Token expired.");
    case TokenCheck::Valid:
      break;
  }
  // A valid signature proves nothing about the members, so "deviceId" is still checked for
  // presence and type.
  const auto deviceId = verified.payload.find("deviceId");
  if (deviceId == verified.payload.end() || !deviceId->is_string()) {
    return ErrorAnswer(401, "UNAUTHORIZED", "Invalid token.");
  }
  const auto it = accounts_.find(deviceId->get_ref<const std::string&>());
  if (it == accounts_.end()) return ErrorAnswer(401, "UNAUTHORIZED", "Unknown account.");
  caller.account = &it->second;
  caller.token = std::string(token);
  caller.exp = verified.payload["exp"].is_number_unsigned()
                   ? std::numeric_limits<std::int64_t>::max()
                   : verified.payload["exp"].get<std::int64_t>();
  return std::nullopt;
}

// The user record that Login and Info both send. Token and expiry are passed in because Login has
// just made them, while Info repeats those of the request.
Json PublisherApi::UserObject(const PublisherAccount& account, const std::string& token,
                              std::int64_t exp) const {
  Json user;
  user["accessToken"] = token;
  user["timeExpired"] = IsoTime(exp);
  user["gamePackageId"] = account.gamePackageId;
  user["gameId"] = 0;
  user["deviceId"] = account.deviceId;
  user["adsId"] = account.adsId;
  user["platform"] = account.platform;
  user["gameConfig"] = settings_.gameConfig;
  user["locked"] = account.locked;
  user["coin"] = account.coin;
  user["money"] = account.money;
  user["exp"] = account.exp;
  user["levelMapCurrent"] = account.levelMapCurrent;
  user["highRecord"] = account.highRecord;
  // Sent as null when nothing was saved, which differs from a saved empty text.
  user["gameData"] = account.gameData ? Json(*account.gameData) : Json(nullptr);
  user["win"] = account.win;
  user["lose"] = account.lose;
  // A record that is not set is left out entirely.
  if (!settings_.ironSource.is_null()) user["ironSource"] = settings_.ironSource;
  if (!settings_.tapJoy.is_null()) user["tapJoy"] = settings_.tapJoy;
  if (!settings_.fyber.is_null()) user["fyber"] = settings_.fyber;
  if (!settings_.adMob.is_null()) user["adMob"] = settings_.adMob;
  user["adsCountdown"] = AdsCountdown(account);
  user["_id"] = account.id;
  user["createdAt"] = IsoTime(account.createdAt);
  user["lastLogin"] = IsoTime(account.lastLogin);
  user["__v"] = 0;
  user["id"] = account.id;
  return user;
}

// Turns stored end times into seconds left: an end of 130 gives 30 at time 100 and 0 at time 140.
// Finished cooldowns stay listed with 0.
Json PublisherApi::AdsCountdown(const PublisherAccount& account) const {
  const std::int64_t now = NowLocked();
  // Made an object at once, so an account without cooldowns sends {} and not null.
  Json countdown = Json::object();
  for (const auto& [key, end] : account.cooldownEnds) {
    const std::int64_t left =
        std::clamp<std::int64_t>(end - now, 0, std::numeric_limits<int>::max());
    countdown[key] = static_cast<int>(left);
  }
  return countdown;
}

// The fallback applies when the key is missing or its value is not an integer, is negative or
// exceeds the int range. A fractional type such as 5.0 counts as no integer.
int PublisherApi::GameConfigInt(std::string_view key, int fallback) const {
  const auto it = settings_.gameConfig.find(key);
  if (it == settings_.gameConfig.end() || !it->is_number_integer()) return fallback;
  const auto v = it->get<std::int64_t>();
  if (v < 0 || v > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(v);
}

PublisherAnswer PublisherApi::Login(std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return BadRequest("Body is not a JSON object.");
  std::optional<std::string> deviceId, adsId, gamePackageId;
  std::optional<int> platform;
  if (!ReadText(*request, "deviceId", kMaxTextMember, deviceId) || !deviceId || deviceId->empty()) {
    return BadRequest("deviceId is required.");
  }
  // A device without an advertising id (or whose lookup failed) sends "adsId": null.
  bool adsIdNull = false;
  if (!ReadText(*request, "adsId", kMaxTextMember, true, adsId, adsIdNull) ||
      !ReadText(*request, "gamePackageId", kMaxTextMember, gamePackageId) ||
      !ReadInt(*request, "platform", platform)) {
    return BadRequest("adsId and gamePackageId must be texts, platform a number.");
  }
  // Reached after all members have passed, so a refused login leaves no account behind.
  PublisherAccount& account = FindOrCreateLocked(*deviceId);
  // A missing or null "adsId" keeps the one stored by an earlier login.
  if (adsId) account.adsId = *adsId;
  if (gamePackageId) account.gamePackageId = *gamePackageId;
  if (platform) account.platform = *platform;
  account.logins += 1;
  account.lastLogin = NowLocked();
  const std::int64_t exp = NowLocked() + settings_.tokenLifetime.count();
  return EnvelopeAnswer(200, true, UserObject(account, TokenLocked(account, exp), exp),
                        "LOGIN_SUCCESS", "Login success ");
}

// Hands back the request's own token; unlike Login it neither issues a new one nor counts a login.
PublisherAnswer PublisherApi::Info(const Caller& caller) {
  return EnvelopeAnswer(200, true, UserObject(*caller.account, caller.token, caller.exp),
                        "LOGIN_SUCCESS", "Login success ");
}

// Sets the values sent, while AddCurrency adds to them: {"coin": 50} here makes the total 50.
// Members that are missing keep their stored value, and "money" is not read.
PublisherAnswer PublisherApi::SaveAll(PublisherAccount& account, std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return BadRequest("Body is not a JSON object.");
  std::optional<int> coin, exp, levelMapCurrent, highRecord;
  std::optional<std::string> gameData;
  bool gameDataNull = false;
  if (!ReadInt(*request, "coin", coin) || !ReadInt(*request, "exp", exp) ||
      !ReadInt(*request, "levelMapCurrent", levelMapCurrent) ||
      !ReadInt(*request, "highRecord", highRecord) ||
      !ReadText(*request, "gameData", std::numeric_limits<std::size_t>::max(), true, gameData,
                gameDataNull)) {
    return BadRequest(
        "coin, exp, levelMapCurrent and highRecord must be numbers, "
        "gameData a text.");
  }
  // All members are checked before any is applied.
  if (coin) account.coin = *coin;
  if (exp) account.exp = *exp;
  if (levelMapCurrent) account.levelMapCurrent = *levelMapCurrent;
  if (highRecord) account.highRecord = *highRecord;
  if (gameData) account.gameData = std::move(gameData);
  // An explicit null erases the saved game; a missing member leaves it.
  if (gameDataNull) account.gameData.reset();
  return Updated(Json::object());
}

// The number sent is a difference and may be negative: with 100 coins, {"coin": -30} stores 70,
// and the answer carries that new total.
PublisherAnswer PublisherApi::AddCurrency(PublisherAccount& account, std::string_view path,
                                          std::string_view body) {
  const auto currency = std::find_if(kCurrencies.begin(), kCurrencies.end(),
                                     [&](const Currency& c) { return c.path == path; });
  const auto request = ParseObject(body);
  if (!request) return BadRequest("Body is not a JSON object.");
  std::optional<int> amount;
  if (!ReadInt(*request, currency->member, amount) || !amount) {
    return BadRequest(std::string(currency->member) + " must be a number.");
  }
  int& field = account.*(currency->field);
  // Computed in 64 bits so the range check sees the true sum. A result outside int is refused
  // rather than clamped, and the field stays as it was.
  const std::int64_t next = static_cast<std::int64_t>(field) + *amount;
  if (next < std::numeric_limits<int>::min() || next > std::numeric_limits<int>::max()) {
    return BadRequest("Value out of range.");
  }
  // Money alone may not go below zero; the other four values may.
  if (currency->field == &PublisherAccount::money && next < 0) {
    return ErrorAnswer(400, "NOT_ENOUGH_MONEY", "Not enough money.");
  }
  field = static_cast<int>(next);
  return Updated(Json{{std::string(currency->member), field}});
}

// "data" is the bare number here, not an object.
PublisherAnswer PublisherApi::GetMoney(const PublisherAccount& account) {
  return EnvelopeAnswer(200, true, Json(account.money), "GET_SUCCESS", "Get data success.");
}

PublisherAnswer PublisherApi::WinLose(PublisherAccount& account, std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return BadRequest("Body is not a JSON object.");
  const auto result = request->find("result");
  if (result == request->end() || !result->is_boolean()) {
    return BadRequest("result must be a boolean.");
  }
  int& counter = result->get<bool>() ? account.win : account.lose;
  counter = SaturatingAdd(counter, 1);
  return Updated(Json{{"win", account.win}, {"lose", account.lose}});
}

// Stores the saved game like SaveAll, but the text is required and null is refused, so this
// endpoint cannot erase it.
PublisherAnswer PublisherApi::Sync(PublisherAccount& account, std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return BadRequest("Body is not a JSON object.");
  std::optional<std::string> gameData;
  if (!ReadText(*request, "gameData", std::numeric_limits<std::size_t>::max(), gameData) ||
      !gameData) {
    return BadRequest("gameData must be a text.");
  }
  account.gameData = std::move(gameData);
  return Updated(Json::object());
}

// The new reward becomes the current one. ConfirmAdReward and PollReward look at the last entry
// alone, so an older reward not yet credited can no longer be credited.
PublisherAnswer PublisherApi::TypeAds(PublisherAccount& account, std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return BadRequest("Body is not a JSON object.");
  std::optional<int> typeAds;
  std::optional<std::string> countdownKey;
  if (!ReadInt(*request, "typeAds", typeAds) || !typeAds || *typeAds < 0 || *typeAds > 2) {
    return BadRequest("typeAds must be 0, 1 or 2.");
  }
  if (!ReadText(*request, "typeAdsCountdown", kMaxTextMember, countdownKey)) {
    return BadRequest("typeAdsCountdown must be a text.");
  }
  PublisherReward reward;
  reward.id = ObjectId("65b2c0", nextId_++);
  reward.typeAds = *typeAds;
  reward.countdownKey = countdownKey.value_or("");
  // The amount is fixed at the announcement; a later SetGameConfig does not change it.
  reward.amount = *typeAds == 1   ? GameConfigInt("rate", 1)
                  : *typeAds == 2 ? GameConfigInt("rateRewardedInterstitial", 1)
                                  : 1;
  account.rewards.push_back(std::move(reward));
  if (account.rewards.size() > kMaxRewardsKept) account.rewards.erase(account.rewards.begin());
  return Updated(Json::object());
}

// One poll may both credit the reward and report it. Once credited, further polls repeat the
// success without paying again, until RewardReceived closes the reward.
PublisherAnswer PublisherApi::PollReward(PublisherAccount& account) {
  PublisherReward* reward = account.rewards.empty() ? nullptr : &account.rewards.back();
  const bool confirmed =
      reward != nullptr && (reward->verified || !settings_.rewardNeedsAdNetworkConfirmation);
  // Polls made before the confirmation are not counted, so the configured number of waits starts
  // after it.
  if (reward != nullptr && !reward->received && !reward->credited && confirmed) {
    reward->polls += 1;
    if (reward->polls > settings_.rewardPollsBeforeCredit) {
      // The ad network's server-side confirmation arrives: the reward is credited.
      reward->credited = true;
      // Type 0 adds no money, although the answer still carries its amount; it can still start a
      // cooldown.
      if (reward->typeAds != 0) account.money = SaturatingAdd(account.money, reward->amount);
      if (!reward->countdownKey.empty()) {
        account.cooldownEnds[reward->countdownKey] = NowLocked() + settings_.adCooldownSeconds;
      }
    }
  }
  // "Not yet" is no HTTP error: the status is 200 and "isSuccess" false.
  if (reward == nullptr || reward->received || !reward->credited) {
    return EnvelopeAnswer(200, false, Json::object(), "REWARD_NOT_FOUND",
                          "No reward credited yet.");
  }
  const Json data = {{"amount", reward->amount}, {"isSuccess", true},
                     {"isReceived", false},      {"user", account.id},
                     {"id", reward->id},         {"adsCountdown", AdsCountdown(account)}};
  return EnvelopeAnswer(200, true, data, "GET_SUCCESS", "Get data success.");
}

// Marks the reward as received and pays nothing, since PollReward added the money when it credited
// it. The answer returns the current totals.
PublisherAnswer PublisherApi::RewardReceived(PublisherAccount& account, std::string_view body) {
  const auto request = ParseObject(body);
  if (!request) return BadRequest("Body is not a JSON object.");
  std::optional<std::string> rewardId;
  bool isNull = false;
  if (!ReadText(*request, "rewardId", kMaxTextMember, true, rewardId, isNull)) {
    return BadRequest("rewardId must be a text.");
  }
  // Searches all kept rewards, not just the newest, so a credited one can be closed after another
  // ad was announced. A missing or null id matches none.
  const auto reward =
      std::find_if(account.rewards.begin(), account.rewards.end(),
                   [&](const PublisherReward& r) { return rewardId && r.id == *rewardId; });
  if (reward == account.rewards.end() || !reward->credited) {
    return ErrorAnswer(400, "REWARD_NOT_FOUND", "Reward not found.");
  }
  if (reward->received) {
    return ErrorAnswer(400, "REWARD_ALREADY_RECEIVED", "Reward already received.");
  }
  reward->received = true;
  return Updated(Json{{"coin", account.coin}, {"money", account.money}});
}

// Works on the counter Handle passes by reference, so both click endpoints share it.
PublisherAnswer PublisherApi::Click(int& counter) {
  counter = SaturatingAdd(counter, 1);
  return Updated(Json::object());
}

}  // namespace test_support
