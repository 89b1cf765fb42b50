// The account record's data: its two constructors, the reading of the server's user object,
// the offline load and the text form. Its changes and server sync are in
// orvia_user_sync.cpp.
#include "services/account/orvia_user.h"

#include <algorithm>
#include <optional>

#include "services/account/json_reads.h"
#include "services/net/base64.h"
#include "services/store/data_save.h"

namespace Orvia::SDK {

OrviaUser::OrviaUser(const nlohmann::ordered_json& data) {
  isLocalData = false;
  LoadUser(data);
  // The snapshot still holds zeros: unless the server's values are all zero, they go back.
  Own(SaveAllAsync()).Forget();
}

OrviaUser::OrviaUser() {
  isLocalData = true;
  LoadDataLocal();
}

OrviaUser::~OrviaUser() = default;  // the base stops the tasks this record owns

int OrviaUser::Money() const {
  if (!isLocalData) return _money;
  try {
    return DataSave::GetInt(MoneyKey, 0);
  } catch (const std::exception&) {
    return _money;
  }
}

void OrviaUser::LoadUser(const nlohmann::ordered_json& data) {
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
  // Changes waiting for the armed auto-save are newer than any server answer: a re-login or
  // refresh keeps them, and the save then sends them, instead of losing them.
  struct Pending {
    int coin, exp, levelMapCurrent, highRecord;
    std::string gameData;
  };
  std::optional<Pending> pending;
  if (isRunAutoSave && HasUnsentValues())
    pending = Pending{_coin, _exp, _levelMapCurrent, _highRecord, _gameData};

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
  member("coin", [&] { _coin = ReadInt(data, "coin"); });
  member("money", [&] { _money = ReadInt(data, "money"); });
  member("exp", [&] { _exp = ReadInt(data, "exp"); });
  member("levelMapCurrent", [&] { _levelMapCurrent = ReadInt(data, "levelMapCurrent"); });
  member("win", [&] { _win = ReadInt(data, "win"); });
  member("lose", [&] { _lose = ReadInt(data, "lose"); });
  member("highRecord", [&] {
    // A best score never goes down: the local copy keeps one that the server has not taken
    // (a failed send, or the in-process server, which answers 0 at every login).
    int localHighRecord = 0;
    try {
      localHighRecord = DataSave::GetInt(HighRecordKey, 0);
    } catch (const std::exception& error) {
      engine::Log::Error(error.what());
    }
    _highRecord = std::max(ReadInt(data, "highRecord"), localHighRecord);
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
    _gameData = gameData && gameData->is_string() ? ConvertFromBase64(gameData->get<std::string>())
                                                  : std::string();
  });
  if (pending) {
    _coin = pending->coin;
    _exp = pending->exp;
    _levelMapCurrent = pending->levelMapCurrent;
    _highRecord = std::max(_highRecord, pending->highRecord);
    _gameData = pending->gameData;
  }
  try {
    DataSave::SetInt(MoneyKey, _money);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("LoadUser: ") + error.what());
  }
  onReLoadUser.Invoke();
}

void OrviaUser::LoadDataLocal() {
  try {
    if (DataSave::IsFileExists()) {
      // A damaged value reads as its default, so the game can go on offline.
      const auto readInt = [](const char* key) {
        try {
          return DataSave::GetInt(key, 0);
        } catch (const std::exception& error) {
          engine::Log::Error(error.what());
          return 0;
        }
      };
      _gameData = DataSave::GetString(GameDataKey, "");
      _highRecord = readInt(HighRecordKey);
      _levelMapCurrent = readInt(LevelMapCurrentKey);
      _exp = readInt(ExpKey);
      _coin = readInt(CoinKey);
      _money = readInt(MoneyKey);
    } else {
      DataSave::SetString(GameDataKey, _gameData);
      DataSave::SetInt(HighRecordKey, _highRecord);
      DataSave::SetInt(LevelMapCurrentKey, _levelMapCurrent);
      DataSave::SetInt(ExpKey, _exp);
      DataSave::SetInt(CoinKey, _coin);
      DataSave::SetInt(MoneyKey, _money);
    }
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("Local account data: ") + error.what());
  }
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
