#pragma once
// The player's account record: the server's identity fields, the player's values (coins,
// money shown as gems, experience, level map, high record, wins, losses, the game's own data
// as JSON text), the game configuration, the ad and offer-wall keys and the ad cooldowns.
// One record per process, created by the first login attempt and refreshed in place after.
//
// Coins, experience, level map, high record and game data change locally: each change is
// written to the encrypted local store, marked there as unsent, raises its event and arms
// one auto-save that sends all five values to the server 60 s of game time later in one
// request (backing off after a failure). The values last accepted by the server are kept
// (CacheDataSyncServer), so an unchanged save sends nothing. Only an acknowledged save
// clears the unsent mark; a login that finds it merges the server's answer with the local
// changes (AccountSyncState) and sends the merged record at once. Money changes only
// through the server. Main thread only; pending saves stop when the record is destroyed.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "services/account/account_sync_state.h"
#include "services/account/ad_cooldown_helper.h"
#include "services/account/cache_orvia_user_sync_server.h"
#include "services/account/key_records.h"
#include "services/account/orvia_result_request.h"
#include "services/account/platform.h"
#include "services/net/web_request.h"

namespace Orvia::SDK {

class OrviaUser : public engine::Object {
 public:
  // Keys of the encrypted local store.
  static constexpr const char* kCoinKey = "Coin";
  static constexpr const char* kMoneyKey = "Money";
  static constexpr const char* kExpKey = "Exp";
  static constexpr const char* kLevelMapCurrentKey = "LevelMapCurrent";
  static constexpr const char* kHighRecordKey = "HighRecord";
  static constexpr const char* kGameDataKey = "GameData";

  // Game time (scaled) from the first change to its auto-save.
  static constexpr double kAutoSaveDelaySeconds = 60;
  // Longest wait for the last save while the app quits, a token renewal included.
  static constexpr double kQuitSaveTimeoutSeconds = 3;
  // Longest wait (unscaled) between two attempts of a failing auto-save.
  static constexpr double kMaxBackoffSeconds = 60;

  // From a server user object; starts one full save. Create with std::make_shared.
  explicit OrviaUser(const nlohmann::ordered_json& data);
  // From the local store (offline).
  OrviaUser();
  ~OrviaUser() override;

  std::string gamePackageId;
  int gameId = 0;
  std::string deviceId;
  std::string adsId;  // the ad network and Tapjoy use it as the player's id
  Platform platform = Platform::Android;
  bool locked = false;
  std::optional<TapJoyKey> tapJoy;
  std::optional<FyberKey> fyber;
  std::optional<IronSourceKey> ironSource;
  std::optional<AdsMobKey> adMob;
  AdCooldownHelper adCooldownHelper;

  engine::Event<int> onChangeCoin;
  engine::Event<int> onChangeMoney;
  engine::Event<int> onChangeExp;
  engine::Event<int> onChangeLevelMapCurrent;
  engine::Event<std::string> onChangeGameData;
  engine::Event<int> onChangeHighRecord;
  engine::Event<> onReLoadUser;  // the record was filled from a server user object

  bool isRunAutoSave = false;  // an auto-save is armed (waiting or saving)
  bool isLocalData = false;    // built from the local store
  CacheOrviaUserSyncServer CacheDataSyncServer;

  const std::string& Id() const { return _id; }
  int Coin() const { return _coin; }
  int Exp() const { return _exp; }
  int LevelMapCurrent() const { return _levelMapCurrent; }
  int HighRecord() const { return _highRecord; }
  const std::string& GameData() const { return _gameData; }
  int Win() const { return _win; }
  int Lose() const { return _lose; }
  // The local store's "Money" for a record built from local data, else the server's value.
  int Money() const;

  // Each setter writes the local store, arms the auto-save and raises its event (also when
  // the value is unchanged).
  void SetCoin(int value);
  void SetExp(int value);
  void SetLevelMapCurrent(int value);
  void SetHighRecord(int value);
  void SetGameData(std::string value);

  // Fills the record from a server user object, without setters, events or auto-save. Each
  // member is read on its own: one of the wrong type (or out of range) is logged and keeps
  // its previous value, and the members after it are still read.
  // `acksBefore`, when given, is AcknowledgedSaves() from when the answer was asked for: if
  // a save has been acknowledged since, the answer's five values predate it and the record
  // keeps its own.
  void LoadUser(const nlohmann::ordered_json& data,
                std::optional<std::uint64_t> acksBefore = std::nullopt);
  // Full saves the server has acknowledged in this process.
  std::uint64_t AcknowledgedSaves() const { return acknowledgedSaves_; }

  // One value of the game configuration; T's default when the key is missing, and also
  // (with an error line) when there is no configuration or the value does not convert. A
  // number goes through the range-checked conversion (engine::JsonNumber).
  template <class T>
  T GetConfig(const std::string& key) const;
  // The configuration's entry `key` as it is (null included); none when it is missing, and
  // also (with an error line) when the record has no configuration.
  std::optional<nlohmann::ordered_json> FindConfig(const std::string& key) const;

