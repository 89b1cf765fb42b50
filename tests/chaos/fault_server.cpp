#include "tests/chaos/fault_server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>

#include "services/net/base64.h"
#include "services/net/orvia_routes.h"

namespace chaos {
namespace {

using Json = nlohmann::ordered_json;
using Orvia::SDK::OrviaRoutes;

// The client's request time-out is 20 s; a held request is let go a little after it.
constexpr std::chrono::milliseconds kTimeoutHold{21000};
// Shares of login and info answers mistyped, and of full saves held for a late apply, where
// the plan has these kinds; each held save keeps one of the server's threads.
constexpr double kMistypeRate = 0.35;
constexpr double kLateApplyRate = 0.25;
constexpr int kMaxLateHeld = 2;
constexpr int kServerThreads = 8;

// One way to mistype a member of a user object: its name for the request log and the value
// that replaces the member's (a discarded value leaves the member out).
struct Mistype {
  const char* name;
  // A plain function pointer, so the tables below can only hold lambdas without captures; all a
  // way needs must come in through `was`.
  Json (*value)(const Json& was);
};

// For a member holding 120, "text" gives the string "120" and "a fraction" gives 120.5. A missing
// member arrives as null and gives the string "null" and 0.5.
const Mistype kNumberMistypes[] = {
    {"absent", [](const Json&) { return Json(Json::value_t::discarded); }},
    {"null", [](const Json&) { return Json(nullptr); }},
    {"text", [](const Json& was) { return Json(was.dump()); }},
    {"a fraction",
     [](const Json& was) { return Json(was.is_number() ? was.get<double>() + 0.5 : 0.5); }},
    {"an object", [](const Json&) { return Json::object(); }},
    {"a boolean", [](const Json&) { return Json(true); }},
};

// Forms of "gameData" that still decode to the same game data.
const Mistype kReadableGameData[] = {
    {"base64 with a line break",
     [](const Json& was) { return was.is_string() ? Json(was.get<std::string>() + "\n") : was; }},
    {"base64 without padding",
     [](const Json& was) {
       // "QQ==" becomes "QQ"; text without padding stays whole, as find then returns npos.
       if (!was.is_string()) return was;
       const std::string& text = was.get_ref<const std::string&>();
       return Json(text.substr(0, text.find('=')));
     }},
};

// Forms that keep the client from reading the game data, added to the choice only when the plan
// lets mistypes hide values.
const Mistype kHidingGameData[] = {
    {"absent", [](const Json&) { return Json(Json::value_t::discarded); }},
    {"null", [](const Json&) { return Json(nullptr); }},
    {"a number", [](const Json&) { return Json(42); }},
    {"an object",
     [](const Json& was) {
       const std::string text = was.is_string() ? was.get<std::string>() : "";
       // Text that does not parse gives a discarded value instead of an exception, and
       // MistypeMembers then leaves the member out.
       return Json::parse(Orvia::SDK::Base64Decode(text).value_or("{}"), nullptr, false);
     }},
    {"not base64", [](const Json&) { return Json("%not base64%"); }},
};

// The answer with one or two members of its user object mistyped or left out, named in
// `note`; an answer without a user object as it is. The coins and the game data are hidden
// from the client only when `mayHide`.
std::string MistypeMembers(const std::string& body, std::uint64_t detail, bool mayHide,
                           std::string& note) {
  Json answer = Json::parse(body, nullptr, false);
  // A body that is not JSON parses to a discarded value, which is no object, so it goes back
  // unchanged too.
  if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) return body;
  Json& user = answer["data"];
  std::vector<std::pair<const char*, std::vector<Mistype>>> members;
  const std::vector<Mistype> numbers(std::begin(kNumberMistypes), std::end(kNumberMistypes));
  for (const char* name : {"exp", "levelMapCurrent", "highRecord", "money"})
    members.push_back({name, numbers});
  std::vector<Mistype> gameData(std::begin(kReadableGameData), std::end(kReadableGameData));
  if (mayHide) {
    members.push_back({"coin", numbers});
    gameData.insert(gameData.end(), std::begin(kHidingGameData), std::end(kHidingGameData));
  }
  members.push_back({"gameData", gameData});
  // A generator of its own, seeded by `detail`: the choice depends on that one number and needs no
  // lock on the shared sequence.
  std::mt19937_64 random(detail);
  // One or two rounds. Both may draw the same member; the second then works on the value the first
  // left.
  for (int i = 0, count = 1 + static_cast<int>(random() % 2); i < count; ++i) {
    const auto& [name, ways] = members[random() % members.size()];
    const Mistype& way = ways[random() % ways.size()];
    Json value = way.value(user.contains(name) ? user[name] : Json());
    // A discarded value must not be stored, since dump would write it as text that is not JSON.
    if (value.is_discarded()) {
      user.erase(name);
    } else {
      user[name] = std::move(value);
    }
    note += std::string(note.empty() ? "" : ", ") + name + " " + way.name;
  }
  return answer.dump();
}

// Body of a well-formed error answer with empty data. `status` is repeated inside it, so callers
// pass the same number they set on the response.
std::string Envelope(int status, const char* code, const char* message) {
  return nlohmann::ordered_json{{"data", nlohmann::ordered_json::object()},
                                {"isSuccess", false},
                                {"statusCode", status},
                                {"success", {{"code", code}, {"message", message}}}}
      .dump();
}

}  // namespace

