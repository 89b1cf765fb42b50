#pragma once
// One reward that the publisher's server granted to the player, as a plain record read from
// the server's JSON reward object, and the server call that marks it received (POST
// "/api/v1/user/reward/received"). No ad flow fills one yet; the ad result carries it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "services/account/orvia_result_request.h"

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

  static constexpr int kRequestTimeout = 20;

  // Tells the server that the reward was collected, with {"rewardId": id} (null without an
  // id). A connection or protocol error gives a failed result with the error text; an answer
  // still in progress or that could not be processed gives none. A success answer marks the
  // record received and carries "data"."coin", else "data"."exp", when the server sends
  // one. Fails the task (AnswerError, MemberError) for an answer that is not a JSON object
  // or whose "data" is not an object; the record is then unchanged.
  engine::Task<std::optional<OrviaResultRequest>> ReceivedAsync();

  // "AdReward { id = r1, amount = 5, isReceived = False, user = u1 }".
  std::string ToString() const;
};

}  // namespace Orvia::SDK::Ads