  engine::Task<OrviaResultRequest> AddCoinAsync(int coin);
  engine::Task<OrviaResultRequest> AddExpAsync(int exp);
  engine::Task<OrviaResultRequest> SetHighRecordAsync(int highRecord);
  // Adds `levelMapCurrent` to the current level map.
  engine::Task<OrviaResultRequest> SetLevelMapCurrentAsync(int levelMapCurrent);
  engine::Task<OrviaResultRequest> SaveDataAsync(std::string data);
  // Money through the server; the new value also goes to the local store's "Money".
  engine::Task<OrviaResultRequest> AddMoneyAsync(int money);
  engine::Task<OrviaResultRequest> UseMoneyAsync(int money);
  // Absent when the HTTP layer reports code 0 or 4.
  engine::Task<std::optional<OrviaResultRequest>> GetMoneyAsync();
  engine::Task<std::optional<OrviaResultRequest>> SetWinLoseAsync(bool isWin);
  // Spends all money, zeroes coins, experience, level map and game data, saves.
  engine::Task<void> ResetData();

  std::string GetData() const { return _gameData; }
  std::string ToString() const;

  // The app loses focus or pauses: a waiting auto-save is sent at once.
  void SavePendingNow();
  // The app quits: unsent values are sent now, blocking up to kQuitSaveTimeoutSeconds, since
  // the frame loop stops. An expired token is renewed first within that limit; when it
  // cannot be, or the save fails, the change stays marked unsent and the next start sends
  // it.
  void SavePendingBeforeQuit();
  // The five values differ from those the server last accepted in this process.
  bool HasUnsentValues() const;
  // The local store marks changes as unsent: they survive a restart and are merged with the
  // server's values at the next login (AccountSyncState).
  bool HasUnsentChanges() const { return syncState_.unsent; }
  const AccountSyncState& SyncState() const { return syncState_; }
  // The auto-save's wait after `failures` failed saves in a row: 1, 2, 4 ... up to
  // kMaxBackoffSeconds, less up to a tenth (`jitter` in [0, 1) picks how much).
  static double BackoffSeconds(int failures, double jitter);

 private:
  void LoadDataLocal();
  static int ReadStoreInt(const char* key);
  static AccountValues ReadValuesFromStore();
  AccountValues CurrentValues() const;
  void AssignValues(const AccountValues& values);
  void WriteValuesToStore();
  // Sync state bookkeeping, each written to the local store at once.
  void MarkUnsent();
  AccountSyncState::AddedAttempt RecordAttempt(const AccountValues& values);
  // A full save on its way; `user` is cleared when the save's routine ends.
  struct SentAttempt {
    OrviaUser* user;
    AccountValues values;
    AccountSyncState::AddedAttempt added;
  };
  // After a save's answer came: a save refused before the server handled it was not taken.
  void ForgetIfRefused(const WebRequest& web, const AccountValues& values,
                       const AccountSyncState::AddedAttempt& added);
  void Acknowledge(const AccountValues& sent);
  // Arms the auto-save to send without its wait.
  void SaveSoon();
  // The held access token is missing or expired.
  static bool NeedsNewToken();
  static std::string ConvertFromBase64(const std::string& base64Input);
  static std::string ConvertToBase64(const std::string& input);
  std::string FullSaveBody(const std::string& gameDataBase64) const;

  engine::Task<void> AutoSave();
  engine::Task<void> WakeAutoSaveAfter(double seconds, engine::TimeKind kind,
                                       engine::Completion<void> wake);
  engine::Task<void> WaitForAutoSave(double seconds, engine::TimeKind kind);
  void StopAutoSaveTimer();
  engine::Task<std::optional<OrviaResultRequest>> SaveAllAsync();
  engine::Task<std::optional<OrviaResultRequest>> AddCurrency(std::string currency, int amount);
  void SetMoneyValue(int money);

  std::string _id;
  std::optional<nlohmann::ordered_json> gameConfig;
  int _coin = 0;
  int _money = 0;
  int _exp = 0;
  int _win = 0;
  int _lose = 0;
  int _levelMapCurrent = 0;
  int _highRecord = 0;
  std::string _gameData;

  std::optional<engine::Completion<void>> autoSaveWake_;  // set while the auto-save waits
  engine::Task<void> autoSaveTimer_;
  bool saveSoon_ = false;      // the next auto-save goes without the wait
  bool saveInFlight_ = false;  // a full save's request is out
  bool constructing_ = false;  // LoadUser runs inside the constructor
  AccountSyncState syncState_;
  std::uint64_t acknowledgedSaves_ = 0;
  std::minstd_rand jitter_{std::random_device{}()};
};

template <class T>
T OrviaUser::GetConfig(const std::string& key) const {
  const std::optional<nlohmann::ordered_json> entry = FindConfig(key);
  if (!entry) return T{};
  const std::string what = "GetConfig(\"" + key + "\")";
  if constexpr (std::is_arithmetic_v<T>) {
    return engine::JsonNumberOr<T>(*entry, T{}, what);
  } else {
    try {
      return entry->template get<T>();
    } catch (const std::exception& error) {
      engine::Log::Error(what + ": " + error.what());
      return T{};
    }
  }
}

}  // namespace Orvia::SDK