// Runs while `server_` is being constructed, before the mutex and the counters declared after it
// exist. The hook may therefore keep the reference but must not be called before Start.
test_support::PublisherServerSettings FaultServer::Settings(FaultServer& self) {
  test_support::PublisherServerSettings settings;
  settings.threads = kServerThreads;
  settings.ioTimeoutSeconds = 5;
  settings.faultHook = [&self](const httplib::Request& request, httplib::Response& response,
                               const StandInAnswer& standIn) {
    self.Answer(request, response, standIn);
  };
  return settings;
}

// The product wraps modulo 2^64. Since the multiplier is odd, different seeds still give different
// generator seeds.
FaultServer::FaultServer(const SessionPlan& plan)
    : plan_(plan), server_(Settings(*this)), random_(plan.seed * 0xD1B54A32D192ED03ull + 7) {}

// Stop comes first because members are destroyed in reverse order: `mutex_` and `wake_`, which the
// hook uses, go before `server_`.
FaultServer::~FaultServer() {
  Stop();
}

bool FaultServer::Start() {
  return server_.Start();
}

// Held requests are woken before the server is stopped; otherwise their threads could sleep on for
// up to 21 s. `stopping_` is not set back, so later holds end at once.
void FaultServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_.Stop();
}

std::string FaultServer::Url() const {
  return server_.Url();
}

// Clearing the storm keeps leftover 401 answers from reappearing when faults are switched on
// again. Requests already held keep the fault they drew.
void FaultServer::SetFaulty(bool faulty) {
  std::lock_guard lock(mutex_);
  faulty_ = faulty;
  stormLeft_ = 0;
}

void FaultServer::LogTo(const std::string& file) {
  std::lock_guard lock(mutex_);
  logFile_ = file;
}

// Written when the answer is ready, so a held request is logged after later ones that finished
// sooner. The lock keeps lines of different threads apart. A save without a fault ends in "- (coin
// 120) 200".
void FaultServer::Record(const httplib::Request& request, std::optional<FaultKind> fault,
                         const std::string& note, int status) {
  std::lock_guard lock(mutex_);
  if (logFile_.empty()) return;
  std::ofstream(logFile_, std::ios::app)
      << request.method << " " << request.path << " " << (fault ? FaultName(*fault) : "-")
      << (note.empty() ? "" : " (" + note + ")") << " " << status << "\n";
}

FaultCounts FaultServer::Counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

