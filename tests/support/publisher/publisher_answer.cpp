/*
 * Builds the publisher's JSON answers in layers: ErrorAnswer fills in the refusal's fixed values,
 * EnvelopeAnswer pairs the envelope with its HTTP status, and EnvelopeText serializes it.
 */
#include "tests/support/publisher/publisher_answer.h"

namespace test_support {

std::string EnvelopeText(int status, bool isSuccess, const nlohmann::ordered_json& data,
                         std::string_view code, std::string_view message) {
  // An ordered_json keeps insertion order, so the order of these assignments is the order in the
  // text.
  nlohmann::ordered_json envelope;
  envelope["data"] = data;
  envelope["isSuccess"] = isSuccess;
  envelope["statusCode"] = status;
  envelope["success"] = {{"code", code}, {"message", message}};
  return envelope.dump();
}

PublisherAnswer EnvelopeAnswer(int status, bool isSuccess, const nlohmann::ordered_json& data,
                               std::string_view code, std::string_view message) {
  return {status, EnvelopeText(status, isSuccess, data, code, message), "application/json"};
}

PublisherAnswer ErrorAnswer(int status, std::string_view code, std::string_view message) {
  return EnvelopeAnswer(status, false, nlohmann::ordered_json::object(), code, message);
}

}  // namespace test_support
