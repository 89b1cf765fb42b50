/*
 * Exercises the shell's singletons, shared waits, time stamps, save files and array preferences
 * through their public calls. Tests that need engine services build a TestDriver first, then step
 * frames themselves and read its log or data folder to see the effect. Values stored through
 * SaveLoadManager and CustomPlayerPrefs are read back through the same class. Two key names and
 * the raw bytes of a save file are also used directly, so changing how either class stores its
 * data can break these tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/core/scene.h"
#include "engine/storage/nrbf_error.h"
#include "game/shell/custom_player_prefs.h"
#include "game/shell/date_data.h"
#include "game/shell/save_load_manager.h"
#include "game/shell/singleton.h"
#include "game/shell/util.h"
#include "game/shell/yielder.h"
#include "tests/support/driver/test_driver.h"

using namespace engine;
using game::SaveLoadManager;

namespace {

// The id tells the two instances apart after the frame: 1 is the first, 2 the duplicate.
struct Keeper : game::PersistentSingleton<Keeper> {
  int id = 0;
};
struct Local : game::ScopedSingleton<Local> {};
struct Sibling : Component {};

TEST(SingletonTest, FirstPersistentInstanceWinsAndTheDuplicateObjectGoes) {
  test_support::TestDriver driver;
  EXPECT_EQ(Keeper::Instance(), nullptr);
  auto* first = GameObject::Create("first");
  first->AddComponent<Keeper>()->id = 1;
  auto* second = GameObject::Create("second");
  second->AddComponent<Sibling>();
  // Taken while the object is alive. A Ref turns false when its component is destroyed, so it can
  // still be tested after the frame, when a raw pointer would dangle.
  Ref<Sibling> sibling = second->GetComponent<Sibling>();
  second->AddComponent<Keeper>()->id = 2;
  driver.Step();
  EXPECT_EQ(Keeper::Instance()->id, 1);
  EXPECT_FALSE(sibling) << "the whole duplicate object is destroyed";
  EXPECT_TRUE(first->IsKept());
}

TEST(SingletonTest, ScopedInstanceIsReplacedByTheNextScenes) {
  test_support::TestDriver driver;
  SceneManager::Register("S", [] { GameObject::Create("local")->AddComponent<Local>(); });
  SceneManager::LoadScene("S");
  Local* before = Local::Instance();
  ASSERT_NE(before, nullptr);
  // The Ref, not the raw pointer, proves the old instance is gone: a new object may be allocated
  // at the same address.
  Ref<Local> oldRef = before;
  SceneManager::LoadScene("S");
  EXPECT_FALSE(oldRef);
  ASSERT_NE(Local::Instance(), nullptr);
  EXPECT_TRUE(Local::Instance()->IsAlive());
}

TEST(YielderTest, SameDurationSharesOneWaitObject) {
  // Addresses are compared, so two equal but separate wait objects would fail.
  EXPECT_EQ(&game::Yielder::GetWaitForSeconds(1), &game::Yielder::GetWaitForSeconds(1));
  EXPECT_NE(&game::Yielder::GetWaitForSeconds(1), &game::Yielder::GetWaitForSeconds(2));
}

TEST(UtilTest, ToTimeStampTruncatesTowardZero) {
  using namespace std::chrono;
  const WallTime epoch{};
  EXPECT_EQ(game::Util::ToTimeStamp(epoch), 0);
  EXPECT_EQ(game::Util::ToTimeStamp(epoch + milliseconds(1900)), 1);
  // Negative times separate truncation from flooring: -0.5 s gives 0 where flooring gives -1, and
  // -1.5 s gives -1 where flooring gives -2.
  EXPECT_EQ(game::Util::ToTimeStamp(epoch - milliseconds(500)), 0);
  EXPECT_EQ(game::Util::ToTimeStamp(epoch - milliseconds(1500)), -1);
}

TEST(SaveLoadManagerTest, MissingFileWarnsAndSavedRecordReadsBack) {
  test_support::TestDriver driver;
  // A missing file is an ordinary outcome, an empty optional plus one warning; unreadable content
  // throws instead, as the next test shows.
  EXPECT_FALSE(SaveLoadManager::Load<DateData>("cd").has_value());
  EXPECT_EQ(driver.Log().Count(LogLevel::Warning, "No save file found."), 1);
  SaveLoadManager::Save(DateData{1767225600}, "cd");
  std::string path = (driver.DataDir() / "cd").string();
  EXPECT_TRUE(driver.Log().Has("<color=orange>Player data saved to " + path + "</color>"));
  auto loaded = SaveLoadManager::Load<DateData>("cd");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->timeStamp, 1767225600);
  EXPECT_TRUE(driver.Log().Has("Player data loaded from " + path));
}

TEST(SaveLoadManagerTest, DamagedOrForeignFilesRaiseTheOneDefinedError) {
  test_support::TestDriver driver;
  SaveLoadManager::Save(DateData{42}, "good");
  std::ifstream in(driver.DataDir() / "good", std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The truncated and flipped cases are cut from a real save, so they fail on the damage itself.
  // The last one differs from a good file in its first byte alone.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"text", "not a graph at all"},
      {"flipped record type", std::string(1, '\x7f') + good.substr(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load opens the file.
    std::ofstream(driver.DataDir() / "bad", std::ios::binary) << c.bytes;
    EXPECT_THROW(SaveLoadManager::Load<DateData>("bad"), NrbfError);
  }
}

TEST(CustomPlayerPrefsTest, ArraysAndBools) {
  test_support::TestDriver driver;
  using Bellmoor::CustomPlayerPrefs;
  EXPECT_TRUE(CustomPlayerPrefs::GetIntArray("K").empty());
  CustomPlayerPrefs::SetIntArray("K", {5, 7});
  EXPECT_EQ(CustomPlayerPrefs::GetIntArray("K"), (std::vector<int>{5, 7}));
  CustomPlayerPrefs::SetIntArray("K", {9});
  EXPECT_EQ(CustomPlayerPrefs::GetIntArray("K"), (std::vector<int>{9}));
  // The shorter array lowers the stored length to 1, so element 1 is no longer read, but its entry
  // still holds 7.
  EXPECT_EQ(PlayerPrefs::GetInt("K__customArrays_objectID1"), 7) << "old elements stay";
  EXPECT_TRUE(CustomPlayerPrefs::GetBool("missing", true));
  EXPECT_FALSE(CustomPlayerPrefs::GetBool("missing"));
  CustomPlayerPrefs prefs;
  prefs.SetStringArray("S", {"a", "b"});
  EXPECT_EQ(prefs.GetStringArray("S"), (std::vector<std::string>{"a", "b"}));
}

TEST(CustomPlayerPrefsTest, AStoredLengthTheStoreCannotHoldIsAnErrorForThatKeyAlone) {
  test_support::TestDriver driver;
  using Bellmoor::CustomPlayerPrefs;
  CustomPlayerPrefs prefs;
  CustomPlayerPrefs::SetIntArray("Kept", {5, 7});
  const std::string length = "K_customArrays_Length";
  // The length entry is created before counting, so overwriting it below leaves the count, and
  // with it the limit, unchanged.
  PlayerPrefs::SetInt(length, 0);
  // Every other entry of the store could be an element: that many still read.
  const int most = static_cast<int>(PlayerPrefs::Store().Count()) - 1;
  PlayerPrefs::SetInt(length, most);
  // No element of K was ever stored, so each one reads as 0. The parentheses matter: braces would
  // make a vector of the two values most and 0.
  EXPECT_EQ(CustomPlayerPrefs::GetIntArray("K"), std::vector<int>(most, 0));
  // One past the limit, a negative length, and the largest int, which would overflow a check that
  // adds to it.
  for (const int bad : {most + 1, -1, INT_MAX}) {
    SCOPED_TRACE(bad);
    PlayerPrefs::SetInt(length, bad);
    // Clearing the log makes the 4 below count one message from each getter in this pass.
    driver.Log().Clear();
    ASSERT_TRUE(CustomPlayerPrefs::GetBoolArray("K").empty());
    ASSERT_TRUE(CustomPlayerPrefs::GetIntArray("K").empty());
    ASSERT_TRUE(CustomPlayerPrefs::GetFloatArray("K").empty());
    ASSERT_TRUE(prefs.GetStringArray("K").empty());
    EXPECT_EQ(driver.Log().CountContaining("CustomPlayerPrefs: the stored length of \"K\""), 4);
  }
  EXPECT_EQ(CustomPlayerPrefs::GetIntArray("Kept"), (std::vector<int>{5, 7}));
}

}  // namespace
