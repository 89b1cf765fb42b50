// The account record's data: its two constructors, the reading of the server's user object,
// the offline load and the text form. Its changes and server sync are in
// orvia_user_sync.cpp.
#include "services/account/orvia_user.h"

#include <algorithm>
#include <optional>

#include "engine/async/frame_registry.h"
#include "services/account/account_sync_state.h"
#include "services/account/json_reads.h"
#include "services/net/base64.h"
#include "services/store/data_save.h"

namespace Orvia::SDK {

OrviaUser::OrviaUser(const nlohmann::ordered_json& data) {
  isLocalData = false;
  // Changes of an earlier session that the server has not acknowledged are merged with
  // the answer, not overwritten by it.
  if (auto kept = AccountSyncState::Load()) {
    syncState_ = std::move(*kept);
    AssignValues(ReadValuesFromStore());
  }
  LoadUser(data);
  // A new record sends the values it read back once, unless they are all zero; a merged
  // record that differs from the server's is on its way already.
  if (!HasUnsentValues()) Own(SaveAllAsync(SaveCheck::Zeros)).Forget();
}

OrviaUser::OrviaUser() {
  isLocalData = true;
  LoadDataLocal();
}

OrviaUser::~OrviaUser() {
  // Its tasks are stopped here, while the members they touch on the way out still exist
  // (the base would stop them only after those are gone).
  engine::FrameRegistry::Instance().StopOwnedBy(this, false);
}

int OrviaUser::Money() const {
  if (!isLocalData) return _money;
  try {
    return DataSave::GetInt(kMoneyKey, 0);
  } catch (const std::exception&) {
    return _money;
  }
}

void OrviaUser::LoadUser(const nlohmann::ordered_json& data,
                         std::optional<std::uint64_t> acksBefore) {
  if (const auto answer = UserAnswer::Parse(data))
    ApplyAnswer(*answer, acksBefore && *acksBefore != acknowledgedSaves_);
}

void OrviaUser::ApplyAnswer(const UserAnswer& answer, bool predatesAck) {
  if (answer.id) _id = *answer.id;
  if (answer.gamePackageId) gamePackageId = *answer.gamePackageId;
  if (answer.gameId) gameId = *answer.gameId;
  if (answer.deviceId) deviceId = *answer.deviceId;
  if (answer.adsId) adsId = *answer.adsId;
  if (answer.platform) platform = *answer.platform;
  if (answer.gameConfig) gameConfig = *answer.gameConfig;
  if (answer.locked) locked = *answer.locked;
  if (answer.money) _money = *answer.money;
  if (answer.win) _win = *answer.win;
  if (answer.lose) _lose = *answer.lose;
  if (answer.ironSource) ironSource = *answer.ironSource;
  if (answer.tapJoy) tapJoy = *answer.tapJoy;
  if (answer.fyber) fyber = *answer.fyber;
  if (answer.adMob) adMob = *answer.adMob;
  if (answer.adsCountdown) {
    try {
      adCooldownHelper.AssignData(*answer.adsCountdown);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("LoadUser: ") + error.what() +
                         "; \"adsCountdown\" keeps its previous value");
    }
  }
  try {
    if (predatesAck) {
      // The answer was made before a save the server has acknowledged since: the server
      // holds what that save sent, and the record keeps its values (and its sync state).
      engine::Log::Info(
          "A user object older than the last acknowledged save; the account's "
          "values are kept");
    } else {
      LogMissingValues(answer.missing);
      AccountValues local = CurrentValues();
      // A best score never goes down: the local copy keeps one that the server has not
      // taken (a failed send, or the in-process server, which answers 0 at every login).
      local.highRecord = std::max(local.highRecord, ReadStoreInt(kHighRecordKey));
      const Reconciliation result = ReconcileAtLogin(answer.values, local, syncState_);
      for (const auto& note : result.notes) engine::Log::Info(note);
      AssignValues(result.values);
      // Saves still unanswered stay remembered: one may yet reach the server after this
      // answer was made (a request in flight, a time-out the server outlived).
      syncState_.acked = result.serverHolds;
      syncState_.neverSynced = false;
      WriteValuesToStore();
      syncState_.Store();
      if (result.HasUnsentValues()) autoSave_.SendSoon();
    }
    DataSave::SetInt(kMoneyKey, _money);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("LoadUser: ") + error.what());
  }
  onReLoadUser.Invoke();
}

void OrviaUser::LogMissingValues(const std::vector<std::string>& missing) const {
  for (const auto& name : missing) {
    const bool holds = name == "coin"              ? _coin != 0
                       : name == "exp"             ? _exp != 0
                       : name == "levelMapCurrent" ? _levelMapCurrent != 0
                                                   : !_gameData.empty();
    if (holds) {
      engine::Log::Info("LoadUser: member \"" + name + "\" is missing; \"" + name +
                        "\" keeps its previous value");
    }
  }
}

