#include "services/account/account_sync_state.h"

#include <algorithm>
#include <optional>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "services/account/game_data_merge.h"
#include "services/account/saturating_add.h"
#include "services/store/data_save.h"

namespace Orvia::SDK {

namespace {

using Json = nlohmann::ordered_json;

Json ValuesToJson(const AccountValues& values) {
  return Json{{"coin", values.coin},
              {"exp", values.exp},
              {"levelMapCurrent", values.levelMapCurrent},
              {"highRecord", values.highRecord},
              {"gameData", values.gameData}};
}

AccountValues ValuesFromJson(const Json& json, const std::string& where) {
  AccountValues values;
  if (!json.is_object()) {
    engine::Log::Error(where + " is not an object; zeros are used");
    return values;
  }
  const auto number = [&](const char* name, int& target) {
    if (const auto it = json.find(name); it != json.end())
      target = engine::JsonNumberOr<int>(*it, 0, where + "." + name);
  };
  number("coin", values.coin);
  number("exp", values.exp);
  number("levelMapCurrent", values.levelMapCurrent);
  number("highRecord", values.highRecord);
  if (const auto it = json.find("gameData"); it != json.end()) {
    if (it->is_string()) {
      values.gameData = it->get<std::string>();
    } else {
      engine::Log::Error(where + ".gameData is not a text; an empty text is used");
    }
  }
  return values;
}

}  // namespace

bool AccountValues::SameOnServer(const AccountValues& other) const {
  return coin == other.coin && exp == other.exp && levelMapCurrent == other.levelMapCurrent &&
         gameData == other.gameData;
}

std::optional<AccountSyncState> AccountSyncState::Load() {
  try {
    const std::string text = DataSave::GetString(StoreKey, "");
    if (text.empty()) return std::nullopt;
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      // Unreadable: the safe reading is that something may be unsent.
      engine::Log::Error(std::string("The local store's \"") + StoreKey +
                         "\" is damaged; local changes count as unsent");
      AccountSyncState state;
      state.unsent = true;
      return state;
    }
    return FromJson(json);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The local store's \"") + StoreKey +
                       "\" cannot be read: " + error.what());
    return std::nullopt;
  }
}

void AccountSyncState::Store() const {
  try {
    DataSave::SetString(StoreKey, ToJson().dump(-1, ' ', false, Json::error_handler_t::replace));
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The account's sync state cannot be stored: ") + error.what());
  }
}

AccountSyncState::AddedAttempt AccountSyncState::AddAttempt(const AccountValues& values) {
  AddedAttempt result;
  if (std::find(attempts.begin(), attempts.end(), values) != attempts.end()) return result;
  if (attempts.size() >= kMaxAttempts) {
    result.evicted = attempts.front();
    attempts.erase(attempts.begin());
  }
  attempts.push_back(values);
  result.added = true;
  return result;
}

void AccountSyncState::WithdrawAttempt(const AccountValues& values, const AddedAttempt& added) {
  if (!added.added) return;
  const auto it = std::find(attempts.begin(), attempts.end(), values);
  // Gone when a save was acknowledged meanwhile: that cleared every attempt.
  if (it == attempts.end()) return;
  attempts.erase(it);
  if (added.evicted &&
      std::find(attempts.begin(), attempts.end(), *added.evicted) == attempts.end())
    attempts.insert(attempts.begin(), *added.evicted);
}

Json AccountSyncState::ToJson() const {
  Json sent = Json::array();
  for (const auto& attempt : attempts) sent.push_back(ValuesToJson(attempt));
  Json json{{"unsent", unsent}, {"acked", ValuesToJson(acked)}, {"sent", std::move(sent)}};
  if (neverSynced) json["neverSynced"] = true;
  return json;
}

AccountSyncState AccountSyncState::FromJson(const Json& json) {
  AccountSyncState state;
  const std::string where = std::string("The local store's \"") + StoreKey + "\"";
  if (const auto it = json.find("unsent"); it != json.end()) {
    if (it->is_boolean()) {
      state.unsent = it->get<bool>();
    } else {
      engine::Log::Error(where + " member \"unsent\" is not true or false; true is used");
      state.unsent = true;
    }
  }
  if (const auto it = json.find("neverSynced"); it != json.end()) {
    if (it->is_boolean()) {
      state.neverSynced = it->get<bool>();
    } else {
      engine::Log::Error(where + " member \"neverSynced\" is not true or false; true is used");
      state.neverSynced = true;
    }
  }
  if (const auto it = json.find("acked"); it != json.end())
    state.acked = ValuesFromJson(*it, where + " acked");
  if (const auto it = json.find("sent"); it != json.end() && it->is_array()) {
    for (const auto& attempt : *it) {
      if (state.attempts.size() < kMaxAttempts)
        state.attempts.push_back(ValuesFromJson(attempt, where + " sent"));
    }
  }
  return state;
}

AccountValues MergeAtLogin(const AccountValues& server, const AccountValues& local,
                           const AccountSyncState& state, bool highRecordAnswered) {
  // A server that answers its best score holds at least that of every save it took (the
  // game's best score never goes down), so an unanswered save with a higher one was not
  // taken. A server that answers less than it acknowledged does not keep it: no sign.
  const bool highRecordTells = highRecordAnswered && server.highRecord >= state.acked.highRecord;
  const auto mayBeTaken = [&](const AccountValues& attempt) {
    return !highRecordTells || attempt.highRecord <= server.highRecord;
  };
  // The server holds the acknowledged values, or those of an unanswered save that it took
  // after all (its answer lost to a time-out or a dropped connection): the newest that
  // matches is what the local change is counted from.
  const AccountValues* base = nullptr;
  for (auto it = state.attempts.rbegin(); it != state.attempts.rend(); ++it) {
    if (it->SameOnServer(server) && mayBeTaken(*it)) {
      base = &*it;
      break;
    }
  }
  if (!base && !state.acked.SameOnServer(server)) {
    // The server credited coins on top of what it took (a reward, a support credit): the
    // values it took are the candidate that agrees on everything but the coins and holds
    // the most coins not above the server's. Counting from the acknowledged values instead
    // would add every coin of that save a second time.
    const auto better = [&](const AccountValues& candidate) {
      AccountValues withServerCoin = candidate;
      withServerCoin.coin = server.coin;
      return withServerCoin.SameOnServer(server) && candidate.coin <= server.coin &&
             mayBeTaken(candidate) && (!base || candidate.coin > base->coin);
    };
    if (better(state.acked)) base = &state.acked;
    for (const auto& attempt : state.attempts) {
      if (better(attempt)) base = &attempt;
    }
  }
  if (!base) base = &state.acked;
  AccountValues merged;
  merged.coin = SaturatingAdd(server.coin, static_cast<std::int64_t>(local.coin) - base->coin);
  merged.exp = SaturatingAdd(server.exp, static_cast<std::int64_t>(local.exp) - base->exp);
  merged.levelMapCurrent = local.levelMapCurrent != base->levelMapCurrent ? local.levelMapCurrent
                                                                          : server.levelMapCurrent;
  merged.gameData = local.gameData != base->gameData ? local.gameData : server.gameData;
  merged.highRecord = std::max(server.highRecord, local.highRecord);
  if (state.neverSynced) {
    // The local values started from zeros and the default record, not from the server's:
    // a local change must not replace the server's progress or owned skins.
    merged.levelMapCurrent = std::max(server.levelMapCurrent, local.levelMapCurrent);
    if (local.gameData != base->gameData)
      merged.gameData = MergeGameDataOverServer(server.gameData, local.gameData, base->gameData);
  }
  return merged;
}

}  // namespace Orvia::SDK
