/*
 * Plays seeded sessions on several threads, each against a fault server of its own, and judges
 * whether coins and skins survived. A session starts its launches one after another as child
 * processes, so a kill or a crash ends only the child, and the state carries over in the session's
 * folder and on the server. After the last launch the verdict is drawn from the journal, the
 * launch logs, the server's account and the closing launch's report. The threads share a work
 * counter and, under a mutex, the list of results, which is summed once they have been joined.
 */
#include "tests/chaos/chaos_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "services/net/base64.h"
#include "tests/chaos/chaos_plan.h"
#include "tests/chaos/closed_port.h"
#include "tests/chaos/fault_server.h"
#include "tests/chaos/game_session.h"

extern char** environ;

namespace chaos {
namespace {

namespace fs = std::filesystem;

// The figures of one session; RunChaos uses the same type for its totals. An empty `problems`
// means that the session passed and its folder can go.
struct SessionResult {
  std::uint64_t seed = 0;
  int launches = 0;
  int kills = 0;
  int offline = 0;
  int lateLogins = 0;
  FaultCounts faults{};
  long long credits = 0;
  int grants = 0;
  long long earned = 0;
  long long serverCoins = 0;
  // -1 when the closing launch left no readable report or one without coins.
  long long clientCoins = 0;
  long long lost = 0;
  long long gained = 0;
  int ambiguousMerges = 0;
  // Surplus coins explained by ambiguous merges. They are already taken out of `gained`, so the
  // two add up to the whole surplus.
  long long favoured = 0;
  int inDoubt = 0;
  int crashes = 0;
  int hangs = 0;
  int missingSkins = 0;
  // Stays true when the session ends early because its server did not start; that case is counted
  // as a crash instead.
  bool synced = true;
  std::vector<std::string> problems;
};

// Killed means a SIGKILL that RunLaunch did not send itself; RunSession decides whether it was
// planned. A child killed for passing the time limit is a Hang.
enum class Outcome { Done, Killed, Crash, Hang };

// Starts the game with `args`, waits for its end and classifies it. `detail` is filled for Crash
// and Hang and left alone for Done and Killed, so the caller can recognise an unplanned SIGKILL by
// its empty text.
Outcome RunLaunch(const RunOptions& options, const std::vector<std::string>& args,
                  const fs::path& log, std::string& detail) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // This has to follow the open: it copies what stdout is at that moment. In the other order
  // stderr would go to the driver's own output instead of the log.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv;
  // posix_spawn wants an array of non-const pointers that ends with a null. The pointers borrow
  // the strings of `args`, which outlive the call.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error =
      posix_spawn(&pid, options.self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error instead of setting errno. No child exists in this case, so there
  // is nothing to wait for.
  if (error != 0) {
    detail = "cannot start the game: " + std::string(std::strerror(error));
    return Outcome::Crash;
  }
  // The limit is in seconds and is multiplied before the cast to keep fractions: 0.5 becomes 500
  // ms, not 0. The steady clock does not jump when the system time is changed.
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::milliseconds(static_cast<long long>(options.launchRealLimit * 1000));
  int status = 0;
  for (;;) {
    // With WNOHANG the call returns 0 while the child runs, which leaves room to check the
    // deadline; a blocking wait would never get back to it.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child still has to be reaped, or it would remain as a zombie for the rest of
      // the run.
      waitpid(pid, &status, 0);
      detail = "the launch ran past its real-time limit";
      return Outcome::Hang;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) == SIGKILL) return Outcome::Killed;
    detail = "the game died of signal " + std::to_string(WTERMSIG(status));
    return Outcome::Crash;
  }
  const int code = WEXITSTATUS(status);
  if (code == 0) return Outcome::Done;
  if (code == kExitHang) {
    detail = "the game reported a hang";
    return Outcome::Hang;
  }
  detail = "the game exited with status " + std::to_string(code);
  return Outcome::Crash;
}

