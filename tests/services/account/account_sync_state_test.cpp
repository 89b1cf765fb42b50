// The sync state's remembered saves and its stored form.
#include "services/account/account_sync_state.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace {

using Orvia::SDK::AccountSyncState;
using Orvia::SDK::AccountValues;

AccountValues Coins(int coin) {
  AccountValues values;
  values.coin = coin;
  return values;
}

TEST(AccountSyncStateTest, ASaveThatMayHaveBeenTakenIsNeverDroppedForOneThatNeverLeft) {
  AccountSyncState state;
  for (int coin = 1; coin <= static_cast<int>(AccountSyncState::kMaxAttempts); ++coin) {
    ASSERT_TRUE(state.AddAttempt(Coins(coin)));
    state.SettleAttempt(Coins(coin), true, false);  // answer lost: may have been taken
  }
  // Many saves that never reached the server: none of them costs the oldest one.
  for (int coin = 100; coin < 120; ++coin) {
    ASSERT_TRUE(state.AddAttempt(Coins(coin)));
    state.SettleAttempt(Coins(coin), true, true);
  }
  ASSERT_EQ(state.attempts.size(), AccountSyncState::kMaxAttempts);
  EXPECT_EQ(state.attempts.front(), Coins(1));

  // One that may have been taken makes room by dropping the oldest.
  ASSERT_TRUE(state.AddAttempt(Coins(50)));
  EXPECT_EQ(state.attempts.size(), AccountSyncState::kMaxAttempts + 1);
  state.SettleAttempt(Coins(50), true, false);
  ASSERT_EQ(state.attempts.size(), AccountSyncState::kMaxAttempts);
  EXPECT_EQ(state.attempts.front(), Coins(2));
  EXPECT_EQ(state.attempts.back(), Coins(50));

  // A send of values remembered already is not forgotten when it never left.
  EXPECT_FALSE(state.AddAttempt(Coins(50)));
  state.SettleAttempt(Coins(50), false, true);
  EXPECT_EQ(state.attempts.back(), Coins(50));
}

TEST(AccountSyncStateTest, AnAcknowledgedSaveKeepsTheEarlierUnansweredOnesAsSuperseded) {
  AccountSyncState state;
  state.AddAttempt(Coins(40));
  state.AddAttempt(Coins(60));
  state.Acknowledge(Coins(60), false);
  EXPECT_EQ(state.acked, Coins(60));
  EXPECT_TRUE(state.attempts.empty());
  ASSERT_EQ(state.superseded.size(), 1u);
  EXPECT_EQ(state.superseded[0], Coins(40));

  const auto copy = AccountSyncState::FromJson(state.ToJson());
  EXPECT_EQ(copy.acked, Coins(60));
  EXPECT_EQ(copy.superseded, state.superseded);

  // A send of 70 left unanswered, and 70 sent again and acknowledged: the first may still
  // land after a newer save.
  state.AddAttempt(Coins(70));
  EXPECT_FALSE(state.AddAttempt(Coins(70)));
  state.Acknowledge(Coins(70), true);
  EXPECT_EQ(state.superseded, (std::vector<AccountValues>{Coins(40), Coins(70)}));
}

TEST(AccountSyncStateTest, TheStoredFormOfEarlierVersionsStillLoads) {
  // As earlier versions wrote it: an "unsent" mark, eight remembered saves, no superseded.
  nlohmann::ordered_json sent = nlohmann::ordered_json::array();
  for (int coin = 1; coin <= 8; ++coin) {
    sent.push_back({{"coin", coin},
                    {"exp", 0},
                    {"levelMapCurrent", 0},
                    {"highRecord", 0},
                    {"gameData", "{}"}});
  }
  const auto json = nlohmann::ordered_json::parse(
      R"({"unsent":true,"acked":{"coin":90,"exp":2,"levelMapCurrent":1,"highRecord":7,)"
      R"("gameData":"{\"lastScore\":3}"},"sent":[],"neverSynced":true})");
  auto withSent = json;
  withSent["sent"] = sent;
  const auto state = AccountSyncState::FromJson(withSent);
  EXPECT_EQ(state.acked.coin, 90);
  EXPECT_EQ(state.acked.exp, 2);
  EXPECT_EQ(state.acked.levelMapCurrent, 1);
  EXPECT_EQ(state.acked.highRecord, 7);
  EXPECT_EQ(state.acked.gameData, R"({"lastScore":3})");
  EXPECT_TRUE(state.neverSynced);
  ASSERT_EQ(state.attempts.size(), 8u);
  EXPECT_EQ(state.attempts.front().coin, 1);
  EXPECT_EQ(state.attempts.front().gameData, "{}");
  EXPECT_TRUE(state.superseded.empty());
}

}  // namespace