// Order matters: a running storm comes first, then the kinds bound to certain routes, then the
// general rate. With Mistyped in the plan and a fault rate of 0.2, a login is mistyped in 35% of
// cases and meets another fault in 0.65 * 0.2 = 13%.
std::optional<FaultKind> FaultServer::Pick(const httplib::Request& request) {
  std::lock_guard lock(mutex_);
  if (!faulty_) return std::nullopt;
  // The rest of a storm goes uncounted; `counts_` holds only the request that began it.
  if (stormLeft_ > 0) {
    --stormLeft_;
    return FaultKind::Unauthorized;
  }
  const auto count = [this](FaultKind kind) {
    ++counts_[static_cast<int>(kind)];
    return kind;
  };
  const auto has = [this](FaultKind kind) { return plan_.kinds[static_cast<int>(kind)]; };
  if ((OrviaRoutes::kLogin.Matches(request.method, request.path) ||
       OrviaRoutes::kInfo.Matches(request.method, request.path)) &&
      has(FaultKind::Mistyped) && std::bernoulli_distribution(kMistypeRate)(random_))
    return count(FaultKind::Mistyped);
  if (OrviaRoutes::kSaveAll.Matches(request.method, request.path) && has(FaultKind::LateApply) &&
      lateHeld_ < kMaxLateHeld && std::bernoulli_distribution(kLateApplyRate)(random_))
    return count(FaultKind::LateApply);
  if (!std::bernoulli_distribution(plan_.faultRate)(random_)) return std::nullopt;
  std::vector<FaultKind> kinds;
  for (int i = 0; i < kFaultKinds; ++i) {
    const auto kind = static_cast<FaultKind>(i);
    // These two had their own draw above and fit only certain routes, so the general draw must not
    // pick them.
    if (kind == FaultKind::LateApply || kind == FaultKind::Mistyped) continue;
    if (has(kind) && !(kind == FaultKind::Timeout && timedOut_)) kinds.push_back(kind);
  }
  if (kinds.empty()) return std::nullopt;
  const FaultKind kind =
      kinds[std::uniform_int_distribution<std::size_t>(0, kinds.size() - 1)(random_)];
  if (kind == FaultKind::Timeout) timedOut_ = true;
  // With the request that starts it, a storm is 3 to 8 answers of 401 in a row.
  if (kind == FaultKind::Unauthorized)
    stormLeft_ = std::uniform_int_distribution<int>(2, 7)(random_);
  return count(kind);
}

// Waiting releases the mutex, so other requests go on meanwhile. The caller must not hold it
// already.
void FaultServer::Hold(std::chrono::milliseconds time) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, time, [this] { return stopping_; });
}

bool FaultServer::HoldForLateApply(std::chrono::milliseconds afterNextLaunch) {
  using Clock = std::chrono::steady_clock;
  const auto arrived = Clock::now();
  std::unique_lock lock(mutex_);
  // The launch that sent it is the last one begun; it is let go during the next one.
  const std::size_t next = launchStarts_.size();
  // The save moves from busy to held under one lock, so WaitIdle stops waiting for it while
  // ApplyLateNow still sees it.
  --busy_;
  ++lateHeld_;
  wake_.notify_all();
  while (!stopping_ && !applyLateNow_) {
    // Worked out anew after each wake, as a launch may have begun. A save that arrives at second
    // 100 is due at 121; if the next launch starts at 105 with a delay of 700 ms, it is due at
    // 105.7.
    auto due = arrived + kTimeoutHold;
    if (launchStarts_.size() > next) due = std::min(due, launchStarts_[next] + afterNextLaunch);
    if (Clock::now() >= due) break;
    wake_.wait_until(lock, due);
  }
  // Back to busy in the same locked step: ApplyLateNow must not find both counters at zero before
  // the save is applied.
  --lateHeld_;
  ++busy_;
  return !stopping_;
}

void FaultServer::BeginLaunch() {
  {
    std::lock_guard lock(mutex_);
    launchStarts_.push_back(std::chrono::steady_clock::now());
  }
  wake_.notify_all();
}

// The flag stays set, so a save held afterwards is let go at once. The wait also needs `busy_` at
// zero, because a released save counts as busy until it is applied. After 30 s it returns without
// saying so.
void FaultServer::ApplyLateNow() {
  std::unique_lock lock(mutex_);
  applyLateNow_ = true;
  wake_.notify_all();
  wake_.wait_for(lock, std::chrono::seconds(30),
                 [this] { return (lateHeld_ == 0 && busy_ == 0) || stopping_; });
}

void FaultServer::Answer(const httplib::Request& request, httplib::Response& response,
                         const StandInAnswer& standIn) {
  // The probe leaves before the counters, the draw and the log, so it neither uses up random
  // numbers nor keeps WaitIdle waiting.
  if (request.path == "/probe") {
    response.status = 204;
    return;
  }
  {
    std::lock_guard lock(mutex_);
    ++busy_;
  }
  std::optional<FaultKind> fault;
  std::string note;
  if (OrviaRoutes::kSaveAll.Matches(request.method, request.path)) {
    // The coins a save sends, for reading a failed session.
    const Json body = Json::parse(request.body, nullptr, false);
    if (body.is_object() && body.contains("coin")) note = "coin " + body["coin"].dump();
  }
  AnswerWithFault(request, response, standIn, fault, note);
  {
    std::lock_guard lock(mutex_);
    --busy_;
  }
  wake_.notify_all();
  Record(request, fault, note, response.status);
}

