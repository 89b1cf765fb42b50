#pragma once
// One skin the game knows: its id, the rewarded advertisements watched towards it and
// whether the player owns it. Saved inside GameData (JSON and MS-NRBF).
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

class Skin {
 public:
  Skin(std::string id, int watchedAds, bool isPurchased)
      : id(std::move(id)), watchedAds(watchedAds), isPurchased(isPurchased) {}

  std::string id;
  int watchedAds;
  bool isPurchased;

  // JSON form: {"id", "watchedAds", "isPurchased"} in that order.
  nlohmann::ordered_json ToJson() const;
  // Builds the record from a JSON object, matching members by name; a missing member takes
  // its default ("", 0, false), an unknown one is ignored. Throws GameDataError naming
  // `where` and the member for any other shape or type.
  static Skin FromJson(const nlohmann::ordered_json& json, const std::string& where = "skin");
};
