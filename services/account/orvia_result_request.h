#pragma once
// The result of one server operation of the services library, and the reading of the
// server's answer envelope {"isSuccess", "statusCode", "data", "success": {"code",
// "message"}}.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "services/net/web_request.h"

namespace Orvia::SDK {

struct OrviaResultRequest {
  bool isSuccess = false;
  // The server's "success"."code", or the error text of a failed request.
  std::optional<std::string> code;
  // The server's "success"."message", or the error text of a failed request.
  std::optional<std::string> message;
  int coin = -1;  // a coin amount reported by an operation; -1 when none
  int exp = -1;   // an experience amount reported by an operation; -1 when none

  // The envelope's "isSuccess" (false unless a true boolean) and "success"'s text members.
  static OrviaResultRequest Parse(const nlohmann::ordered_json& data);
  static OrviaResultRequest CreateResultFail(const std::string& error);
  static OrviaResultRequest CreateResultSuccess();
  // "ResultRequest { isSuccess = True, code = ..., message = ..., coin = -1, exp = -1 }".
  std::string ToString() const;
};

// How the account operations read a WebRequest: codes 2 and 3 give a failed result with the
// error text, code 1 the parsed envelope (its whole JSON in `answer` when given), codes 0
// and 4 no result. Throws AnswerError for an answer that is not JSON.
std::optional<OrviaResultRequest> ReadResult(const WebRequest& web,
                                             nlohmann::ordered_json* answer = nullptr);

}  // namespace Orvia::SDK
