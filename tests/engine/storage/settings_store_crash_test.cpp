// A settings-store writer killed (SIGKILL) at random points of its writes always leaves a
// file that reads back whole, as the old or the new content, never a mix or a fragment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/storage/settings_store.h"
#include "storage_test_util.h"

namespace {

using engine::SettingsStore;

// Two contents a writer alternates between: a generation number and a payload big enough
// that a kill lands inside a write often.
std::string Payload(int generation) {
  return std::string(256 * 1024, generation == 0 ? 'o' : 'n');
}

void Write(SettingsStore& store, int generation) {
  store.SetInt("generation", generation);
  store.SetString("payload", Payload(generation));
  store.SetString("tail", "end of " + std::to_string(generation));
  store.Save();
}

TEST(SettingsStoreCrashTest, AWriterKilledAtRandomPointsLeavesTheOldOrTheNewFile) {
  storage_test::TempFolder folder;
  const auto file = folder / "settings.json";
  {
    SettingsStore store(file);
    Write(store, 0);
  }
  constexpr int kSeeds = 150;
  int sawOld = 0, sawNew = 0;
  for (int seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer: alternates between the two contents until it is killed.
      SettingsStore store(file);
      for (int i = 1;; ++i) Write(store, i % 2);
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    storage_test::LogCapture log;
    SettingsStore store(file);
    EXPECT_TRUE(log.entries.empty()) << "the file read back damaged";
    const int generation = store.GetInt("generation", -1);
    ASSERT_TRUE(generation == 0 || generation == 1);
    EXPECT_EQ(store.GetString("payload"), Payload(generation));
    EXPECT_EQ(store.GetString("tail"), "end of " + std::to_string(generation));
    (generation == 0 ? sawOld : sawNew)++;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.json"});
  }
  RecordProperty("old", sawOld);
  RecordProperty("new", sawNew);
}

}  // namespace
