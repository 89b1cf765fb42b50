/*
 * Checks GameData in two roles: as a record that travels through JSON text, and as the front of
 * settings that live in PlayerPrefs. The JSON tests build a record or a text, pass it through
 * ToJsonText and FromJsonText, and compare values, member order and error messages without any
 * store. The settings tests run on a fixture that binds a store in a temporary folder before the
 * test body and unbinds it afterwards. What one GameData instance writes there can be read through
 * another instance, through the static calls or straight from PlayerPrefs.
 */
#include "services/account/game_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/settings_store.h"
#include "tests/support/driver/test_driver.h"

using engine::PlayerPrefs;

namespace {

// The two numbers differ from 0 and from each other, so a lost or swapped member shows. One id
// mixes upper and lower case and one ends in the UTF-8 bytes C3 A9, so changed case or damaged
// bytes show too.
GameData WithSkins() {
  GameData data;
  data.equippedSkin = 2;
  data.lastScore = 317;
  data.SkinInfos().push_back(std::make_shared<Skin>("Classic", 0, true));
  data.SkinInfos().push_back(std::make_shared<Skin>("goldDRILL", 3, false));
  data.SkinInfos().push_back(std::make_shared<Skin>("nebula-\xC3\xA9", 1, true));
  return data;
}

// ordered_json keeps the order of insertion, which is what the callers compare. A plain
// nlohmann::json sorts its keys and would hide a wrong order.
std::vector<std::string> Keys(const nlohmann::ordered_json& json) {
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  return keys;
}

TEST(GameDataJsonTest, NewRecordHasExactlyTheThreeMembersInOrder) {
  GameData data;
  EXPECT_EQ(data.ToJsonText(), R"({"equippedSkin":0,"lastScore":0,"skinInfos":[]})");
}

TEST(GameDataJsonTest, RoundTripKeepsValuesOrderAndIdCase) {
  GameData original = WithSkins();
  original.SkinDict()["Classic"] = original.SkinInfos()[0];  // the map is not written
  auto json = original.ToJson();
  EXPECT_EQ(Keys(json), (std::vector<std::string>{"equippedSkin", "lastScore", "skinInfos"}));
  EXPECT_EQ(Keys(json["skinInfos"][0]),
            (std::vector<std::string>{"id", "watchedAds", "isPurchased"}));

  GameData read = GameData::FromJsonText(original.ToJsonText());
  EXPECT_EQ(read.equippedSkin, 2);
  EXPECT_EQ(read.lastScore, 317);
  EXPECT_TRUE(read.SkinDict().empty());
  ASSERT_EQ(read.SkinInfos().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.SkinInfos()[i]->id, original.SkinInfos()[i]->id);
    EXPECT_EQ(read.SkinInfos()[i]->watchedAds, original.SkinInfos()[i]->watchedAds);
    EXPECT_EQ(read.SkinInfos()[i]->isPurchased, original.SkinInfos()[i]->isPurchased);
  }
  // Comparing the two texts also catches a difference that the member checks above do not name,
  // such as a changed order.
  EXPECT_EQ(read.ToJsonText(), original.ToJsonText());
}

TEST(GameDataJsonTest, MissingAndUnknownMembersKeepDefaults) {
  // The members stand in another order than the writer's, so they have to be found by name and not
  // by position.
  GameData extra = GameData::FromJsonText(R"({"lastScore":9,"coins":4,"equippedSkin":1})");
  EXPECT_EQ(extra.equippedSkin, 1);
  EXPECT_EQ(extra.lastScore, 9);
  EXPECT_TRUE(extra.SkinInfos().empty());

  // The three elements are a skin without watchedAds, an empty object and a null. The list keeps
  // length 3: the empty object becomes a skin with defaults and the null a null pointer, so code
  // that walks the list must expect null elements.
  GameData partial = GameData::FromJsonText(
      R"({"skinInfos":[{"isPurchased":true,"id":"A"},{}, null],"skinDict":{"A":{}}})");
  EXPECT_EQ(partial.equippedSkin, 0);
  ASSERT_EQ(partial.SkinInfos().size(), 3u);
  EXPECT_EQ(partial.SkinInfos()[0]->id, "A");
  EXPECT_EQ(partial.SkinInfos()[0]->watchedAds, 0);
  EXPECT_TRUE(partial.SkinInfos()[0]->isPurchased);
  EXPECT_EQ(partial.SkinInfos()[1]->id, "");
  EXPECT_EQ(partial.SkinInfos()[2], nullptr) << "a null element keeps its place";
  EXPECT_TRUE(partial.SkinDict().empty());
}