// Gives up after 30 s, and the caller is not told which of the two ended the wait.
void FaultServer::WaitIdle() {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::seconds(30), [this] { return busy_ == 0 || stopping_; });
}

void FaultServer::AnswerWithFault(const httplib::Request& request, httplib::Response& response,
                                  const StandInAnswer& standIn, std::optional<FaultKind>& fault,
                                  std::string& note) {
  const auto apply = [&] {
    const test_support::PublisherAnswer answer = standIn();
    response.status = answer.status;
    return answer;
  };
  // Nothing has been applied so far. Unauthorized, ServerError, Timeout and NotJson return without
  // calling `apply`, so the account stays as it was.
  fault = Pick(request);
  if (!fault) {
    const auto answer = apply();
    response.set_content(answer.body, answer.contentType);
    return;
  }
  std::uint64_t detail;
  {
    std::lock_guard lock(mutex_);
    // `random_` is shared, hence the lock. This one number settles all variations of the fault
    // below.
    detail = random_();
  }
  switch (*fault) {
    case FaultKind::Unauthorized:
      response.status = 401;
      response.set_content(Envelope(401, "UNAUTHORIZED", "Invalid token."), "application/json");
      return;
    case FaultKind::ServerError:
      response.status = 500;
      response.set_content(Envelope(500, "INTERNAL_ERROR", "Internal error."), "application/json");
      return;
    case FaultKind::Timeout: {
      // Applies nothing: the next launch need not wait for it.
      {
        std::lock_guard lock(mutex_);
        --busy_;
      }
      wake_.notify_all();
      Hold(kTimeoutHold);
      {
        std::lock_guard lock(mutex_);
        // Answer lowers `busy_` once more at its end, so the count has to be restored here.
        ++busy_;
      }
      response.status = 504;
      response.set_content(Envelope(504, "TIMEOUT", "Gateway time-out."), "application/json");
      return;
    }
    case FaultKind::NotJson:
      // With status 200 only the body shows that the answer is wrong.
      response.status = detail % 2 ? 200 : 502;
      response.set_content(
          "<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>",
          "text/html");
      return;
    case FaultKind::Truncated: {
      const auto answer = apply();
      // The cut lies between 0 and size - 1, so at least one byte is missing. The shift keeps it
      // apart from the lowest bit, which picks the way of cutting; an empty body would mean a
      // modulo by zero.
      const std::size_t cut = answer.body.empty() ? 0 : (detail >> 8) % answer.body.size();
      if (detail % 2) {
        // A short body whose length says so: the text itself is cut.
        response.set_content(answer.body.substr(0, cut), answer.contentType);
      } else {
        // The promised length is not delivered: the connection ends part-way.
        const std::string part = answer.body.substr(0, cut);
        // The provider runs after this function has returned, so it holds its own copy of the
        // text. Returning false makes httplib end the transfer short of the announced length.
        response.set_content_provider(
            answer.body.size(), answer.contentType,
            [part](std::size_t offset, std::size_t, httplib::DataSink& sink) {
              if (offset == 0 && !part.empty()) sink.write(part.data(), part.size());
              return false;
            });
      }
      return;
    }
    case FaultKind::Slow: {
      // From 100 to 2499 ms. The request stays busy throughout, so the next launch waits for it to
      // be applied.
      Hold(std::chrono::milliseconds(100 + detail % 2400));
      const auto answer = apply();
      response.set_content(answer.body, answer.contentType);
      return;
    }
    case FaultKind::LateApply: {
      // Not waited for by the next launch; the client has given up on it or is gone.
      if (HoldForLateApply(std::chrono::milliseconds(200 + detail % 3000))) {
        const auto answer = apply();
        response.set_content(answer.body, answer.contentType);
      }
      return;
    }
    case FaultKind::Mistyped: {
      // The request takes full effect on the server; only the client's view of the result is
      // spoiled.
      const auto answer = apply();
      response.set_content(MistypeMembers(answer.body, detail, plan_.mistypesMayHide, note),
                           answer.contentType);
      return;
    }
    case FaultKind::Dropped: {
      // Half of the drops happen after the server applied the request.
      std::size_t length = 64;
      // At least one byte is promised, so that sending none of it is a broken transfer and not a
      // complete empty answer.
      if (detail % 2) length = std::max<std::size_t>(1, apply().body.size());
      response.status = 200;
      response.set_content_provider(
          length, "application/json",
          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
  }
}

}  // namespace chaos
