/*
 * Exercises a settings store against real files: typed entries, saving, damaged input, failed
 * writes and the static front that forwards to a bound store. A restart is played by building
 * another SettingsStore on the same path, so whatever was not saved is missing from it. Where a
 * test checks the log, LogCapture is created before the store so that lines written during loading
 * are caught. Folder listings then show which extra files a load or a save has left beside the
 * settings file.
 */
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "storage_test_util.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::SettingsStore;
using storage_test::LogCapture;
using storage_test::ReadFile;
using storage_test::TempFolder;
using storage_test::WriteFile;

class SettingsStoreTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Declared after folder because its initializer uses it. GoogleTest builds a new fixture for
  // each test, so every test starts without a settings file.
  std::filesystem::path file = folder / "settings.json";
};

TEST_F(SettingsStoreTest, SavedEntriesSurviveARestartWithTheirTypes) {
  {
    SettingsStore store(file);
    // The smallest 32-bit int, spelled as a subtraction because 2147483648 itself does not fit an
    // int literal.
    store.SetInt("coins", -2147483647 - 1);
    store.SetInt("level", 12);
    store.SetFloat("volume", 0.1f);
    // JSON has no number for NaN or infinity, so these two entries check that the store's own
    // notation for them can be read back.
    store.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("far", -std::numeric_limits<float>::infinity());
    store.SetString("name", "Zoë \"the\" digger\n");
    store.SetString("empty", "");
    store.Save();
  }
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("coins"), -2147483647 - 1);
  EXPECT_EQ(store.GetInt("level"), 12);
  // Compared exactly: 0.1f has no finite binary form, so the saved text must carry enough digits
  // to give the same float again.
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  // NaN compares unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(store.GetFloat("broken")));
  EXPECT_EQ(store.GetFloat("far"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetString("name"), "Zoë \"the\" digger\n");
  // HasKey tells a saved empty string from a missing entry; the default "x" below would show up if
  // the entry had been lost.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "x"), "");
  // Types survive too: an int entry is no float entry after the restart.
  EXPECT_EQ(store.GetFloat("level", 2.5f), 2.5f);
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefault) {
  SettingsStore store(file);
  store.SetInt("k", 5);
  EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  store.SetString("k", "text");  // a set of another type replaces the entry
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k"), "text");
  EXPECT_EQ(store.GetInt("missing", 3), 3);
  EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(SettingsStoreTest, DeletesPersistOnlyOnSave) {
  {
    SettingsStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Save();
    // This deletion happens after the save and the store then goes out of scope, which shows that
    // destruction does not save by itself.
    store.DeleteKey("a");
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
  }
  EXPECT_TRUE(SettingsStore(file).HasKey("a"));  // not saved: still on disk
  {
    SettingsStore store(file);
    store.DeleteKey("a");
    store.Save();
  }
  SettingsStore afterDelete(file);
  EXPECT_FALSE(afterDelete.HasKey("a"));
  EXPECT_EQ(afterDelete.GetInt("b"), 2);
  afterDelete.DeleteAll();
  afterDelete.Save();
  SettingsStore afterDeleteAll(file);
  EXPECT_FALSE(afterDeleteAll.HasKey("b"));
}

TEST_F(SettingsStoreTest, ADamagedFileIsLoggedCopiedAsideAndReadAsEmpty) {
  // Each content fails as a whole: empty, cut off, not JSON, wrong root type, a format number
  // other than 1, entries absent, or entries as an array. The cut-off one contains a complete
  // entry "a", which must not be salvaged.
  const std::string damaged[] = {
      "",
      "{\"format\": 1, \"entries\": {\"a\": {\"type\": \"int\", \"value\": 1}",
      "not json at all",
      "[1, 2]",
      "{\"format\": 2, \"entries\": {}}",
      "{\"format\": 1}",
      "{\"format\": 1, \"entries\": [1]}",
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    // A folder for each content, so that the count of two names below means the file and its one
    // copy.
    TempFolder own;
    const auto path = own / "settings.json";
    WriteFile(path, content);
    LogCapture log;
    SettingsStore store(path);
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, LogLevel::Error);
    EXPECT_NE(log.entries[0].text.find(path.string()), std::string::npos);
    EXPECT_EQ(ReadFile(path), content);  // left until the next save
    const auto names = own.Names();
    ASSERT_EQ(names.size(), 2u);
    // Directory iteration has no fixed order, so the copy is whichever name is not the settings
    // file.
    const std::string copy = names[0] == "settings.json" ? names[1] : names[0];
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the name is left open.
    EXPECT_EQ(copy.rfind("settings.json.damaged-", 0), 0u) << copy;
    EXPECT_EQ(ReadFile(own / copy), content);
    // Falling back to empty does not count as a change, so code that saves only on unsaved changes
    // leaves the damaged file in place.
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
}

TEST_F(SettingsStoreTest, ADamagedEntryIsLeftOutAndTheOthersAreRead) {
  // Each text is valid JSON with a bad entry "a". The first value is 2^32, one that would turn
  // into 0 if it were cut to 32 bits instead of being refused.
  const std::string entries[] = {
      R"("a": {"type": "int", "value": 4294967296})",
      R"("a": {"type": "int", "value": 1.5})",
      R"("a": {"type": "int", "value": "7"})",
      R"("a": {"type": "bool", "value": true})",
      R"("a": {"type": "string", "value": 3})",
      R"("a": {"type": "float", "value": null})",
      R"("a": 3)",
      R"("a": {})",
  };
  for (const std::string& entry : entries) {
    SCOPED_TRACE(entry);
    // The bad entry sits between two good ones, so reading must carry on past it and not just keep
    // what came before.
    WriteFile(file, R"({"format": 1, "entries": {"ok": {"type": "int", "value": 1}, )" + entry +
                        R"(, "name": {"type": "string", "value": "x"}}})");
    LogCapture log;
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("ok"), 1);
    EXPECT_EQ(store.GetString("name"), "x");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_NE(log.entries[0].text.find("the entry \"a\""), std::string::npos)
        << log.entries[0].text;
  }
  // The file still holds the last bad entry from the loop. Setting the same key and saving must
  // replace it with a readable one.
  LogCapture log;
  SettingsStore store(file);
  store.SetInt("a", 9);
  store.Save();
  EXPECT_EQ(SettingsStore(file).GetInt("a"), 9);
}

