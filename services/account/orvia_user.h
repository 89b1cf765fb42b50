#pragma once
// The player's account record: the server's identity fields, the player's values (coins,
// money shown as gems, experience, level map, high record, wins, losses, the game's own data
// as JSON text), the game configuration, the ad and offer-wall keys and the ad cooldowns.
// One record per process, created by the first login attempt and refreshed in place after.
//
// Coins, experience, level map, high record and game data change locally: each change is
// written to the encrypted local store, raises its event and arms one auto-save
// (AccountAutoSave) that sends all five values to the server 60 s of game time later in one
// request. The values the server holds are kept with the sync state in the local store
// (AccountSyncState): a save of those values sends nothing, and the local values hold
// unsent changes while they differ from them. A login or refresh reads the answer
// (UserAnswer), reconciles it with the local values (ReconcileAtLogin) and applies the
// result; what the server lacks then goes at once. Money changes only through the server.
// Main thread only; pending saves stop when the record is destroyed.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "services/account/account_auto_save.h"
#include "services/account/account_sync_state.h"
#include "services/account/ad_cooldown_helper.h"
#include "services/account/cache_orvia_user_sync_server.h"
#include "services/account/key_records.h"
#include "services/account/orvia_result_request.h"
#include "services/account/platform.h"
#include "services/account/user_answer.h"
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
  static constexpr double kAutoSaveDelaySeconds = AccountAutoSave::kDelaySeconds;
  // Longest wait for the last save while the app quits, a token renewal included.
  static constexpr double kQuitSaveTimeoutSeconds = 3;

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
  // The values the server holds, as the duplicate check of a full save compares them.
  CacheOrviaUserSyncServer CacheDataSyncServer() const;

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

  // Fills the record from a server user object, without setters or change events: reads it
  // (UserAnswer: a bad or missing member keeps its previous value), reconciles the five
  // values with the local ones, writes the store and raises onReLoadUser; values the server
  // lacks go at once. `acksBefore`, when given, is AcknowledgedSaves() from when the answer
  // was asked for: if a save has been acknowledged since, the answer's five values predate
  // it and the record keeps its own.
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
  // The five values differ from those the server holds: changes not yet acknowledged, which
  // survive a restart and are merged with the server's values at the next login.
  bool HasUnsentValues() const { return !(CurrentValues() == syncState_.acked); }
  const AccountSyncState& SyncState() const { return syncState_; }

 private:
  // How a full save decides that it has nothing to send.
  enum class SaveCheck {
    Server,  // the values equal those the server holds
    Zeros,   // all values are zero and the game data is empty: a new record confirms the
             // values it read back to the server once
  };

  void ApplyAnswer(const UserAnswer& answer, bool predatesAck);
  // A line for each value the answer left out that the record holds.
  void LogMissingValues(const std::vector<std::string>& missing) const;
  void LoadDataLocal();
  static int ReadStoreInt(const char* key);
  static AccountValues ReadValuesFromStore();
  AccountValues CurrentValues() const;
  void AssignValues(const AccountValues& values);
  void WriteValuesToStore();
  // Sync state bookkeeping, each written to the local store at once.
  bool RecordAttempt(const AccountValues& values);
  // A full save on its way; `user` is cleared when the save's routine ends.
  struct SentAttempt {
    OrviaUser* user;
    AccountValues values;
    bool added = false;
  };
  // After a save's answer came: a save that never reached the server, or that it refused
  // before handling it, was not taken.
  void SettleAttempt(const WebRequest& web, const AccountValues& values, bool added);
  // The server took `sent`; `added` is false when an earlier send of it was still remembered.
  void Acknowledge(const AccountValues& sent, bool added);
  // The change's store write is done: arms the auto-save.
  void AutoSave() { autoSave_.Arm(); }
  // The held access token is missing or expired.
  static bool NeedsNewToken();
  static std::string ConvertToBase64(const std::string& input);
  std::string FullSaveBody(const std::string& gameDataBase64) const;

  engine::Task<std::optional<OrviaResultRequest>> SaveAllAsync(SaveCheck check = SaveCheck::Server);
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

  bool saveInFlight_ = false;  // a full save's request is out
  AccountSyncState syncState_;
  std::uint64_t acknowledgedSaves_ = 0;
  AccountAutoSave autoSave_{*this, isRunAutoSave, [this] { return SaveAllAsync(); },
                            [this] { return HasUnsentValues(); }};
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
