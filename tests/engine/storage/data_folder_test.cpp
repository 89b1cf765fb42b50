/*
 * Checks how the data folder is chosen, created and written to, using real folders on disk and the
 * process environment. Each test sets a path or some variables and then calls DataFolder::Path(),
 * which both settles on the folder and makes it. The chosen path outlives a test, so the fixture
 * clears it afterwards, and ScopedEnv puts back the variables a test changed. The write tests also
 * compare the folder's listing, so a leftover temporary file shows up.
 */
#include "engine/storage/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <optional>
#include <stdexcept>

#include "storage_test_util.h"

namespace {

using engine::DataFolder;
using engine::WriteFileAtomically;
using storage_test::ReadFile;
using storage_test::TempFolder;
using storage_test::WriteFile;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // A null `value` unsets the variable, while "" sets it to empty. The old text is copied first
  // because setenv may invalidate the pointer getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Not copied: the name must outlive this object, as the string literals used here do.
  const char* name_;
  // Empty means the variable was not set, which differs from set to "".
  std::optional<std::string> saved_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { DataFolder::SetPath({}); }
  TempFolder folder;
};

TEST_F(DataFolderTest, SetPathIsUsedAndCreatedOnFirstUse) {
  const auto path = folder / "a/b";
  DataFolder::SetPath(path);
  // SetPath only records the path; the folder appears at the first Path() call.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(DataFolder::Path(), path);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(DataFolder::Join("playerdata.data"), path.string() + "/playerdata.data");
  EXPECT_EQ(DataFolder::Join("doubleRewardCD"), path.string() + "/doubleRewardCD");
  std::filesystem::remove_all(path);  // removed while running: made again
  EXPECT_EQ(DataFolder::Path(), path);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(DataFolderTest, EnvironmentChoosesTheFolderWhenNoPathIsSet) {
  const std::string root = folder.Path().string();
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const std::string dataDir = root + "/data";
  const std::string xdg = root + "/xdg";
  const std::string home = root + "/home";
  // Order of choice: DIGGER_DATA_DIR as it stands, then XDG_DATA_HOME plus "/digger", then HOME
  // plus "/.local/share/digger". An empty DIGGER_DATA_DIR counts as unset, and a relative
  // XDG_DATA_HOME is passed over.
  const Case cases[] = {
      {dataDir.c_str(), xdg.c_str(), home.c_str(), dataDir},
      {nullptr, xdg.c_str(), home.c_str(), xdg + "/digger"},
      {"", xdg.c_str(), home.c_str(), xdg + "/digger"},
      {nullptr, nullptr, home.c_str(), home + "/.local/share/digger"},
      {nullptr, "relative/xdg", home.c_str(), home + "/.local/share/digger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Scoped to the loop body, so each case starts again from the caller's environment.
    ScopedEnv a("DIGGER_DATA_DIR", c.dataDir);
    ScopedEnv b("XDG_DATA_HOME", c.xdg);
    ScopedEnv d("HOME", c.home);
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path(c.expected));
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
  ScopedEnv a("DIGGER_DATA_DIR", nullptr);
  ScopedEnv b("XDG_DATA_HOME", nullptr);
  ScopedEnv d("HOME", nullptr);
  DataFolder::SetPath({});
  EXPECT_THROW(DataFolder::Path(), std::runtime_error);
}

TEST_F(DataFolderTest, AFileInTheWayIsAClearError) {
  WriteFile(folder / "taken", "x");
  DataFolder::SetPath(folder / "taken");
  EXPECT_THROW(DataFolder::Path(), std::runtime_error);
}

TEST_F(DataFolderTest, WriteFileAtomicallyReplacesTheWholeFileAndKeepsItsMode) {
  const auto file = folder / "save";
  // The length is given because the text holds a NUL: 5 + 1 + 7 = 13 bytes. Without it the string
  // would end after "first".
  WriteFileAtomically(file, std::string("first\0content", 13));
  EXPECT_EQ(ReadFile(file), std::string("first\0content", 13));
  ::chmod(file.c_str(), 0600);
  WriteFileAtomically(file, "2");
  EXPECT_EQ(ReadFile(file), "2");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions, which must survive the
  // replacement.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"save"});
}

TEST_F(DataFolderTest, WriteFileAtomicallyFailsCleanly) {
  // The write does not create a missing parent; the listing below would show "missing" if it did.
  EXPECT_THROW(WriteFileAtomically(folder / "missing/save", "x"), std::runtime_error);
  // The target is a folder: the rename fails and the temporary goes away.
  std::filesystem::create_directories(folder / "dir/inner");
  EXPECT_THROW(WriteFileAtomically(folder / "dir", "x"), std::runtime_error);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"dir"});
  EXPECT_TRUE(std::filesystem::is_directory(folder / "dir/inner"));
}

}  // namespace
