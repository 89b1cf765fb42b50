// A game record with one bad member: the member takes its default with a log line, and the
// rest of the record, the owned skins above all, is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/account/game_data.h"
#include "tests/support/driver/log_capture.h"

namespace {

// One member of the wrong type or out of range takes its default with a log line; every
// other member, the owned skins above all, is kept.
TEST(GameDataReliabilityTest, AMistypedMemberTakesItsDefaultAndTheOwnedSkinsAreKept) {
  struct Case {
    std::string members;  // replaces the record's first member
    std::string logged;   // part of the one error line
  };
  const std::string skins = R"("skinInfos":[{"id":"Classic","watchedAds":0,"isPurchased":true},)"
                            R"({"id":"Gold","watchedAds":2,"isPurchased":true}])";
  const std::vector<Case> cases = {
      {R"("equippedSkin":"2")", "GameData.equippedSkin is a text, not a number"},
      {R"("equippedSkin":2.5)", "GameData.equippedSkin is not a whole number"},
      {R"("equippedSkin":4294967296)", "GameData.equippedSkin is out of range"},
      {R"("equippedSkin":1e20)", "GameData.equippedSkin is out of range"},
      {R"("equippedSkin":null)", "GameData.equippedSkin is null, not a number"},
      {R"("equippedSkin":true)", "GameData.equippedSkin is true or false, not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    test_support::LogCapture log;
    const GameData read =
        GameData::FromJsonText("{" + c.members + R"(,"lastScore":40,)" + skins + "}");
    EXPECT_EQ(read.equippedSkin, 0);
    EXPECT_EQ(read.lastScore, 40);
    ASSERT_EQ(read.SkinInfos().size(), 2u);
    EXPECT_EQ(read.SkinInfos()[1]->id, "Gold");
    EXPECT_TRUE(read.SkinInfos()[1]->isPurchased);
    EXPECT_EQ(log.CountContaining(c.logged), 1) << log.Dump();
    EXPECT_EQ(log.Lines().size(), 1u);
  }

  test_support::LogCapture log;
  const GameData skin = GameData::FromJsonText(
      R"({"skinInfos":[{"id":7,"isPurchased":true},{"id":"B","watchedAds":-2147483649},)"
      R"({"id":"C","isPurchased":1},5,{"id":"D","isPurchased":true}]})");
  ASSERT_EQ(skin.SkinInfos().size(), 5u);
  EXPECT_EQ(skin.SkinInfos()[0]->id, "");
  EXPECT_TRUE(skin.SkinInfos()[0]->isPurchased);
  EXPECT_EQ(skin.SkinInfos()[1]->watchedAds, 0);
  EXPECT_FALSE(skin.SkinInfos()[2]->isPurchased);
  EXPECT_EQ(skin.SkinInfos()[3], nullptr);
  EXPECT_TRUE(skin.SkinInfos()[4]->isPurchased);
  for (const char* line :
       {"skinInfos[0].id is not a text", "skinInfos[1].watchedAds is out of",
        "skinInfos[2].isPurchased is not true or false", "skinInfos[3] is not an object"}) {
    EXPECT_EQ(log.CountContaining(line), 1) << line;
  }
  EXPECT_TRUE(GameData::FromJsonText(R"({"skinInfos":{"id":"A"}})").SkinInfos().empty());
  EXPECT_EQ(log.CountContaining("GameData.skinInfos is not an array"), 1);
}

}  // namespace
