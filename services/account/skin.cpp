#include "services/account/skin.h"

#include "services/account/json_fields.h"

namespace game_data_json = Orvia::SDK::game_data_json;

nlohmann::ordered_json Skin::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["id"] = id;
  json["watchedAds"] = watchedAds;
  json["isPurchased"] = isPurchased;
  for (const auto& [key, value] : unknownMembers.items()) json[key] = value;
  return json;
}

Skin Skin::FromJson(const nlohmann::ordered_json& json, const std::string& where) {
  if (!json.is_object()) game_data_json::Fail(where, "must be an object");
  std::string id;
  int watchedAds = 0;
  bool isPurchased = false;
  game_data_json::ReadText(json, where, "id", id);
  game_data_json::ReadInt(json, where, "watchedAds", watchedAds);
  game_data_json::ReadBool(json, where, "isPurchased", isPurchased);
  Skin skin(std::move(id), watchedAds, isPurchased);
  skin.unknownMembers = game_data_json::UnknownMembers(json, {"id", "watchedAds", "isPurchased"});
  return skin;
}