// The ids marked as purchased in the plain JSON text. Text that does not parse gives an empty set
// instead of an exception, so RunSession then reports each expected skin as missing.
std::set<std::string> OwnedSkins(const std::string& gameDataText) {
  std::set<std::string> owned;
  const auto json = nlohmann::json::parse(gameDataText, nullptr, false);
  if (!json.is_object() || !json.contains("skinInfos") || !json["skinInfos"].is_array())
    return owned;
  for (const auto& skin : json["skinInfos"]) {
    if (skin.is_object() && skin.value("isPurchased", false) && skin.contains("id") &&
        skin["id"].is_string()) {
      owned.insert(skin["id"].get<std::string>());
    }
  }
  return owned;
}

// `gameData` (the server's base64 text) with `skin` marked owned, as a change the server makes
// on its own; game data that does not decode is replaced.
std::string WithSkinOwned(const std::optional<std::string>& gameData, const std::string& skin) {
  // Missing or undecodable game data becomes the empty text, which fails to parse without throwing
  // and is replaced below. The ordered type keeps the members of existing data in their order.
  auto json = nlohmann::ordered_json::parse(
      gameData ? Orvia::SDK::Base64Decode(*gameData).value_or("") : "", nullptr, false);
  if (!json.is_object()) json = {{"equippedSkin", 0}, {"lastScore", 0}};
  if (!json.contains("skinInfos") || !json["skinInfos"].is_array())
    json["skinInfos"] = nlohmann::ordered_json::array();
  auto& skins = json["skinInfos"];
  const auto it = std::find_if(skins.begin(), skins.end(), [&](const auto& entry) {
    return entry.is_object() && entry.value("id", std::string()) == skin;
  });
  // A listed skin keeps its other members, such as its watched ads; only an unlisted one gets a
  // new entry.
  if (it != skins.end()) {
    (*it)["isPurchased"] = true;
  } else {
    skins.push_back({{"id", skin}, {"watchedAds", 0}, {"isPurchased", true}});
  }
  return Orvia::SDK::Base64Encode(json.dump());
}

// The claims of the journal: those whose frame ended (kept) and those a kill cut off.
// `owned` (when given) gains every skin the journal saw owned; `rebought` the skins paid for
// again after they had been owned: a purchase that was lost on the way.
void ReadJournal(const fs::path& file, long long& kept, std::vector<long long>& inDoubt,
                 std::set<std::string>* owned = nullptr,
                 std::set<std::string>* rebought = nullptr) {
  // Claims wait in `open`, oldest first, until a "kept" line confirms one. With "claim 50", "claim
  // -100", "kept" and then "launch", 50 is added to `kept` and -100 moves to `inDoubt`. A file
  // that does not exist reads as an empty journal.
  std::ifstream in(file);
  std::vector<long long> open;
  bool paid = false;
  std::string word;
  long long amount = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    fields >> word;
    if (word == "launch") {
      // A new launch means the previous one is over, so its open claims can no longer be
      // confirmed. Left in `open`, they would take the "kept" lines of the new launch.
      inDoubt.insert(inDoubt.end(), open.begin(), open.end());
      open.clear();
      paid = false;
    } else if (word == "claim" && fields >> amount) {
      open.push_back(amount);
      // A negative claim is a payment. The mark lasts until the next claim, "own" or "launch" line
      // and ties the payment to the skin it bought.
      paid = amount < 0;
    } else if (word == "own" && owned && fields >> word) {
      // The check must come before the insert below; otherwise a skin would already be in the set
      // at its first purchase and look bought twice.
      if (paid && owned->contains(word) && rebought) rebought->insert(word);
      paid = false;
      owned->insert(word);
    } else if (word == "kept" && !open.empty()) {
      kept += open.front();
      open.erase(open.begin());
    }
  }
  // No "launch" line follows the last launch, so its open claims are collected here.
  inDoubt.insert(inDoubt.end(), open.begin(), open.end());
}

