#pragma once
// Test switches of the stand-in server, per route (see Route): forced statuses, delays,
// bodies that are not JSON, refusals with "isSuccess" false and scripted answer sequences.
// Thread-safe; tests change them while the server answers.
//
// Per request, in this order: the delay applies first (then the request goes on); then the
// first switch that applies answers instead of the endpoint: a forced status, a body that
// is not JSON, an "isSuccess" false refusal, the next scripted answer. A switch that answers
// leaves the account untouched. A switch limited to `times` requests is used up by the
// requests it applies to; a rule for "METHOD path" hides one for "path".
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/publisher/publisher_answer.h"

namespace test_support {

// One step of a scripted sequence.
struct ScriptedAnswer {
  bool passThrough = false;  // let the endpoint answer this request
  PublisherAnswer answer;

  static ScriptedAnswer PassThrough();
  static ScriptedAnswer Raw(int status, std::string body,
                            std::string contentType = "application/json");
  static ScriptedAnswer Envelope(bool isSuccess, const nlohmann::ordered_json& data,
                                 std::string_view code, std::string_view message, int status = 200);
  // The reward poll's answer before the ad network has confirmed the reward.
  static ScriptedAnswer RewardNotCredited();
  // A credited reward with the given "adsCountdown" object (nothing is credited to the
  // account; let the endpoint answer for that).
  static ScriptedAnswer RewardCredited(const nlohmann::ordered_json& adsCountdown, int amount = 1);
};

class PublisherSwitches {
 public:
  static constexpr int kAlways = -1;

  // `route` is "/path" or "METHOD /path"; `times` is kAlways or at least 1.
  void ForceStatus(std::string_view route, int status, int times = kAlways);
  void SetDelay(std::string_view route, std::chrono::milliseconds delay, int times = kAlways);
  void SetNotJsonBody(std::string_view route, int times = kAlways);
  void SetIsSuccessFalse(std::string_view route, int times = kAlways);
  // Appends to the route's sequence; each request takes the next step until it runs out.
  void ScriptAnswers(std::string_view route, std::vector<ScriptedAnswer> answers);
  std::size_t ScriptedLeft(std::string_view route) const;

  void Clear(std::string_view route);
  void ClearAll();

  struct Decision {
    std::chrono::milliseconds delay{0};
    std::optional<PublisherAnswer> answer;  // empty: the endpoint answers
  };
  // Takes what applies to one request, using up limited switches.
  Decision Take(std::string_view method, std::string_view path);

 private:
  struct Limited {
    int timesLeft = kAlways;
  };
  struct StatusRule : Limited {
    int status = 500;
  };
  struct DelayRule : Limited {
    std::chrono::milliseconds delay{0};
  };
  struct Rules {
    std::optional<StatusRule> status;
    std::optional<DelayRule> delay;
    std::optional<Limited> notJson;
    std::optional<Limited> isSuccessFalse;
    std::vector<ScriptedAnswer> script;  // front first
  };

  Rules& RulesFor(std::string_view route);
  template <typename Rule>
  std::optional<Rule>* Find(std::string_view method, std::string_view path,
                            std::optional<Rule> Rules::*member);
  template <typename Rule>
  static void Use(std::optional<Rule>& rule);

  mutable std::mutex mutex_;
  std::map<std::string, Rules, std::less<>> rules_;  // by Route::Key()
};

}  // namespace test_support
