#include "services/account/account_reconcile.h"

#include <algorithm>
#include <cstdint>

#include "services/account/game_data_merge.h"
#include "services/account/saturating_add.h"

namespace Orvia::SDK {

namespace {

// Where the server's values come from.
enum class BaseKind {
  Acked,       // the acknowledged save
  Attempt,     // an unanswered save since, taken after all
  Superseded,  // an unanswered save before the acknowledged one, applied late
};

struct Base {
  const AccountValues* values = nullptr;
  BaseKind kind = BaseKind::Acked;
  bool ambiguous = false;  // more than one remembered save explains the server's values
};

class BaseFinder {
 public:
  BaseFinder(const AccountValues& server, const AccountSyncState& state, bool highRecordAnswered)
      : server_(server),
        // A server that answers its best score holds at least that of every save it took
        // (the game's best score never goes down), so an unanswered save with a higher one
        // was not taken. A server that answers less than it acknowledged does not keep it.
        highRecordTells_(highRecordAnswered && server.highRecord >= state.acked.highRecord) {}

  bool MayBeTaken(const AccountValues& save) const {
    return !highRecordTells_ || save.highRecord <= server_.highRecord;
  }
  // The newest save of `saves` whose values the server shows.
  const AccountValues* Exact(const std::vector<AccountValues>& saves) const {
    for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
      if (it->SameOnServer(server_) && MayBeTaken(*it)) return &*it;
    }
    return nullptr;
  }
  // The server took the save and then credited coins of its own (a reward, a support
  // credit): it agrees on everything but the coins and holds no more coins than the server.
  bool CreditOn(const AccountValues& save) const {
    AccountValues withServerCoin = save;
    withServerCoin.coin = server_.coin;
    return withServerCoin.SameOnServer(server_) && save.coin <= server_.coin && MayBeTaken(save);
  }
  // Among the saves of `saves` a credit explains, the one with the fewest coins: when more
  // than one does, it keeps the most of the player's local change.
  Base Credited(const std::vector<AccountValues>& saves, BaseKind kind) const {
    Base base;
    base.kind = kind;
    for (const auto& save : saves) {
      if (!CreditOn(save)) continue;
      if (base.values && base.values->coin != save.coin) base.ambiguous = true;
      if (!base.values || save.coin < base.values->coin) base.values = &save;
    }
    return base;
  }

 private:
  const AccountValues& server_;
  bool highRecordTells_;
};

// The values the server's answer was made from, most likely first.
Base FindBase(const AccountValues& server, const AccountSyncState& state, bool highRecordAnswered) {
  const BaseFinder finder(server, state, highRecordAnswered);
  if (const auto* save = finder.Exact(state.attempts)) return {save, BaseKind::Attempt};
  if (state.acked.SameOnServer(server)) return {&state.acked, BaseKind::Acked};
  if (Base base = finder.Credited(state.attempts, BaseKind::Attempt); base.values) return base;
  if (finder.CreditOn(state.acked)) return {&state.acked, BaseKind::Acked};
  if (const auto* save = finder.Exact(state.superseded)) return {save, BaseKind::Superseded};
  if (Base base = finder.Credited(state.superseded, BaseKind::Superseded); base.values) return base;
  // The server changed more than the coins (another device, support): the local change
  // counts from the acknowledged values.
  return {&state.acked, BaseKind::Acked};
}

AccountValues Merge(const AccountValues& server, const AccountValues& local,
                    const AccountValues& base, bool neverSynced) {
  AccountValues merged;
  merged.coin = SaturatingAdd(server.coin, static_cast<std::int64_t>(local.coin) - base.coin);
  merged.exp = SaturatingAdd(server.exp, static_cast<std::int64_t>(local.exp) - base.exp);
  merged.levelMapCurrent = local.levelMapCurrent != base.levelMapCurrent ? local.levelMapCurrent
                                                                         : server.levelMapCurrent;
  merged.gameData = local.gameData != base.gameData ? local.gameData : server.gameData;
  // Both sides changed the game data (a skin bought here, one granted on the server): the
  // local changes are laid over the server's record, so neither side's owned skins are lost.
  // A store that never saw the server's record started from the default one, not the server's.
  if (local.gameData != base.gameData && (neverSynced || server.gameData != base.gameData))
    merged.gameData = MergeGameDataOverServer(server.gameData, local.gameData, base.gameData);
  merged.highRecord = std::max(server.highRecord, local.highRecord);
  if (neverSynced) {
    // The local values started from zeros, not from the server's: a local change must not
    // replace the server's progress.
    merged.levelMapCurrent = std::max(server.levelMapCurrent, local.levelMapCurrent);
  }
  return merged;
}

}  // namespace

Reconciliation ReconcileAtLogin(const ServerValues& answer, const AccountValues& local,
                                const AccountSyncState& state) {
  AccountValues server = state.acked;
  if (answer.coin) server.coin = *answer.coin;
  if (answer.exp) server.exp = *answer.exp;
  if (answer.levelMapCurrent) server.levelMapCurrent = *answer.levelMapCurrent;
  if (answer.highRecord) server.highRecord = *answer.highRecord;
  if (answer.gameData) server.gameData = *answer.gameData;

  Reconciliation result;
  result.serverHolds = server;
  const Base base = FindBase(server, state, answer.highRecord.has_value());
  const bool unsent = !(local == state.acked);
  if (!unsent && base.kind != BaseKind::Superseded) {
    result.values = server;
    result.values.highRecord = std::max(server.highRecord, local.highRecord);
  } else {
    result.values = Merge(server, local, *base.values, state.neverSynced);
    const std::string coins = "coin " + std::to_string(server.coin) + " on the server, " +
                              std::to_string(local.coin) + " here, " +
                              std::to_string(result.values.coin) + " merged";
    result.notes.push_back(base.kind == BaseKind::Superseded
                               ? "The server applied an older save late; the account's values "
                                 "are kept and sent again: " +
                                     coins
                               : "Unsent changes merged with the server's record: " + coins);
  }
  if (base.ambiguous) {
    result.notes.push_back(
        "The server's record fits more than one unanswered save; the merge counts from the "
        "one with the fewest coins (coin " +
        std::to_string(base.values->coin) + ")");
  }
  return result;
}

}  // namespace Orvia::SDK