void OrviaUser::LoadDataLocal() {
  try {
    // The account's values are in the store once any were written; other keys (the
    // reminders' list) may have been written first. A stored int is never empty.
    const bool existed = !DataSave::GetString(kCoinKey, "").empty();
    if (existed) {
      AssignValues(ReadValuesFromStore());
      _money = ReadStoreInt(kMoneyKey);
    } else {
      DataSave::SetString(kGameDataKey, _gameData);
      DataSave::SetInt(kHighRecordKey, _highRecord);
      DataSave::SetInt(kLevelMapCurrentKey, _levelMapCurrent);
      DataSave::SetInt(kExpKey, _exp);
      DataSave::SetInt(kCoinKey, _coin);
      DataSave::SetInt(kMoneyKey, _money);
    }
    if (auto kept = AccountSyncState::Load()) {
      syncState_ = std::move(*kept);
    } else {
      // No sync state yet: the values held now count as acknowledged (a fresh install's
      // zeros, or a store written before the state was kept), changes from here on as
      // unsent.
      syncState_.acked = CurrentValues();
      syncState_.neverSynced = !existed;
      syncState_.Store();
    }
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Local account data: ") + error.what());
  }
}

int OrviaUser::ReadStoreInt(const char* key) {
  // A damaged value reads as its default, so the game can go on offline.
  try {
    return DataSave::GetInt(key, 0);
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    return 0;
  }
}

AccountValues OrviaUser::ReadValuesFromStore() {
  AccountValues values;
  try {
    values.gameData = DataSave::GetString(kGameDataKey, "");
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
  values.highRecord = ReadStoreInt(kHighRecordKey);
  values.levelMapCurrent = ReadStoreInt(kLevelMapCurrentKey);
  values.exp = ReadStoreInt(kExpKey);
  values.coin = ReadStoreInt(kCoinKey);
  return values;
}

AccountValues OrviaUser::CurrentValues() const {
  return AccountValues{_coin, _exp, _levelMapCurrent, _highRecord, _gameData};
}

void OrviaUser::AssignValues(const AccountValues& values) {
  _coin = values.coin;
  _exp = values.exp;
  _levelMapCurrent = values.levelMapCurrent;
  _highRecord = values.highRecord;
  _gameData = values.gameData;
}

void OrviaUser::WriteValuesToStore() {
  DataSave::SetString(kGameDataKey, _gameData);
  DataSave::SetInt(kHighRecordKey, _highRecord);
  DataSave::SetInt(kLevelMapCurrentKey, _levelMapCurrent);
  DataSave::SetInt(kExpKey, _exp);
  DataSave::SetInt(kCoinKey, _coin);
}

std::optional<nlohmann::ordered_json> OrviaUser::FindConfig(const std::string& key) const {
  if (!gameConfig) {
    engine::Log::Error("GetConfig(\"" + key + "\"): the account has no game configuration");
    return std::nullopt;
  }
  const auto it = gameConfig->find(key);
  if (it == gameConfig->end()) return std::nullopt;
  return *it;
}

CacheOrviaUserSyncServer OrviaUser::CacheDataSyncServer() const {
  const AccountValues& held = syncState_.acked;
  return CacheOrviaUserSyncServer{held.coin, held.exp, held.highRecord, held.levelMapCurrent,
                                  ConvertToBase64(held.gameData)};
}

std::string OrviaUser::ConvertToBase64(const std::string& input) {
  return Base64Encode(input);
}

std::string OrviaUser::ToString() const {
  const std::string config =
      gameConfig ? gameConfig->dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                 : std::string();
  return "User { id = " + _id + ", gamePackageId = " + gamePackageId + ", " +
         "gameId = " + std::to_string(gameId) + ", " + "deviceId = " + deviceId +
         ", adsId = " + adsId + ", " + "platform = " + Orvia::SDK::ToString(platform) + ", " +
         "gameConfig = " + config + ", " + "locked = " + (locked ? "True" : "False") + ", " +
         "coin = " + std::to_string(_coin) + ", " + "exp = " + std::to_string(_exp) + ", " +
         "levelMapCurrent = " + std::to_string(_levelMapCurrent) + ", " +
         "gameData = " + _gameData + ", " +
         "tapJoy = " + (tapJoy ? tapJoy->ToString() : std::string()) + ", " +
         "ironSource = " + (ironSource ? ironSource->ToString() : std::string()) + " " + "}";
}

}  // namespace Orvia::SDK
