/*
 * Holds the per-route rules of the tests in one map behind one mutex and decides, request by
 * request, whether a switch or the endpoint answers. The setters check their arguments, then store
 * a rule under the route's parsed key. Take goes through the kinds of rule in a fixed order, looks
 * for "METHOD path" before the bare path, and uses up what it applies. The ScriptedAnswer
 * factories build the steps that ScriptAnswers queues and Take removes from the front.
 */
#include "tests/support/publisher/publisher_switches.h"

#include <stdexcept>

#include "tests/support/publisher/publisher_route.h"

namespace test_support {
namespace {

// Zero has to be refused here: Use decrements before it compares with 0, so a rule stored with 0
// would step to -1, which is kAlways, and stay for good.
void CheckTimes(int times) {
  if (times != PublisherSwitches::kAlways && times < 1) {
    throw std::invalid_argument("times must be kAlways or at least 1");
  }
}

void CheckStatus(int status) {
  if (status < 100 || status > 599) throw std::invalid_argument("HTTP status out of range");
}

// What a proxy in front of a failing server answers: HTML, not JSON.
constexpr std::string_view kNotJsonBody =
    "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>";

}  // namespace

ScriptedAnswer ScriptedAnswer::PassThrough() {
  ScriptedAnswer step;
  step.passThrough = true;
  return step;
}

// The body is stored as given, with no check that it matches the content type; only the status is
// checked.
ScriptedAnswer ScriptedAnswer::Raw(int status, std::string body, std::string contentType) {
  CheckStatus(status);
  ScriptedAnswer step;
  step.answer = {status, std::move(body), std::move(contentType)};
  return step;
}

ScriptedAnswer ScriptedAnswer::Envelope(bool isSuccess, const nlohmann::ordered_json& data,
                                        std::string_view code, std::string_view message,
                                        int status) {
  CheckStatus(status);
  ScriptedAnswer step;
  step.answer = EnvelopeAnswer(status, isSuccess, data, code, message);
  return step;
}

ScriptedAnswer ScriptedAnswer::RewardNotCredited() {
  return Envelope(false, nlohmann::ordered_json::object(), "REWARD_NOT_FOUND",
                  "No reward credited yet.");
}

// Both ids are fixed, so two scripted rewards carry the same "id" and a test cannot tell them
// apart by it.
ScriptedAnswer ScriptedAnswer::RewardCredited(const nlohmann::ordered_json& adsCountdown,
                                              int amount) {
  const nlohmann::ordered_json data = {{"amount", amount},
                                       {"isSuccess", true},
                                       {"isReceived", false},
                                       {"user", "64f1a0000000000000000000"},
                                       {"id", "65b2c0000000000000000000"},
                                       {"adsCountdown", adsCountdown}};
  return Envelope(true, data, "GET_SUCCESS", "Get data success.");
}

// A second call for the same route replaces the rule and its remaining count: 503 for 2 requests
// followed by 500 for 1 leaves a single 500. The other setters of limited rules work the same way.
void PublisherSwitches::ForceStatus(std::string_view route, int status, int times) {
  CheckStatus(status);
  CheckTimes(times);
  std::lock_guard lock(mutex_);
  StatusRule rule;
  rule.timesLeft = times;
  rule.status = status;
  RulesFor(route).status = rule;
}

void PublisherSwitches::SetDelay(std::string_view route, std::chrono::milliseconds delay,
                                 int times) {
  if (delay.count() < 0) throw std::invalid_argument("delay must not be negative");
  CheckTimes(times);
  std::lock_guard lock(mutex_);
  DelayRule rule;
  rule.timesLeft = times;
  rule.delay = delay;
  RulesFor(route).delay = rule;
}

void PublisherSwitches::SetNotJsonBody(std::string_view route, int times) {
  CheckTimes(times);
  std::lock_guard lock(mutex_);
  RulesFor(route).notJson = Limited{times};
}

void PublisherSwitches::SetIsSuccessFalse(std::string_view route, int times) {
  CheckTimes(times);
  std::lock_guard lock(mutex_);
  RulesFor(route).isSuccessFalse = Limited{times};
}

void PublisherSwitches::ScriptAnswers(std::string_view route, std::vector<ScriptedAnswer> answers) {
  std::lock_guard lock(mutex_);
  auto& script = RulesFor(route).script;
  script.insert(script.end(), std::make_move_iterator(answers.begin()),
                std::make_move_iterator(answers.end()));
}

// Looks the key up with find, not RulesFor, so that asking does not create an entry. Steps queued
// for "GET /x" are not counted under "/x".
std::size_t PublisherSwitches::ScriptedLeft(std::string_view route) const {
  const std::string key = Route::Parse(route).Key();
  std::lock_guard lock(mutex_);
  const auto it = rules_.find(key);
  return it == rules_.end() ? 0 : it->second.script.size();
}

// Drops every kind of rule stored under this key, including the unread script steps. A key without
// rules is left as it is.
void PublisherSwitches::Clear(std::string_view route) {
  const std::string key = Route::Parse(route).Key();
  std::lock_guard lock(mutex_);
  rules_.erase(key);
}

void PublisherSwitches::ClearAll() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

// One lock covers the whole decision, so two requests at once cannot both take the last use of a
// limited rule. The delay is returned, not slept here, which keeps the mutex free while a request
// is held.
PublisherSwitches::Decision PublisherSwitches::Take(std::string_view method,
                                                    std::string_view path) {
  std::lock_guard lock(mutex_);
  Decision decision;
  if (auto* delay = Find(method, path, &Rules::delay)) {
    // The value is copied before Use, which may reset the optional it lives in.
    decision.delay = (*delay)->delay;
    Use(*delay);
  }
  // Each answering switch returns at once and leaves the later ones unspent: with a status and a
  // non-JSON body both limited to 1, the first request gets the status and the second the HTML.
  if (auto* status = Find(method, path, &Rules::status)) {
    const int code = (*status)->status;
    Use(*status);
    decision.answer =
        EnvelopeAnswer(code, code < 400, nlohmann::ordered_json::object(), "FORCED_STATUS",
                       "Forced status " + std::to_string(code) + ".");
    return decision;
  }
  if (auto* notJson = Find(method, path, &Rules::notJson)) {
    Use(*notJson);
    decision.answer = PublisherAnswer{200, std::string(kNotJsonBody), "text/html"};
    return decision;
  }
  if (auto* refusal = Find(method, path, &Rules::isSuccessFalse)) {
    Use(*refusal);
    decision.answer = ErrorAnswer(200, "REQUEST_FAILED", "Request failed.");
    return decision;
  }
  // The string must outlive the loop, since the first key is a view into it.
  const std::string exact = std::string(method) + " " + std::string(path);
  for (const std::string_view key : {std::string_view(exact), path}) {
    const auto it = rules_.find(key);
    // An empty script does not hide the other key: with one step for "GET /x" and two for "/x",
    // three GET requests take the exact step first and then the other two.
    if (it == rules_.end() || it->second.script.empty()) continue;
    ScriptedAnswer step = std::move(it->second.script.front());
    it->second.script.erase(it->second.script.begin());
    // A pass-through step is used up as well, but leaves the answer empty so that the endpoint
    // runs.
    if (!step.passThrough) decision.answer = std::move(step.answer);
    break;
  }
  return decision;
}

// Creates the entry when there is none. The caller must hold mutex_ for as long as it uses the
// reference, because Clear can erase the entry.
PublisherSwitches::Rules& PublisherSwitches::RulesFor(std::string_view route) {
  const std::string key = Route::Parse(route).Key();
  return rules_[key];
}

// The member pointer selects the kind of rule, so hiding works per kind: a delay for "GET /x" does
// not hide a status for "/x". The result points at the optional inside the map, which lets Use
// empty it; call with mutex_ held.
template <typename Rule>
std::optional<Rule>* PublisherSwitches::Find(std::string_view method, std::string_view path,
                                             std::optional<Rule> Rules::*member) {
  const std::string exact = std::string(method) + " " + std::string(path);
  for (const std::string_view key : {std::string_view(exact), path}) {
    const auto it = rules_.find(key);
    if (it != rules_.end() && (it->second.*member).has_value()) return &(it->second.*member);
  }
  return nullptr;
}

// The rule must hold a value. With 2 uses left, the first call leaves 1 and the second reaches 0
// and empties the optional, so a third request no longer finds it.
template <typename Rule>
void PublisherSwitches::Use(std::optional<Rule>& rule) {
  if (rule->timesLeft != kAlways && --rule->timesLeft == 0) rule.reset();
}

}  // namespace test_support
