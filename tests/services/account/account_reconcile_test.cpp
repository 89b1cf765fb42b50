// The account's values after a login answer, decided from the answer, the local values and
// the sync state alone: a table of cases, no server and no clock.
#include "services/account/account_reconcile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Orvia::SDK::AccountSyncState;
using Orvia::SDK::AccountValues;
using Orvia::SDK::ReconcileAtLogin;
using Orvia::SDK::ServerValues;

// Checks how ReconcileAtLogin merges a login answer with the local account values. Small builders
// make values and answers, a table of cases feeds one parameterised test, and two further tests
// cover skins gained on both sides and an account that was never synced. Many of the expected coin
// counts follow one sum: the server's coins plus what the player gained or spent since a base
// save. That base is the acknowledged save, or an unanswered one that the server may have taken.
// Each test fills its own AccountSyncState, so the cases share nothing but these constants.
constexpr const char* kBought = R"({"skinInfos":[{"id":"blue","isPurchased":true}]})";
// Has no member in common with kBought, so the expected text shows which side's game data the
// merge kept.
constexpr const char* kRun = R"({"lastScore":12})";
// Game data in the record's own text form: a run, the next run, and the first with a skin
// granted on the server.
constexpr const char* kGoldRun =
    R"({"equippedSkin":0,"lastScore":12,"skinInfos":[{"id":"gold","watchedAds":0,"isPurchased":false}]})";
// Differs from kGoldRun only in lastScore, 20 instead of 12: the change made on the local side.
constexpr const char* kGoldNextRun =
    R"({"equippedSkin":0,"lastScore":20,"skinInfos":[{"id":"gold","watchedAds":0,"isPurchased":false}]})";
// Differs from kGoldRun only in isPurchased, so measured against that save the server's sole
// change is the grant.
constexpr const char* kGoldRunGranted =
    R"({"equippedSkin":0,"lastScore":12,"skinInfos":[{"id":"gold","watchedAds":0,"isPurchased":true}]})";
// The expected merge of the two changes: lastScore 20 from the local side and isPurchased true
// from the server. Taking either side whole would lose one of them.
constexpr const char* kGoldNextRunGranted =
    R"({"equippedSkin":0,"lastScore":20,"skinInfos":[{"id":"gold","watchedAds":0,"isPurchased":true}]})";

// Leaves exp and levelMapCurrent at their defaults, so a test that depends on the level sets it
// afterwards.
AccountValues Coins(int coin, std::string gameData = "", int highRecord = 0) {
  AccountValues values;
  values.coin = coin;
  values.gameData = std::move(gameData);
  values.highRecord = highRecord;
  return values;
}

// Builds the answer of a server that holds exactly these values. The high record is copied only on
// request, so most cases run with an answer that carries none.
ServerValues Answer(const AccountValues& values, bool withHighRecord = false) {
  ServerValues answer;
  answer.coin = values.coin;
  answer.exp = values.exp;
  answer.levelMapCurrent = values.levelMapCurrent;
  answer.gameData = values.gameData;
  if (withHighRecord) answer.highRecord = values.highRecord;
  return answer;
}

// Starts from a full answer so that the values left can still identify a save: with the coins
// lacking, kBought alone matches the attempt of 233 coins. The pointer type admits only
// std::optional<int> members, so game data cannot be passed here.
ServerValues AnswerWithout(const AccountValues& values, std::optional<int> ServerValues::*member) {
  ServerValues answer = Answer(values);
  answer.*member = std::nullopt;
  return answer;
}

// The table fills this by position. Since local and acked have the same type, as do attempts and
// superseded, swapping either pair here would still compile and silently change what each case
// means.
struct ReconcileCase {
  // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  ServerValues server;
  AccountValues local;
  // The last save the server confirmed, and the usual base for the player's change: 39 local coins
  // over 90 acknowledged are a spend of 51.
  AccountValues acked;
  // Saves sent without a known answer. The server may hold one of them, so each is a possible base
  // beside acked.
  std::vector<AccountValues> attempts;
  // Unanswered saves older than the acknowledged one. They matter when the server applies one late
  // and so goes back behind acked.
  std::vector<AccountValues> superseded;
  AccountValues expected;
  bool sendsAgain;             // the result differs from what the server holds
  const char* note = nullptr;  // a line the decision logs
};

class ReconcileTest : public ::testing::TestWithParam<ReconcileCase> {};

