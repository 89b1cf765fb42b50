// The local game record laid over the server's after a first start without a connection:
// owned skins from both sides, the local choices only where the player made them.
#include "services/account/game_data_merge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Orvia::SDK::MergeGameDataOverServer;
using Orvia::SDK::SkinsGrantedOver;

struct MergeCase {
  const char* name;
  std::string server;
  std::string local;
  std::string base;
  std::string expected;
};

class GameDataMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(GameDataMergeTest, TheMergedRecordKeepsBothSidesOwnedSkins) {
  const MergeCase& c = GetParam();
  EXPECT_EQ(MergeGameDataOverServer(c.server, c.local, c.base), c.expected);
}

const std::string kServer =
    R"({"equippedSkin":1,"lastScore":20,"skinInfos":[{"id":"red","watchedAds":0,"isPurchased":true},)"
    R"({"id":"gold","watchedAds":1,"isPurchased":true}]})";

INSTANTIATE_TEST_SUITE_P(
    Table, GameDataMergeTest,
    ::testing::Values(
        MergeCase{"NoServerRecordGivesTheLocalOne", "", R"({"lastScore":5})", "",
                  R"({"lastScore":5})"},
        MergeCase{"AnUnreadableSideKeepsTheLocalText", kServer, "{\"skinInfos\": [", "",
                  "{\"skinInfos\": ["},
        MergeCase{
            "UnchangedChoicesAreTheServersAndLocalSkinsAreAdded", kServer,
            R"({"equippedSkin":0,"lastScore":0,"skinInfos":[{"id":"red","watchedAds":3,"isPurchased":true},)"
            R"(null,{"id":"gold","watchedAds":0,"isPurchased":false},{"id":"blue","watchedAds":0,"isPurchased":true}]})",
            "",
            R"({"equippedSkin":1,"lastScore":20,"skinInfos":[{"id":"red","watchedAds":3,"isPurchased":true},)"
            R"({"id":"gold","watchedAds":1,"isPurchased":true},{"id":"blue","watchedAds":0,"isPurchased":true}]})"},
        // The local equipped skin (index 2, "blue") is found by its id in the merged list.
        MergeCase{
            "ChangedChoicesAreTheLocalOnes", kServer,
            R"({"equippedSkin":2,"lastScore":7,"skinInfos":[{"id":"red","watchedAds":0,"isPurchased":true},)"
            R"({"id":"pink","watchedAds":0,"isPurchased":false},{"id":"blue","watchedAds":0,"isPurchased":true}],"v":2})",
            R"({"equippedSkin":0,"lastScore":0,"skinInfos":[]})",
            R"({"equippedSkin":3,"lastScore":7,"skinInfos":[{"id":"red","watchedAds":0,"isPurchased":true},)"
            R"({"id":"gold","watchedAds":1,"isPurchased":true},{"id":"pink","watchedAds":0,"isPurchased":false},)"
            R"({"id":"blue","watchedAds":0,"isPurchased":true}],"v":2})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only skins the server made owned, and nothing else, count as granted over a sent record.
std::string RecordWithPink(int lastScore, bool redOwned, bool pinkOwned) {
  return R"({"equippedSkin":1,"lastScore":)" + std::to_string(lastScore) +
         R"(,"skinInfos":[{"id":"red","watchedAds":0,"isPurchased":)" +
         (redOwned ? "true" : "false") +
         R"(},{"id":"gold","watchedAds":1,"isPurchased":true},{"id":"pink","watchedAds":0,"isPurchased":)" +
         (pinkOwned ? "true" : "false") + "}]}";
}

TEST(SkinsGrantedTest, OnlyAnOwnedSkinMoreIsAGrant) {
  const std::string sent = RecordWithPink(20, true, false);
  EXPECT_TRUE(SkinsGrantedOver(RecordWithPink(20, true, true), sent));
  EXPECT_FALSE(SkinsGrantedOver(sent, sent));                                // nothing granted
  EXPECT_FALSE(SkinsGrantedOver(RecordWithPink(20, false, true), sent));     // one taken away
  EXPECT_FALSE(SkinsGrantedOver(RecordWithPink(21, true, true), sent));      // another run's
  EXPECT_TRUE(SkinsGrantedOver(RecordWithPink(20, true, true), kServer));    // added to the list
  EXPECT_FALSE(SkinsGrantedOver(RecordWithPink(20, true, false), kServer));  // added, not owned
  EXPECT_FALSE(SkinsGrantedOver("{\"skinInfos\": [", sent));
}

}  // namespace