// The sum of the claims and payments in doubt (each was kept or not) that comes closest to
// `room`, what the server holds beyond the certain coins.
long long BestFit(const std::vector<long long>& claims, long long room) {
  // The search tries each subset, at most 65,536 for 16 claims. Beyond that it gives up and
  // returns 0, which treats the whole doubt as not kept.
  if (claims.size() > 16) return 0;
  long long best = 0;
  // Each bit of `mask` says whether one claim was kept. For claims 50 and -100 and a room of -60
  // the sums are 0, 50, -100 and -50; the last is only 10 away and wins. On a tie the sum found
  // first stays, starting with 0.
  for (unsigned mask = 0; mask < (1u << claims.size()); ++mask) {
    long long sum = 0;
    for (std::size_t i = 0; i < claims.size(); ++i)
      if (mask & (1u << i)) sum += claims[i];
    if (std::llabs(room - sum) < std::llabs(room - best)) best = sum;
  }
  return best;
}

// The merges a launch's log names as fitting more than one save, and the most coins they can
// have given the player: each counts from the save with the fewest coins, the one taken may
// have held as many as the save with the most.
void ReadAmbiguousMerges(const fs::path& log, int& merges, long long& room) {
  // This must match the wording the game logs. If the message changes there alone, the merges go
  // uncounted and their coins are reported as gained.
  static const std::string kMark = "The server's record fits more than one save (coin ";
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const auto at = line.find(kMark);
    if (at == std::string::npos) continue;
    std::istringstream coins(line.substr(at + kMark.size()));
    long long coin = 0, low = 0, high = 0;
    bool first = true;
    // Reads a comma-separated list up to the first other character. "120,80,200)" gives a low of
    // 80 and a high of 200, so `room` grows by 120. Both results are added to, not set, which lets
    // the caller sum over several logs.
    while (coins >> coin) {
      low = first ? coin : std::min(low, coin);
      high = first ? coin : std::max(high, coin);
      first = false;
      if (coins.peek() != ',') break;
      coins.ignore();
    }
    ++merges;
    room += high - low;
  }
}

