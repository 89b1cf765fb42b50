// libFuzzer harness for the server's answer envelope as the account operations read it, from
// an answer that arrived (code 1) and from an error status's body (code 3). Any body must be
// read or give AnswerError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/account/orvia_result_request.h"
#include "services/net/server_answer.h"
#include "services/net/web_request.h"
#include "tests/support/fuzz/fuzz_settings.h"

using namespace Orvia::SDK;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test_support::FuzzSettings();
  WebRequest web;
  web.text.assign(reinterpret_cast<const char*>(data), size);
  for (const auto result : {engine::HttpResult::Success, engine::HttpResult::ProtocolError}) {
    web.result = result;
    web.error = result == engine::HttpResult::Success ? "" : "HTTP/1.1 500 Internal Server Error";
    try {
      nlohmann::ordered_json answer;
      const auto read = ReadResult(web, &answer);
      if (read) (void)read->ToString();
      if (result == engine::HttpResult::Success && !read) __builtin_trap();
    } catch (const AnswerError&) {
    }
  }
  return 0;
}
