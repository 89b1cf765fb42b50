#include "services/account/account_sync_state.h"

#include <algorithm>
#include <optional>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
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

Json ListToJson(const std::vector<AccountValues>& list) {
  Json json = Json::array();
  for (const auto& values : list) json.push_back(ValuesToJson(values));
  return json;
}

// At most `limit` entries, the newest kept.
std::vector<AccountValues> ListFromJson(const Json& json, const char* name,
                                        const std::string& where, std::size_t limit) {
  std::vector<AccountValues> list;
  const auto it = json.find(name);
  if (it == json.end() || !it->is_array()) return list;
  const std::size_t skip = it->size() > limit ? it->size() - limit : 0;
  for (std::size_t i = skip; i < it->size(); ++i)
    list.push_back(ValuesFromJson((*it)[i], where + " " + name));
  return list;
}

bool Contains(const std::vector<AccountValues>& list, const AccountValues& values) {
  return std::find(list.begin(), list.end(), values) != list.end();
}

void DropOldest(std::vector<AccountValues>& list, std::size_t limit) {
  if (list.size() > limit)
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace

std::optional<AccountSyncState> AccountSyncState::Load() {
  try {
    const std::string text = DataSave::GetString(kStoreKey, "");
    if (text.empty()) return std::nullopt;
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      // Unreadable: the local values count as unsent changes on the zeros.
      engine::Log::Error(std::string("The local store's \"") + kStoreKey +
                         "\" is damaged; local changes count as unsent");
      return AccountSyncState{};
    }
    return FromJson(json);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The local store's \"") + kStoreKey +
                       "\" cannot be read: " + error.what());
    return std::nullopt;
  }
}

void AccountSyncState::Store() const {
  try {
    DataSave::SetString(kStoreKey, ToJson().dump(-1, ' ', false, Json::error_handler_t::replace));
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The account's sync state cannot be stored: ") + error.what());
  }
}

bool AccountSyncState::AddAttempt(const AccountValues& values) {
  if (Contains(attempts, values)) return false;
  // Room is made only once this send is known to have left (SettleAttempt).
  DropOldest(attempts, kMaxAttempts);
  attempts.push_back(values);
  return true;
}

void AccountSyncState::SettleAttempt(const AccountValues& values, bool added, bool notHandled) {
  if (notHandled) {
    if (!added) return;
    // Gone when a save was acknowledged meanwhile.
    if (const auto it = std::find(attempts.begin(), attempts.end(), values); it != attempts.end())
      attempts.erase(it);
    return;
  }
  DropOldest(attempts, kMaxAttempts);
}

void AccountSyncState::Acknowledge(const AccountValues& sent, bool sentBefore) {
  acked = sent;
  neverSynced = false;
  for (const auto& attempt : attempts) {
    if ((sentBefore || !(attempt == sent)) && !Contains(superseded, attempt))
      superseded.push_back(attempt);
  }
  attempts.clear();
  DropOldest(superseded, kMaxAttempts);
}

Json AccountSyncState::ToJson() const {
  Json json{{"acked", ValuesToJson(acked)}, {"sent", ListToJson(attempts)}};
  if (!superseded.empty()) json["superseded"] = ListToJson(superseded);
  if (neverSynced) json["neverSynced"] = true;
  return json;
}

AccountSyncState AccountSyncState::FromJson(const Json& json) {
  AccountSyncState state;
  const std::string where = std::string("The local store's \"") + kStoreKey + "\"";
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
  // One more than the list's size: a kill while a send was out.
  state.attempts = ListFromJson(json, "sent", where, kMaxAttempts + 1);
  state.superseded = ListFromJson(json, "superseded", where, kMaxAttempts);
  return state;
}

}  // namespace Orvia::SDK
