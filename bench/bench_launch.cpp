// Launch cost of real processes: CPU time (user + system) and peak resident memory of
// `digger --headless --frames 1` (launch to the first drawn frame) beside a bare SDL2 program
// (SDL2, ttf, image and mixer initialised, one 540x960 software-rendered frame with a line of
// text, written to PNG). Each iteration starts a new process with posix_spawn, so dynamic
// loading, static initialisation and every start-up cost are counted; wait4 gives the child's
// own resource usage. The iteration time is the child's CPU time; the counters "cpu_ms" and
// "peak_rss_MB" are the medians of its CPU time and peak resident memory.
//
// The game runs offline: the in-process server answers, and the internet probe points at a
// closed local port, so a benchmark uses no network.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildUsage {
  bool ok = false;
  double cpuSeconds = 0;
  double peakMegabytes = 0;
};

ChildUsage Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment(env);
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  std::vector<char*> envp;
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return {};
  ChildUsage out;
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  out.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  out.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return out;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "digger-launch-XXXXXX");
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Measure(benchmark::State& state, const std::vector<std::string>& args,
             const std::vector<std::string>& env) {
  std::vector<double> peaks, cpus;
  for (auto _ : state) {
    const ChildUsage usage = Spawn(args, env);
    if (!usage.ok) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(usage.cpuSeconds);
    peaks.push_back(usage.peakMegabytes);
    cpus.push_back(usage.cpuSeconds * 1e3);
  }
  state.counters["peak_rss_MB"] = Median(peaks);
  state.counters["cpu_ms"] = Median(cpus);
}

void BM_LaunchGame(benchmark::State& state) {
  TempDir data;
  Measure(state, {DIGGER_EXE, "--headless", "--frames", "1", "--data-dir", data.Path()},
          {"DIGGER_FAKE_SERVER=1", "DIGGER_PROBE_URL=http://127.0.0.1:1/probe"});
}
void BM_LaunchBareSdl(benchmark::State& state) {
  TempDir out;
  Measure(state, {BARE_SDL_EXE, out.Path() + "/frame.png"}, {"SDL_AUDIODRIVER=dummy"});
}

BENCHMARK(BM_LaunchGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_LaunchBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