// Plays one seed from a fresh folder to its verdict. Whatever the plan changes on the server is
// also entered in `certain` or `planted`, so the final comparison knows what to expect.
SessionResult RunSession(const RunOptions& options, std::uint64_t seed) {
  const SessionPlan plan = SessionPlan::FromSeed(seed);
  SessionResult result;
  result.seed = seed;
  const fs::path dir = fs::path(options.workDir) / ("seed-" + std::to_string(seed));
  std::error_code ignored;
  // Leftovers of an earlier run of the seed would mix into this one: the timeline and the request
  // log are appended to, and old journal lines would count as claims.
  fs::remove_all(dir, ignored);
  fs::create_directories(dir);
  // The game's data folder gets the same id under which the account is set up on the server below.
  std::ofstream(dir / "device_unique_identifier") << plan.deviceId;

  FaultServer server(plan);
  server.LogTo((dir / "requests.txt").string());
  const ClosedPort closed;
  // Counted as a crash so that the run fails with robustnessOnly too.
  if (!server.Start() || closed.Url().empty()) {
    result.problems.push_back("the fault server did not start");
    ++result.crashes;
    return result;
  }
  server.Api().UpdateAccount(plan.deviceId, [&](test_support::PublisherAccount& account) {
    account.coin = plan.startCoins;
    account.gameData = Orvia::SDK::Base64Encode(plan.StartGameData());
  });
  // Coins the player must have whatever the kills cut off: the start, the server's credits and,
  // after the last launch, the kept claims.
  long long certain = plan.startCoins;
  std::set<std::string> planted(plan.ownedSkins.begin(), plan.ownedSkins.end());

  const fs::path journal = dir / "journal.txt";
  const fs::path report = dir / "report.json";
  for (std::size_t i = 0; i < plan.launches.size(); ++i) {
    const LaunchPlan& launch = plan.launches[i];
    if (launch.serverCredit > 0) {
      server.Api().UpdateAccount(plan.deviceId, [&](test_support::PublisherAccount& account) {
        account.coin += launch.serverCredit;
      });
      certain += launch.serverCredit;
      result.credits += launch.serverCredit;
    }
    if (!launch.serverSkin.empty()) {
      server.Api().UpdateAccount(plan.deviceId, [&](test_support::PublisherAccount& account) {
        account.gameData = WithSkinOwned(account.gameData, launch.serverSkin);
      });
      planted.insert(launch.serverSkin);
      ++result.grants;
    }
    // The closing launch finds every late save applied: it checks what the client made of
    // them, and nothing changes the server after it.
    if (launch.sync) server.ApplyLateNow();
    server.SetFaulty(launch.faults);
    server.BeginLaunch();
    std::ofstream(dir / "requests.txt", std::ios::app) << "== launch " << i << "\n";
    // A late launch also begins at the closed port; it gets the real address separately, through
    // --online-server.
    const bool online = launch.reach == Reach::Online;
    result.offline += launch.reach == Reach::Offline;
    result.lateLogins += launch.reach == Reach::LateOnline;
    // The first element becomes the child's argv[0], which puts "play" where main looks for the
    // mode.
    std::vector<std::string> args = {options.self, "play",
                                     "--data-dir", dir.string(),
                                     "--server",   online ? server.Url() : closed.Url(),
                                     "--seed",     std::to_string(seed),
                                     "--launch",   std::to_string(i),
                                     "--frames",   std::to_string(launch.frames),
                                     "--journal",  journal.string()};
    if (launch.reach == Reach::LateOnline) {
      args.insert(args.end(), {"--online-server", server.Url(), "--online-after",
                               std::to_string(launch.onlineAfter)});
    }
    if (launch.killFrame >= 0) {
      args.insert(args.end(), {"--kill-frame", std::to_string(launch.killFrame), "--kill-delay",
                               std::to_string(launch.killDelayMicros)});
    }
    if (launch.sync) args.insert(args.end(), {"--sync", "--report", report.string()});
    std::string detail;
    const Outcome outcome =
        RunLaunch(options, args, dir / ("launch-" + std::to_string(i) + ".log"), detail);
    ++result.launches;
    // The account is read only after this wait, since the server may still be busy with a request
    // when the game that sent it has ended.
    server.WaitIdle();
    const bool killPlanned = launch.killFrame >= 0;
    {
      // What each launch left behind, for reading a failed session.
      long long keptSoFar = 0;
      // The journal is read from its start into fresh totals each time, so the timeline does not
      // disturb the final count.
      std::vector<long long> doubtSoFar;
      ReadJournal(journal, keptSoFar, doubtSoFar);
      const auto now = server.Api().Account(plan.deviceId);
      std::ofstream(dir / "timeline.txt", std::ios::app)
          << "launch " << i << (launch.faults ? " with faults" : "")
          << (launch.reach == Reach::Offline ? " offline" : "")
          << (launch.reach == Reach::LateOnline
                  ? " online after " + std::to_string(launch.onlineAfter) + " s"
                  : "")
          << (launch.serverCredit ? " after a credit of " + std::to_string(launch.serverCredit)
                                  : "")
          << (launch.serverSkin.empty() ? "" : ", skin " + launch.serverSkin + " granted")
          << (killPlanned ? " killed at frame " + std::to_string(launch.killFrame) : "")
          << (launch.sync ? " (sync)" : "") << ": server coins " << (now ? now->coin : -1)
          << ", earned so far " << certain + keptSoFar << "\n";
    }
    // SIGKILL is the expected end only where the plan has a kill frame. Without one it counts as a
    // crash, for instance when the system kills the game for want of memory.
    if (outcome == Outcome::Killed && killPlanned) {
      ++result.kills;
    } else if (outcome == Outcome::Crash || (outcome == Outcome::Killed && !killPlanned)) {
      ++result.crashes;
      result.problems.push_back("launch " + std::to_string(i) + ": " +
                                (detail.empty() ? "killed from outside" : detail));
    } else if (outcome == Outcome::Hang) {
      ++result.hangs;
      result.problems.push_back("launch " + std::to_string(i) + ": " + detail);
    } else if (outcome == Outcome::Done && killPlanned) {
      // The session fails, but no crash or hang is counted, so robustnessOnly lets this pass.
      result.problems.push_back("launch " + std::to_string(i) + " outlived its kill");
    }
  }
  server.SetFaulty(false);
  result.faults = server.Counts();

  long long kept = 0;
  std::vector<long long> inDoubt;
  // `owned` starts with the skins the server gave, so paying for one of them counts as buying it
  // again.
  std::set<std::string> owned = planted, rebought;
  ReadJournal(journal, kept, inDoubt, &owned, &rebought);
  for (const std::string& skin : rebought) {
    ++result.missingSkins;
    result.problems.push_back("owned skin " + skin + " was lost and bought again");
  }
  certain += kept;
  result.inDoubt = static_cast<int>(inDoubt.size());

  const auto account = server.Api().Account(plan.deviceId);
  result.serverCoins = account ? account->coin : 0;
  const long long room = result.serverCoins - certain;
  // Doubtful claims are read in the way that fits the server best, so only what no choice of them
  // explains is a fault. With 500 certain, one doubtful claim of 40 and 540 on the server nothing
  // is lost; with 530 the claim still fits best, and 10 are lost.
  result.earned = certain + BestFit(inDoubt, room);
  if (result.serverCoins < result.earned) result.lost = result.earned - result.serverCoins;
  if (result.serverCoins > result.earned) result.gained = result.serverCoins - result.earned;
  // Where a merge could not tell which save the server took, it gave the player the benefit
  // of the doubt: coins up to what the doubt spans are no fault.
  long long favourRoom = 0;
  for (std::size_t i = 0; i < plan.launches.size(); ++i)
    ReadAmbiguousMerges(dir / ("launch-" + std::to_string(i) + ".log"), result.ambiguousMerges,
                        favourRoom);
  // Only the part of the surplus that the merges can explain is excused: 70 gained with a room of
  // 50 leaves 20 to report.
  result.favoured = std::min(result.gained, favourRoom);
  result.gained -= result.favoured;
  if (result.lost) result.problems.push_back(std::to_string(result.lost) + " coins lost");
  if (result.gained)
    result.problems.push_back(std::to_string(result.gained) +
                              " coins more on the server than earned");

  // A launch that died before writing its report leaves no file. The parse then gives a discarded
  // value instead of throwing, and the session counts as not synchronised.
  const auto clientReport = nlohmann::json::parse(std::ifstream(report), nullptr, false);
  std::string clientGameData;
  if (clientReport.is_object()) {
    result.clientCoins = clientReport.value("coin", -1LL);
    result.synced = clientReport.value("synced", false);
    clientGameData = clientReport.value("gameData", std::string());
  } else {
    result.clientCoins = -1;
    result.synced = false;
  }
  if (!result.synced) result.problems.push_back("the closing launch did not synchronise");
  // Checked apart from the lost and gained coins, which look at the server alone: its sum can be
  // right while the client shows another.
  if (result.clientCoins != result.serverCoins) {
    result.problems.push_back("client coins " + std::to_string(result.clientCoins) +
                              " != server coins " + std::to_string(result.serverCoins));
  }
  std::string serverGameData;
  if (account && account->gameData) {
    serverGameData = Orvia::SDK::Base64Decode(*account->gameData).value_or("");
  }
  for (const auto& [where, text] :
       {std::pair{"server", serverGameData}, {"client", clientGameData}}) {
    const std::set<std::string> there = OwnedSkins(text);
    for (const std::string& skin : owned) {
      // A skin that is absent on both sides is counted twice, once for each.
      if (!there.contains(skin)) {
        ++result.missingSkins;
        result.problems.push_back(std::string("owned skin ") + skin + " missing on the " + where);
      }
    }
  }
  if (result.problems.empty()) fs::remove_all(dir, ignored);
  return result;
}

