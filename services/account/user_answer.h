#pragma once
// The server's user object (the "data" of a login or user-info answer) read into a plain
// record, one member at a time: a member of the wrong type (or out of range) is logged and
// left out, so the record keeps its previous value, and the members after it are still
// read. A missing "coin", "exp", "levelMapCurrent" or "gameData" is left out too (and named
// in `missing`), so a partial answer never zeroes the player's values; so is a missing high
// record, which not every server answers. Other missing members read as their defaults, and
// a missing key record or "adsCountdown" is left out.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/account/account_reconcile.h"
#include "services/account/key_records.h"
#include "services/account/platform.h"

namespace Orvia::SDK {

struct UserAnswer {
  std::optional<std::string> id;
  std::optional<std::string> gamePackageId;
  std::optional<int> gameId;
  std::optional<std::string> deviceId;
  std::optional<std::string> adsId;
  std::optional<Platform> platform;
  // The outer none: unreadable; the inner none: missing or null (the record has none).
  std::optional<std::optional<nlohmann::ordered_json>> gameConfig;
  std::optional<bool> locked;
  std::optional<int> money;
  std::optional<int> win;
  std::optional<int> lose;
  ServerValues values;  // coin, exp, level map, high record and the decoded game data
  std::optional<IronSourceKey> ironSource;
  std::optional<TapJoyKey> tapJoy;
  std::optional<FyberKey> fyber;
  std::optional<AdsMobKey> adMob;
  std::optional<nlohmann::ordered_json> adsCountdown;  // an object
  std::vector<std::string> missing;                    // the player's values the answer left out

  // None (logged) when `data` is not a JSON object.
  static std::optional<UserAnswer> Parse(const nlohmann::ordered_json& data);
};

// The game data of an answer: standard base64 of its UTF-8 text, also when a trailing line
// break or the padding is missing; none when it does not decode.
std::optional<std::string> DecodeGameData(std::string text);

}  // namespace Orvia::SDK
