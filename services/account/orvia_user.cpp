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
  if (auto kept = AccountSyncState::Load()) syncState_ = std::move(*kept);
  if (syncState_.unsent) AssignValues(ReadValuesFromStore());
  constructing_ = true;
  LoadUser(data);
  constructing_ = false;
  if (syncState_.unsent) {
    SaveSoon();  // the merged record goes at once, and again after a failure
  } else {
    // The snapshot still holds zeros: unless the server's values are all zero, they go back.
    Own(SaveAllAsync()).Forget();
  }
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
  if (!data.is_object()) {
    engine::Log::Error("LoadUser: the user object is not a JSON object");
    return;
  }
  // Each member on its own: a bad one is logged and keeps its previous value, and never
  // stops the members after it.
  const auto member = [](const char* name, const auto& read) {
    try {
      read();
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("LoadUser: ") + error.what() + "; \"" + name +
                         "\" keeps its previous value");
    }
  };
  member("id", [&] { _id = ReadText(data, "id"); });
  member("gamePackageId", [&] { gamePackageId = ReadText(data, "gamePackageId"); });
  member("gameId", [&] { gameId = ReadInt(data, "gameId"); });
  member("deviceId", [&] { deviceId = ReadText(data, "deviceId"); });
  member("adsId", [&] { adsId = ReadText(data, "adsId"); });
  member("platform", [&] { platform = static_cast<Platform>(ReadInt(data, "platform")); });
  member("gameConfig", [&] {
    if (const auto* config = ReadObject(data, "gameConfig")) {
      gameConfig = *config;
    } else {
      gameConfig.reset();
    }
  });
  member("locked", [&] { locked = ReadBool(data, "locked"); });
  // The server's values; a bad one keeps the last value the server acknowledged.
  AccountValues server = syncState_.acked;
  member("coin", [&] { server.coin = ReadInt(data, "coin"); });
  member("money", [&] { _money = ReadInt(data, "money"); });
  member("exp", [&] { server.exp = ReadInt(data, "exp"); });
  member("levelMapCurrent", [&] { server.levelMapCurrent = ReadInt(data, "levelMapCurrent"); });
  member("win", [&] { _win = ReadInt(data, "win"); });
  member("lose", [&] { _lose = ReadInt(data, "lose"); });
  bool highRecordAnswered = false;
  member("highRecord", [&] {
    server.highRecord = ReadInt(data, "highRecord");
    highRecordAnswered = true;
  });
  // A key record missing from the answer keeps its value.
  member("ironSource", [&] {
    if (const auto* key = ReadObject(data, "ironSource"))
      ironSource = IronSourceKey::FromJson(*key);
  });
  member("tapJoy", [&] {
    if (const auto* key = ReadObject(data, "tapJoy")) tapJoy = TapJoyKey::FromJson(*key);
  });
  member("fyber", [&] {
    if (const auto* key = ReadObject(data, "fyber")) fyber = FyberKey::FromJson(*key);
  });
  member("adMob", [&] {
    if (const auto* key = ReadObject(data, "adMob")) adMob = AdsMobKey::FromJson(*key);
  });
  member("adsCountdown", [&] {
    if (const auto* countdown = ReadObject(data, "adsCountdown")) {
      adCooldownHelper.AssignData(*countdown);
    } else {
      engine::Log::Error("adsCountdown not found");
    }
  });
  member("gameData", [&] {
    const auto* gameData = FindMember(data, "gameData");
    server.gameData = gameData && gameData->is_string()
                          ? ConvertFromBase64(gameData->get<std::string>())
                          : std::string();
  });

  AccountValues merged = server;
  if (acksBefore && *acksBefore != acknowledgedSaves_) {
    // The answer was made before a save the server has acknowledged since: the server
    // holds what that save sent, and the record keeps its values (and its sync state).
    engine::Log::Info(
        "A user object older than the last acknowledged save; the account's "
        "values are kept");
    try {
      DataSave::SetInt(kMoneyKey, _money);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("LoadUser: ") + error.what());
    }
    onReLoadUser.Invoke();
    return;
  }
  if (syncState_.unsent) {
    const AccountValues local = CurrentValues();
    merged = MergeAtLogin(server, local, syncState_, highRecordAnswered);
    engine::Log::Info("Unsent changes merged with the server's record: coin " +
                      std::to_string(server.coin) + " on the server, " +
                      std::to_string(local.coin) + " here, " + std::to_string(merged.coin) +
                      " merged");
  } else {
    // A best score never goes down: the local copy keeps one that the server has not taken
    // (a failed send, or the in-process server, which answers 0 at every login).
    int localHighRecord = _highRecord;
    try {
      localHighRecord = std::max(localHighRecord, DataSave::GetInt(kHighRecordKey, 0));
    } catch (const std::exception& error) {
      engine::Log::Error(error.what());
    }
    merged.highRecord = std::max(server.highRecord, localHighRecord);
  }
  AssignValues(merged);
  // Saves still unanswered stay remembered: one may yet reach the server after this answer
  // was made (a request in flight, a time-out the server outlived).
  syncState_.acked = server;
  syncState_.neverSynced = false;
  syncState_.unsent = !(merged == server);
  try {
    WriteValuesToStore();
    DataSave::SetInt(kMoneyKey, _money);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("LoadUser: ") + error.what());
  }
  syncState_.Store();
  if (!constructing_) {
    // What the server holds now; the merged record, when it differs, goes at once.
    CacheDataSyncServer.Store(server.coin, server.exp, server.highRecord, server.levelMapCurrent,
                              ConvertToBase64(server.gameData));
    if (syncState_.unsent) SaveSoon();
  }
  onReLoadUser.Invoke();
}

void OrviaUser::LoadDataLocal() {
  try {
    const bool existed = DataSave::IsFileExists();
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

std::string OrviaUser::ConvertFromBase64(const std::string& base64Input) {
  return Base64Decode(base64Input).value_or(std::string());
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
