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
  // Members of a read JSON form that the game does not know; written back after the others.
  nlohmann::ordered_json unknownMembers = nlohmann::ordered_json::object();

  // JSON form: {"id", "watchedAds", "isPurchased"} in that order, then any unknown members.
  nlohmann::ordered_json ToJson() const;
  // Builds the record from a JSON object, matching members by name; a missing member takes
  // its default ("", 0, false), and so does one of the wrong type or out of range (logged,
  // naming `where` and the member); an unknown one is kept. Throws GameDataError when `json`
  // is not an object.
  static Skin FromJson(const nlohmann::ordered_json& json, const std::string& where = "skin");
};
