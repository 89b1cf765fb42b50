#include "services/account/orvia_result_request.h"

#include "services/net/server_answer.h"

namespace Orvia::SDK {

namespace {

std::optional<std::string> TextMember(const nlohmann::ordered_json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

OrviaResultRequest OrviaResultRequest::Parse(const nlohmann::ordered_json& data) {
  OrviaResultRequest result;
  if (!data.is_object()) return result;
  const auto isSuccess = data.find("isSuccess");
  result.isSuccess = isSuccess != data.end() && isSuccess->is_boolean() && isSuccess->get<bool>();
  const auto success = data.find("success");
  if (success != data.end() && success->is_object()) {
    result.code = TextMember(*success, "code");
    result.message = TextMember(*success, "message");
  }
  return result;
}

OrviaResultRequest OrviaResultRequest::CreateResultFail(const std::string& error) {
  OrviaResultRequest result;
  result.code = error;
  result.message = error;
  return result;
}

OrviaResultRequest OrviaResultRequest::CreateResultSuccess() {
  OrviaResultRequest result;
  result.isSuccess = true;
  return result;
}

std::string OrviaResultRequest::ToString() const {
  return "ResultRequest { isSuccess = " + std::string(isSuccess ? "True" : "False") +
         ", code = " + code.value_or("") + ", message = " + message.value_or("") +
         ", coin = " + std::to_string(coin) + ", exp = " + std::to_string(exp) + " }";
}

std::optional<OrviaResultRequest> ReadResult(const WebRequest& web,
                                             nlohmann::ordered_json* answer) {
  if (web.Failed()) return OrviaResultRequest::CreateResultFail(web.error);
  if (web.result != engine::HttpResult::Success) return std::nullopt;
  auto json = ParseServerAnswer(web.text);
  auto result = OrviaResultRequest::Parse(json);
  if (answer) *answer = std::move(json);
  return result;
}

}  // namespace Orvia::SDK