TEST(GameDataJsonTest, TextsThatHoldNoRecordGiveAnErrorNamingTheProblem) {
  struct Case {
    std::string text;
    std::string expected;  // part of the message
  };
  // The first two texts fail to parse, while the array and the null parse but are not objects. The
  // last text is one byte over the limit and, being all spaces, would not parse either; its
  // expected message shows that the length takes precedence.
  const std::vector<Case> cases = {
      {R"({"equippedSkin":1,"lastSc)", "not valid JSON"},
      {"", "not valid JSON"},
      {R"([{"equippedSkin":1}])", "must be an object"},
      {"null", "must be an object"},
      {R"({"x":)" + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper"},
      {std::string(GameData::kMaxJsonTextBytes + 1, ' '), "longer than the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    try {
      GameData::FromJsonText(c.text);
      // Reached only when the text was accepted. Without it, such a case would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const GameDataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(GameDataJsonTest, MembersTheGameDoesNotKnowAreWrittenBack) {
  const std::string text =
      R"({"equippedSkin":1,"lastScore":2,"skinInfos":[{"id":"A","watchedAds":0,)"
      R"("isPurchased":true,"tier":3}],"season":{"pass":true}})";
  // The unknown members sit at both levels, "tier" in a skin and "season" in the record. The text
  // already has the writer's order, so it can be compared with itself.
  const GameData read = GameData::FromJsonText(text);
  EXPECT_EQ(read.ToJsonText(), text);
  // Known members are written first in their fixed order, with defaults filled in, and unknown
  // ones follow: "v" moves from first place to last.
  const GameData reordered = GameData::FromJsonText(R"({"v":2,"lastScore":5})");
  EXPECT_EQ(reordered.ToJsonText(), R"({"equippedSkin":0,"lastScore":5,"skinInfos":[],"v":2})");
}

// A settings store of its own in a fresh folder, bound to PlayerPrefs.
class GameDataSettingsTest : public ::testing::Test {
 protected:
  GameDataSettingsTest() { Open(); }
  // This body runs before the members are destroyed, so PlayerPrefs lets go of the store while it
  // still exists.
  ~GameDataSettingsTest() override { PlayerPrefs::Bind(nullptr); }
  // Reads the store from its file again, as the next start of the game does.
  void Open() {
    // The assignment below destroys the previous store, so PlayerPrefs is unbound first and never
    // holds a pointer to a dead one.
    PlayerPrefs::Bind(nullptr);
    store = std::make_unique<engine::SettingsStore>(folder.Path() / "settings.json");
    PlayerPrefs::Bind(store.get());
  }

  // Declared before the store because the store's path comes from it; it is therefore also
  // destroyed after the store.
  test_support::TempFolder folder;
  std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(GameDataSettingsTest, FreshInstallReadsAllOff) {
  GameData data;
  EXPECT_FALSE(GameData::IsMuteMusic());
  EXPECT_FALSE(GameData::IsMuteSound());
  EXPECT_FALSE(data.IsStarRated());
  EXPECT_FALSE(data.IsShown());
  EXPECT_EQ(data.RatePlayCount(), 0);
  EXPECT_EQ(data.PlayCount(), 0);
}

TEST_F(GameDataSettingsTest, FlagsLiveInTheStoreAndOnlyOneCountsAsSet) {
  // Both 2 and -1 are nonzero and still read as off, so a flag is compared with 1 and not merely
  // tested for nonzero.
  PlayerPrefs::SetInt("is_mute_music", 2);
  PlayerPrefs::SetInt("is_star_rated", -1);
  EXPECT_FALSE(GameData::IsMuteMusic());
  EXPECT_FALSE(GameData().IsStarRated());

  GameData writer;
  writer.SetIsStarRated(true);
  writer.SetIsShown(true);
  writer.SetRatePlayCount(3);
  writer.SetPlayCount(-7);
  GameData::SetIsMuteSound(true);
  GameData::SetIsMuteMusic(false);
  EXPECT_EQ(PlayerPrefs::GetInt("is_star_rated"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("is_shown_rate"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("rate_play_count"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("play_count"), -7);
  EXPECT_EQ(PlayerPrefs::GetInt("is_mute_sound"), 1);
  // The default 9 would come back if there were no entry, so 0 proves that switching off writes a
  // value.
  EXPECT_EQ(PlayerPrefs::GetInt("is_mute_music", 9), 0);

  GameData other;  // another instance reads the same process-wide settings
  EXPECT_TRUE(other.IsStarRated());
  EXPECT_TRUE(other.IsShown());
  EXPECT_EQ(other.RatePlayCount(), 3);
  // The second instance has already read this flag as true, so the check below fails if an
  // instance keeps its own copy.
  writer.SetIsShown(false);
  EXPECT_FALSE(other.IsShown());

  // No setter saves the store: a restart without a save loses the writes.
  Open();
  EXPECT_FALSE(PlayerPrefs::HasKey("play_count"));
  EXPECT_FALSE(GameData::IsMuteSound());
}

TEST_F(GameDataSettingsTest, MuteEventsFireOnEveryWriteAfterTheEntryIsWritten) {
  std::vector<std::pair<bool, bool>> sound;  // (argument, stored flag when called)
  std::vector<bool> music;
  // The handler reads the setting back while it is being called, which shows whether the entry was
  // written before the event was raised.
  auto soundHandle = GameData::onMuteSoundChanged().Add(
      [&](bool v) { sound.emplace_back(v, GameData::IsMuteSound()); });
  auto musicHandle = GameData::onMuteMusicChanged().Add([&](bool v) { music.push_back(v); });

  GameData::SetIsMuteSound(true);
  std::vector<bool> late;
  // Added after the first write, this handler sees just the two later ones, true and false; the
  // event does not replay earlier values.
  auto lateHandle = GameData::onMuteSoundChanged().Add([&](bool v) { late.push_back(v); });
  GameData::SetIsMuteSound(true);  // unchanged value: raised again
  GameData::SetIsMuteSound(false);

  EXPECT_EQ(sound,
            (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}, {false, false}}));
  EXPECT_EQ(late, (std::vector<bool>{true, false}));
  EXPECT_TRUE(music.empty()) << "the sound setter does not raise the music event";

  GameData::SetIsMuteMusic(true);
  EXPECT_EQ(music, (std::vector<bool>{true}));

  // The handlers hold references to vectors of this test, so they must be removed before those
  // vectors go out of scope.
  EXPECT_TRUE(GameData::onMuteSoundChanged().Remove(soundHandle));
  EXPECT_TRUE(GameData::onMuteSoundChanged().Remove(lateHandle));
  EXPECT_TRUE(GameData::onMuteMusicChanged().Remove(musicHandle));
  EXPECT_FALSE(GameData::onMuteMusicChanged().Remove(musicHandle));
  GameData::SetIsMuteSound(true);
  EXPECT_EQ(sound.size(), 3u);
}

}  // namespace