std::string Number(long long value) {
  return std::to_string(value);
}

}  // namespace

// Returns true when no session failed by the rule in force, which RunOptions selects.
bool RunChaos(const RunOptions& options) {
  std::mutex mutex;
  std::vector<SessionResult> results;
  std::atomic<int> next{0};
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int j = 0; j < std::max(1, options.jobs); ++j) {
    workers.emplace_back([&] {
      // Each worker draws the next free index, so no seed is played twice and a worker with short
      // sessions simply takes more of them. Index 5 with a first seed of 100 plays seed 105,
      // whatever the number of jobs.
      for (int i = next++; i < options.sessions; i = next++) {
        SessionResult result =
            RunSession(options, options.firstSeed + static_cast<std::uint64_t>(i));
        // Taken only after the session has been played: the games run in parallel, while printing
        // and storing happen one at a time.
        std::lock_guard lock(mutex);
        if (!result.problems.empty()) {
          std::string line = "chaos: seed " + std::to_string(result.seed) + ":";
          for (const std::string& problem : result.problems) line += " " + problem + ";";
          line += " folder kept: " +
                  (fs::path(options.workDir) / ("seed-" + std::to_string(result.seed))).string();
          std::puts(line.c_str());
          std::fflush(stdout);
        }
        results.push_back(std::move(result));
      }
    });
  }
  // From here on no worker is left, so `results` is read without the lock.
  for (std::thread& worker : workers) worker.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  SessionResult total;
  long long failed = 0, coinSessions = 0, unsynced = 0, launches = 0;
  for (const SessionResult& r : results) {
    // With robustnessOnly, lost coins or skins are still printed and summed, but they do not make
    // the session fail.
    const bool fails =
        options.robustnessOnly ? r.crashes || r.hangs || !r.synced : !r.problems.empty();
    launches += r.launches;
    total.kills += r.kills;
    total.offline += r.offline;
    total.lateLogins += r.lateLogins;
    total.grants += r.grants;
    for (int k = 0; k < kFaultKinds; ++k) total.faults[k] += r.faults[k];
    total.credits += r.credits;
    total.earned += r.earned;
    total.serverCoins += r.serverCoins;
    total.clientCoins += r.clientCoins;
    total.lost += r.lost;
    total.gained += r.gained;
    total.ambiguousMerges += r.ambiguousMerges;
    total.favoured += r.favoured;
    total.inDoubt += r.inDoubt;
    total.crashes += r.crashes;
    total.hangs += r.hangs;
    total.missingSkins += r.missingSkins;
    failed += fails;
    // Coins excused by an ambiguous merge do not count here, as they have already left `gained`.
    coinSessions += (r.lost || r.gained || r.clientCoins != r.serverCoins);
    unsynced += !r.synced;
  }
  long long faults = 0;
  for (long long count : total.faults) faults += count;

  std::vector<std::pair<std::string, std::string>> rows = {
      {"sessions", Number(static_cast<long long>(results.size()))},
      {"launches of the game", Number(launches)},
      {"kills (kill -9, then a restart)", Number(total.kills)},
      {"launches without a server (refused)", Number(total.offline)},
      {"late logins (first login refused)", Number(total.lateLogins)},
      {"faults injected", Number(faults)}};
  for (int k = 0; k < kFaultKinds; ++k) {
    rows.push_back(
        {std::string("  ") + FaultName(static_cast<FaultKind>(k)), Number(total.faults[k])});
  }
  rows.insert(rows.end(), {{"coins credited by the server", Number(total.credits)},
                           {"skins granted by the server", Number(total.grants)},
                           {"coins earned (start, credits, claims)", Number(total.earned)},
                           {"coins on the server", Number(total.serverCoins)},
                           {"coins on the clients", Number(total.clientCoins)},
                           {"coins lost", Number(total.lost)},
                           {"coins more than earned", Number(total.gained)},
                           {"merges that fit more than one save", Number(total.ambiguousMerges)},
                           {"  coins they gave the player", Number(total.favoured)},
                           {"claims cut off by a kill in their frame", Number(total.inDoubt)},
                           {"crashes", Number(total.crashes)},
                           {"hangs", Number(total.hangs)},
                           {"owned skins missing", Number(total.missingSkins)},
                           {"sessions not synchronised", Number(unsynced)},
                           {"sessions with a coin mismatch", Number(coinSessions)},
                           {"sessions failed", Number(failed)},
                           {"real time (s)", Number(static_cast<long long>(seconds))}});
  std::printf("\n%-42s %12s\n", "chaos summary", "");
  // The widths are minimums: a name longer than 42 characters is not cut but pushes its value out
  // of the column.
  for (const auto& [name, value] : rows) std::printf("%-42s %12s\n", name.c_str(), value.c_str());
  std::fflush(stdout);
  return failed == 0;
}

}  // namespace chaos
