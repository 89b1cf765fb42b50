#include "services/account/user_answer.h"

#include "engine/core/log.h"
#include "services/account/json_reads.h"
#include "services/net/base64.h"

namespace Orvia::SDK {

namespace {

using Json = nlohmann::ordered_json;

void LogKept(const std::string& problem, const char* name) {
  engine::Log::Error("LoadUser: " + problem + "; \"" + name + "\" keeps its previous value");
}

// `read()` into `target`; an error is logged and leaves `target` empty.
template <class T, class Read>
void Member(std::optional<T>& target, const char* name, const Read& read) {
  try {
    target = read();
  } catch (const std::exception& error) {
    LogKept(error.what(), name);
  }
}

// A player's value: left out when missing.
void Value(std::optional<int>& target, const Json& data, const char* name,
           std::vector<std::string>& missing) {
  if (!FindMember(data, name)) {
    missing.emplace_back(name);
    return;
  }
  Member(target, name, [&] { return ReadInt(data, name); });
}

// A key record, read only when present.
template <class Key>
void KeyRecord(std::optional<Key>& target, const Json& data, const char* name) {
  try {
    if (const auto* object = ReadObject(data, name)) target = Key::FromJson(*object);
  } catch (const std::exception& error) {
    LogKept(error.what(), name);
  }
}

std::optional<std::string> ReadGameData(const Json& data, std::vector<std::string>& missing) {
  const auto* member = FindMember(data, "gameData");
  if (!member || member->is_null()) {
    missing.emplace_back("gameData");
    return std::nullopt;
  }
  if (!member->is_string()) {
    LogKept("member \"gameData\" is not a text", "gameData");
    return std::nullopt;
  }
  auto decoded = DecodeGameData(member->get<std::string>());
  if (!decoded) LogKept("member \"gameData\" is not base64", "gameData");
  return decoded;
}

}  // namespace

std::optional<std::string> DecodeGameData(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.size() % 4 != 0 && !text.empty() && text.back() != '=')
    text.append(4 - text.size() % 4, '=');
  return Base64Decode(text);
}

std::optional<UserAnswer> UserAnswer::Parse(const Json& data) {
  if (!data.is_object()) {
    engine::Log::Error("LoadUser: the user object is not a JSON object");
    return std::nullopt;
  }
  UserAnswer answer;
  Member(answer.id, "id", [&] { return ReadText(data, "id"); });
  Member(answer.gamePackageId, "gamePackageId", [&] { return ReadText(data, "gamePackageId"); });
  Member(answer.gameId, "gameId", [&] { return ReadInt(data, "gameId"); });
  Member(answer.deviceId, "deviceId", [&] { return ReadText(data, "deviceId"); });
  Member(answer.adsId, "adsId", [&] { return ReadText(data, "adsId"); });
  Member(answer.platform, "platform",
         [&] { return static_cast<Platform>(ReadInt(data, "platform")); });
  Member(answer.gameConfig, "gameConfig", [&] {
    const auto* config = ReadObject(data, "gameConfig");
    return config ? std::optional<Json>(*config) : std::nullopt;
  });
  Member(answer.locked, "locked", [&] { return ReadBool(data, "locked"); });
  Value(answer.values.coin, data, "coin", answer.missing);
  Member(answer.money, "money", [&] { return ReadInt(data, "money"); });
  Value(answer.values.exp, data, "exp", answer.missing);
  Value(answer.values.levelMapCurrent, data, "levelMapCurrent", answer.missing);
  Member(answer.win, "win", [&] { return ReadInt(data, "win"); });
  Member(answer.lose, "lose", [&] { return ReadInt(data, "lose"); });
  if (FindMember(data, "highRecord"))
    Member(answer.values.highRecord, "highRecord", [&] { return ReadInt(data, "highRecord"); });
  KeyRecord(answer.ironSource, data, "ironSource");
  KeyRecord(answer.tapJoy, data, "tapJoy");
  KeyRecord(answer.fyber, data, "fyber");
  KeyRecord(answer.adMob, data, "adMob");
  try {
    if (const auto* countdown = ReadObject(data, "adsCountdown")) {
      answer.adsCountdown = *countdown;
    } else {
      engine::Log::Error("adsCountdown not found");
    }
  } catch (const std::exception& error) {
    LogKept(error.what(), "adsCountdown");
  }
  answer.values.gameData = ReadGameData(data, answer.missing);
  return answer;
}

}  // namespace Orvia::SDK