TEST_F(SettingsStoreTest, OnlyARealChangeLeavesUnsavedChanges) {
  SettingsStore store(file);
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  store.Save();
  EXPECT_FALSE(store.HasUnsavedChanges());
  // Same type and same value as the saved entry, so nothing is marked as changed.
  store.SetInt("a", 1);
  store.DeleteKey("missing");
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetFloat("a", 1);  // another type is a change
  EXPECT_TRUE(store.HasUnsavedChanges());
  store.Save();
  store.DeleteAll();
  EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(SettingsStoreTest, StrayTemporaryFileFromAnInterruptedSaveIsIgnored) {
  {
    SettingsStore store(file);
    store.SetInt("a", 1);
    store.Save();
  }
  // What a crash between writing the temporary file and the rename leaves behind.
  WriteFile(folder / ".settings.json.tmp-Ab12Cd", "{\"format\": 1, \"entr");
  LogCapture log;
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.json"});  // and removed
}

// Lowers the process's file size limit so that writes past `bytes` fail with EFBIG.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process when a write passes the limit; with the signal ignored,
  // the write returns an error that the store can report.
  explicit FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may raise
    // the soft one again in the destructor.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(SettingsStoreTest, FailedSaveThrowsAndKeepsTheLastSavedFile) {
  SettingsStore store(file);
  store.SetInt("a", 1);
  store.Save();
  const std::string saved = ReadFile(file);
  // The values alone come to 100 * 40 = 4000 bytes, far more than the 16 bytes of headroom given
  // below.
  for (int i = 0; i < 100; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'x'));
  {
    // The limit must be lifted before the later save, hence the inner scope.
    FileSizeLimit limit(saved.size() + 16);
    EXPECT_THROW(store.Save(), std::runtime_error);
  }
  EXPECT_EQ(ReadFile(file), saved);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.json"});  // no temporary left
  EXPECT_EQ(SettingsStore(file).GetInt("a"), 1);
  // The failed save kept the entries in memory, so key99 reaches the disk without being set again.
  store.Save();  // the next save goes through
  EXPECT_EQ(SettingsStore(file).GetString("key99"), std::string(40, 'x'));
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8CannotBeSaved) {
  SettingsStore store(file);
  // The bytes 0xff and 0xfe never occur in UTF-8. SetString accepts them; the error comes at Save,
  // before any settings file exists.
  store.SetString("bad", std::string("\xff\xfe", 2));
  EXPECT_THROW(store.Save(), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsStoreTest, PlayerPrefsGoesThroughTheBoundStore) {
  PlayerPrefs::Bind(nullptr);
  EXPECT_THROW(PlayerPrefs::GetInt("a"), std::logic_error);
  SettingsStore store(file);
  PlayerPrefs::Bind(&store);
  PlayerPrefs::SetInt("a", 4);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "t");
  EXPECT_EQ(store.GetInt("a"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "t");
  PlayerPrefs::Save();
  // Clears only the memory of the bound store; the file keeps the 4 saved just before, as the last
  // check shows.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  // Unbound while the store still exists, so that no pointer to this local object outlives the
  // test.
  PlayerPrefs::Bind(nullptr);
  EXPECT_EQ(SettingsStore(file).GetInt("a"), 4);
}

}  // namespace
