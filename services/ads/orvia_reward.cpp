/*
 * Builds a reward record from server JSON and later reports it to the server as collected. The id
 * read at construction identifies the record in that request. Transport errors come back as a
 * result value, while malformed answers surface as exceptions from the task.
 */
#include "services/ads/orvia_reward.h"

#include "services/account/json_reads.h"
#include "services/net/orvia_http_support.h"
#include "services/net/server_answer.h"

namespace Orvia::SDK::Ads {

namespace {

// Absent and null members both end as nullopt, so ReadText only meets a member holding a value.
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

// The coroutine uses this record again after the await, so the record must outlive the task.
engine::Task<std::optional<OrviaResultRequest>> OrviaReward::ReceivedAsync() {
  nlohmann::ordered_json body;
  body["rewardId"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
  // The replace handler substitutes invalid UTF-8 in the id; the default one would throw.
  const std::string text =
      body.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const WebRequest web =
      co_await OrviaHttpSupport::SendRequest(OrviaRoutes::kReceived, text, kRequestTimeout);
  if (web.Failed()) co_return OrviaResultRequest::CreateResultFail(web.error);
  if (web.result != engine::HttpResult::Success) co_return std::nullopt;
  const nlohmann::ordered_json answer = ParseServerAnswer(web.text);
  if (!answer.is_object()) throw AnswerError("the reward answer is not a JSON object");
  OrviaResultRequest result = OrviaResultRequest::Parse(answer);
  if (!result.isSuccess) co_return result;
  if (const auto* data = ReadObject(answer, "data")) {
    // Presence decides: with both members sent, exp is ignored.
    if (FindMember(*data, "coin")) {
      result.coin = ReadInt(*data, "coin");
    } else if (FindMember(*data, "exp")) {
      result.exp = ReadInt(*data, "exp");
    }
  }
  // Set last, so a throw while reading data leaves the flag untouched.
  isReceived = true;
  co_return result;
}

std::string OrviaReward::ToString() const {
  return "AdReward { id = " + id.value_or("") + ", amount = " + std::to_string(amount) +
         ", isReceived = " + (isReceived ? "True" : "False") + ", user = " + user.value_or("") +
         " }";
}

}  // namespace Orvia::SDK::Ads