// One body for the whole table. EXPECT rather than ASSERT lets a failing case report all its wrong
// values together.
TEST_P(ReconcileTest, TheRecordKeepsEveryCoinAndSkinTheServerOrThePlayerGained) {
  const ReconcileCase& c = GetParam();
  // neverSynced is not set here; an account without a first sync has its own test below.
  AccountSyncState state;
  state.acked = c.acked;
  state.attempts = c.attempts;
  state.superseded = c.superseded;
  const auto result = ReconcileAtLogin(c.server, c.local, state);
  EXPECT_EQ(result.values.coin, c.expected.coin);
  EXPECT_EQ(result.values.exp, c.expected.exp);
  EXPECT_EQ(result.values.levelMapCurrent, c.expected.levelMapCurrent);
  EXPECT_EQ(result.values.highRecord, c.expected.highRecord);
  // Compares the text itself, so member order and spacing count as well as the values.
  EXPECT_EQ(result.values.gameData, c.expected.gameData);
  // For example, 77 merged coins against 128 on the server must be sent, while 60 against 60 with
  // equal game data must not.
  EXPECT_EQ(result.HasUnsentValues(), c.sendsAgain);
  // A case without a note checks nothing about the log, so extra notes do not fail it.
  if (c.note) {
    bool found = false;
    // The note may be a fragment of a line, and any one matching line is enough.
    for (const auto& line : result.notes) found = found || line.find(c.note) != std::string::npos;
    EXPECT_TRUE(found) << c.note;
  }
}

// An answer that sets exp alone. The acknowledged values stand in for the rest: with 30
// acknowledged and 45 local coins the merge gives 30 + (45 - 30) = 45.
ServerValues Missing() {
  ServerValues answer;
  answer.exp = 0;
  return answer;
}

