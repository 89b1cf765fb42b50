#include "services/ads/orvia_reward.h"

#include "services/account/json_reads.h"

namespace Orvia::SDK::Ads {

namespace {

std::optional<std::string> OptionalText(const nlohmann::ordered_json& object, const char* name) {
  const auto* member = FindMember(object, name);
  if (!member || member->is_null()) return std::nullopt;
  return ReadText(object, name);
}

}  // namespace

OrviaReward::OrviaReward(const nlohmann::ordered_json& reward) {
  if (!reward.is_object()) throw MemberError("the reward is not an object");
  id = OptionalText(reward, "id");
  amount = ReadInt(reward, "amount");
  isReceived = ReadBool(reward, "isReceived");
  user = OptionalText(reward, "user");
  isSuccess = ReadBool(reward, "isSuccess");
}

std::string OrviaReward::ToString() const {
  return "AdReward { id = " + id.value_or("") + ", amount = " + std::to_string(amount) +
         ", isReceived = " + (isReceived ? "True" : "False") + ", user = " + user.value_or("") +
         " }";
}

}  // namespace Orvia::SDK::Ads
