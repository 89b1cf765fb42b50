// The chaos driver.
//   chaos run [--sessions N] [--jobs J] [--first-seed S] [--work-dir DIR] [--robustness-only]
//       plays N seeded sessions (default 1000) of the game against a misbehaving server and
//       prints a summary; exits 1 when a session failed (with --robustness-only, only for a
//       crash, a hang or a session that did not synchronise).
//   chaos play ...   one launch of the game (the run starts these; see game_session.h).
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/chaos/chaos_run.h"
#include "tests/chaos/game_session.h"

namespace {

// Succeeds only when the whole text is one number that fits T, so from_chars has to stop exactly
// at the end. "12" passes; "12x" stops at the x, and the empty text, a leading space or a plus
// sign give an error. "12x" still leaves 12 in `out`, so callers must look at the result.
template <class T>
bool Parse(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Status 2 keeps a bad command line apart from status 1, a run with failed sessions.
int Usage() {
  std::fputs(
      "usage: chaos run [--sessions N] [--jobs J] [--first-seed S] [--work-dir DIR]\n"
      "                 [--robustness-only]\n"
      "       chaos play --data-dir DIR --server URL --seed S --launch L --frames N\n"
      "                  --journal FILE [--kill-frame F --kill-delay MICROS] [--sync --report "
      "FILE]\n"
      "                  [--online-server URL --online-after SECONDS]\n",
      stderr);
  return 2;
}

// The path of the running executable, which `run` starts again in its `play` mode. This overload
// does not throw; on an error the path is empty.
std::string Self() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string_view mode = argv[1];
  // Returns the argument after the flag and moves `i` onto it, so that the loop goes on behind the
  // value. For a flag at the very end `i` stays and the view is empty, which Parse refuses.
  const auto value = [&](int& i) -> std::string_view {
    return i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
  };
  if (mode == "run") {
    chaos::RunOptions options;
    options.self = Self();
    options.workDir =
        (std::filesystem::temp_directory_path() / ("digger-chaos-" + std::to_string(getpid())))
            .string();
    for (int i = 2; i < argc; ++i) {
      const std::string_view arg = argv[i];
      bool ok = true;
      if (arg == "--sessions") {
        // Zero has to be refused as well: a run without sessions would have no failure to report
        // and would pass.
        ok = Parse(value(i), options.sessions) && options.sessions > 0;
      } else if (arg == "--jobs") {
        ok = Parse(value(i), options.jobs) && options.jobs > 0;
      } else if (arg == "--first-seed") {
        ok = Parse(value(i), options.firstSeed);
      } else if (arg == "--robustness-only") {
        options.robustnessOnly = true;
      } else if (arg == "--work-dir") {
        options.workDir = std::string(value(i));
        ok = !options.workDir.empty();
      } else {
        ok = false;
      }
      if (!ok) return Usage();
    }
    std::filesystem::create_directories(options.workDir);
    std::printf("chaos: %d sessions from seed %llu, %d at a time, in %s\n", options.sessions,
                static_cast<unsigned long long>(options.firstSeed), options.jobs,
                options.workDir.c_str());
    // Output to a file or pipe is buffered, and without the flush this line could stay unseen
    // while the sessions run.
    std::fflush(stdout);
    const bool passed = chaos::RunChaos(options);
    std::error_code ignored;
    // A failed run keeps its folder, since the logs and journals to examine lie in it. An error of
    // the removal does not change the exit status.
    if (passed) std::filesystem::remove_all(options.workDir, ignored);
    return passed ? 0 : 1;
  }
  if (mode == "play") {
    chaos::PlayOptions options;
    for (int i = 2; i < argc; ++i) {
      const std::string_view arg = argv[i];
      bool ok = true;
      if (arg == "--data-dir") {
        options.dataDir = std::string(value(i));
      } else if (arg == "--server") {
        options.serverUrl = std::string(value(i));
      } else if (arg == "--online-server") {
        options.onlineServerUrl = std::string(value(i));
      } else if (arg == "--online-after") {
        ok = Parse(value(i), options.onlineAfter);
      } else if (arg == "--seed") {
        ok = Parse(value(i), options.seed);
      } else if (arg == "--launch") {
        ok = Parse(value(i), options.launch);
      } else if (arg == "--frames") {
        ok = Parse(value(i), options.frames);
      } else if (arg == "--kill-frame") {
        ok = Parse(value(i), options.killFrame);
      } else if (arg == "--kill-delay") {
        ok = Parse(value(i), options.killDelayMicros);
      } else if (arg == "--journal") {
        options.journal = std::string(value(i));
      } else if (arg == "--report") {
        options.report = std::string(value(i));
      } else if (arg == "--sync") {
        options.sync = true;
      } else {
        ok = false;
      }
      if (!ok) return Usage();
    }
    // A closing launch needs a report path, because the run reads the client's final coins and
    // skins from that file. The numeric flags are not required and keep their defaults.
    if (options.dataDir.empty() || options.serverUrl.empty() || options.journal.empty() ||
        (options.sync && options.report.empty()))
      return Usage();
    return chaos::PlayLaunch(options);
  }
  return Usage();
}
