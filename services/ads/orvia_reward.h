#pragma once
// One reward that the publisher's server granted to the player, as a plain record read from
// the server's JSON reward object. No ad flow fills one yet; the ad result carries it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Orvia::SDK::Ads {

class OrviaReward {
 public:
  OrviaReward() = default;
  // Reads "id", "amount", "isReceived", "user" and "isSuccess"; a missing member keeps its
  // default. Throws MemberError for a member of the wrong type.
  explicit OrviaReward(const nlohmann::ordered_json& reward);

  std::optional<std::string> id;
  int amount = 0;
  bool isReceived = false;
  std::optional<std::string> user;
  bool isSuccess = false;

  // "AdReward { id = r1, amount = 5, isReceived = False, user = u1 }".
  std::string ToString() const;
};

}  // namespace Orvia::SDK::Ads
