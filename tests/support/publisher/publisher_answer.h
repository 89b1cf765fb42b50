#pragma once
// One answer of the stand-in server and the publisher's answer envelope:
// {"data": ..., "isSuccess": ..., "statusCode": ..., "success": {"code": ..., "message": ...}}.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace test_support {

struct PublisherAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

// The envelope text; "statusCode" carries `status`.
std::string EnvelopeText(int status, bool isSuccess, const nlohmann::ordered_json& data,
                         std::string_view code, std::string_view message);

PublisherAnswer EnvelopeAnswer(int status, bool isSuccess, const nlohmann::ordered_json& data,
                               std::string_view code, std::string_view message);

// A refusal: `status`, "isSuccess" false, "data" an empty object.
PublisherAnswer ErrorAnswer(int status, std::string_view code, std::string_view message);

}  // namespace test_support
