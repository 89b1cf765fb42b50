// Secrets kept out of log lines, and the bounded reading of server answers.
#include "services/net/log_redaction.h"

#include <gtest/gtest.h>

#include <string>

#include "services/net/server_answer.h"

namespace {

using Orvia::SDK::RedactSecrets;

// Each pair holds the input and the expected text. Just the characters between the value's quotes
// change, so spacing and neighbouring members stay as they were. The escaped quote in x\"y must
// not end the value early, and a value cut off before its closing quote is still replaced and
// gains the quote. A null, or the member's name used as a value, is left alone.
TEST(RedactSecrets, LeavesOutEveryAccessTokenValueAndTheCurrentToken) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"data":{"accessToken":"a.b.c","coin":1}})",
       R"({"data":{"accessToken":"<left out>","coin":1}})"},
      {"{\n  \"accessToken\" :  \"x\\\"y\",\n  \"id\": 2\n}",
       "{\n  \"accessToken\" :  \"<left out>\",\n  \"id\": 2\n}"},
      {R"([{"accessToken":"1"},{"accessToken":"2"}])",
       R"([{"accessToken":"<left out>"},{"accessToken":"<left out>"}])"},
      {R"({"accessToken":"unclosed)", R"({"accessToken":"<left out>")"},
      {R"({"accessToken":null,"other":"accessToken"})",
       R"({"accessToken":null,"other":"accessToken"})"},
      {"Error: seen tok.en.42 twice tok.en.42", "Error: seen <left out> twice <left out>"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(RedactSecrets(text, "tok.en.42"), expected) << text;
  }
  EXPECT_EQ(RedactSecrets("plain", ""), "plain");
}

TEST(ParseServerAnswer, RefusesTextThatIsNotJsonOrNestsTooDeeply) {
  // Brackets inside a string are text, not nesting: the four come back as the value.
  EXPECT_EQ(Orvia::SDK::ParseServerAnswer(R"({"a":["[[[["]})")["a"][0], "[[[[");
  EXPECT_THROW(Orvia::SDK::ParseServerAnswer("<html>"), Orvia::SDK::AnswerError);
  EXPECT_THROW(Orvia::SDK::ParseServerAnswer(std::string(100000, '[')), Orvia::SDK::AnswerError);
  // 64 nested arrays are accepted, and the extra pair added in the last check makes 65, which is
  // refused.
  const std::string deep = std::string(64, '[') + std::string(64, ']');
  EXPECT_NO_THROW(Orvia::SDK::ParseServerAnswer(deep));
  EXPECT_THROW(Orvia::SDK::ParseServerAnswer("[" + deep + "]"), Orvia::SDK::AnswerError);
}

}  // namespace