// Sums the cases leave unsaid: a skin granted over the taken save of 128 gives 367 + (143 - 128) =
// 382. For a late older save of 50, a server count of 88 means a credit of 38, which goes on top
// of the local 90 and gives 128. The case with 60 on the server fits both a late save of 60 and a
// credit of 20 on the acknowledged 40; it expects the credit, so 60 stands and nothing is sent.
INSTANTIATE_TEST_SUITE_P(
    Table, ReconcileTest,
    ::testing::Values(ReconcileCase{"NothingUnsentTakesTheServersValues",
                                    Answer(Coins(70, kRun)),
                                    Coins(50),
                                    Coins(50),
                                    {},
                                    {},
                                    Coins(70, kRun),
                                    false},
                      ReconcileCase{"TheBestScoreNeverGoesDown",
                                    Answer(Coins(50), true),
                                    Coins(50, "", 9),
                                    Coins(50),
                                    {},
                                    {},
                                    Coins(50, "", 9),
                                    true},
                      ReconcileCase{"AnUnchangedServerKeepsTheLocalChange",
                                    Answer(Coins(50)),
                                    Coins(80, kRun),
                                    Coins(50),
                                    {},
                                    {},
                                    Coins(80, kRun),
                                    true,
                                    "coin 50 on the server, 80 here, 80 merged"},
                      // Server 128 = acknowledged 90 plus a credit of 38; 51 spent on a skin since.
                      ReconcileCase{"ACreditOnTheAcknowledgedValuesKeepsAPurchase",
                                    Answer(Coins(128)),
                                    Coins(39, kBought),
                                    Coins(90),
                                    {},
                                    {},
                                    Coins(77, kBought),
                                    true},
                      ReconcileCase{"ASaveTakenWithItsAnswerLostIsTheBase",
                                    Answer(Coins(40, kRun)),
                                    Coins(60, kBought),
                                    Coins(10),
                                    {Coins(40, kRun)},
                                    {},
                                    Coins(60, kBought),
                                    true},
                      // Server 55: the acknowledged 0 and a credit of 55, or the unanswered 40
                      // and a credit of 15. The merge cannot tell, and takes no coin away.
                      ReconcileCase{"ACreditOnTheAcknowledgedOrATakenSaveKeepsThePlayersChange",
                                    Answer(Coins(55)),
                                    Coins(40),
                                    Coins(0),
                                    {Coins(40)},
                                    {},
                                    Coins(95),
                                    true,
                                    "fits more than one save (coin 0, 40)"},
                      ReconcileCase{"ASaveWithAHigherBestScoreThanTheServersWasNotTaken",
                                    Answer(Coins(50, "", 3), true),
                                    Coins(30, "", 12),
                                    Coins(0, "", 3),
                                    {Coins(30, "", 12)},
                                    {},
                                    Coins(80, "", 12),
                                    true},
                      // Two unanswered saves fit a credit: the one with fewer coins keeps more of
                      // the player's change.
                      ReconcileCase{"AnAmbiguousBaseKeepsThePlayersChange",
                                    Answer(Coins(75, kRun)),
                                    Coins(60, kRun),
                                    Coins(0),
                                    {Coins(40, kRun), Coins(60, kRun)},
                                    {},
                                    Coins(95, kRun),
                                    true,
                                    "fits more than one save (coin 40, 60)"},
                      // The answer's coins are unreadable and the taken save spent 132 on a
                      // skin: no credit is read into the acknowledged coins.
                      ReconcileCase{"ALackingMemberMatchesTheSaveTheServerTook",
                                    AnswerWithout(Coins(0, kBought), &ServerValues::coin),
                                    Coins(240, kBought),
                                    Coins(365),
                                    {Coins(233, kBought)},
                                    {},
                                    Coins(240, kBought),
                                    true},
                      // A save taken with its answer lost, then a credit and a skin granted.
                      ReconcileCase{"ASkinGrantedOverATakenSaveCountsFromThatSave",
                                    Answer(Coins(367, kGoldRunGranted)),
                                    Coins(143, kGoldNextRun),
                                    Coins(116),
                                    {Coins(128, kGoldRun)},
                                    {},
                                    Coins(382, kGoldNextRunGranted),
                                    true},
                      ReconcileCase{"ALateOlderSaveIsRepairedWithTheLocalValues",
                                    Answer(Coins(50, kRun)),
                                    Coins(90, kBought),
                                    Coins(90, kBought),
                                    {},
                                    {Coins(50, kRun)},
                                    Coins(90, kBought),
                                    true,
                                    "applied an older save late"},
                      ReconcileCase{"ACreditAfterALateOlderSaveIsKept",
                                    Answer(Coins(88, kRun)),
                                    Coins(90, kBought),
                                    Coins(90, kBought),
                                    {},
                                    {Coins(50, kRun)},
                                    Coins(128, kBought),
                                    true,
                                    "applied an older save late"},
                      ReconcileCase{"ACreditOnTheAcknowledgedValuesIsNoLateSave",
                                    Answer(Coins(60)),
                                    Coins(40),
                                    Coins(40),
                                    {},
                                    {Coins(60)},
                                    Coins(60),
                                    false},
                      ReconcileCase{"MissingValuesStandForTheAcknowledgedOnes",
                                    Missing(),
                                    Coins(30, kBought),
                                    Coins(30, kBought),
                                    {},
                                    {},
                                    Coins(30, kBought),
                                    false},
                      ReconcileCase{"MissingValuesKeepTheLocalChange",
                                    Missing(),
                                    Coins(45, kRun),
                                    Coins(30, kBought),
                                    {},
                                    {},
                                    Coins(45, kRun),
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Both sides start from the acknowledged red skin and add a different one, so taking either list
// whole would drop a skin.
TEST(ReconcileGameDataTest, ASkinGrantedOnTheServerAndOneBoughtHereAreBothKept) {
  AccountSyncState state;
  state.acked = Coins(100, R"({"skinInfos":[{"id":"red","isPurchased":true}]})");
  const AccountValues server = Coins(
      100, R"({"skinInfos":[{"id":"red","isPurchased":true},{"id":"green","isPurchased":true}]})");
  const AccountValues local = Coins(
      40, R"({"skinInfos":[{"id":"red","isPurchased":true},{"id":"orange","isPurchased":true}]})");
  const auto result = ReconcileAtLogin(Answer(server), local, state);
  // The server still has the acknowledged 100 coins, so the local spend of 60 applies in full: 100
  // + (40 - 100) = 40.
  EXPECT_EQ(result.values.coin, 40);
  // Looks for the ids only; the order of the merged list is left open.
  for (const char* skin : {"red", "green", "orange"})
    EXPECT_NE(result.values.gameData.find(skin), std::string::npos) << skin;
  // The server lacks the orange skin and the spend, so the merge has to be sent.
  EXPECT_TRUE(result.HasUnsentValues());
}

// With no earlier sync there is no base to measure a change from, so each value needs a rule of
// its own for joining the two sides.
TEST(ReconcileNeverSyncedTest, TheLocalGameDataIsLaidOverTheServersAndTheLevelIsTheLarger) {
  AccountSyncState state;
  state.neverSynced = true;
  AccountValues server = Coins(50, R"({"skinInfos":[{"id":"red","isPurchased":true}]})");
  server.levelMapCurrent = 3;
  AccountValues local = Coins(20, kBought);
  local.levelMapCurrent = 1;
  const auto result = ReconcileAtLogin(Answer(server), local, state);
  // The coins are added, 50 + 20, since none of the local ones were ever counted on the server.
  EXPECT_EQ(result.values.coin, 70);
  // Levels are not added: the larger of 3 and 1 stands, so progress is not lost.
  EXPECT_EQ(result.values.levelMapCurrent, 3);
  EXPECT_NE(result.values.gameData.find("red"), std::string::npos);
  EXPECT_NE(result.values.gameData.find("blue"), std::string::npos);
}

}  // namespace
