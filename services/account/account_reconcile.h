#pragma once
// The account's values after a login or refresh answer, decided from what the answer holds,
// the local values and the sync state alone (no store, no server, no clock).
//
// With no unsent change the record takes the server's values (the best score never goes
// down). With unsent changes it merges: the server holds the acknowledged values or those
// of a remembered save it took after all, plus perhaps a credit of coins and skins granted
// of its own; the local change is counted from that base, so coin and exp become the
// server's value plus the local change since the base, level map and game data take the
// local value where it changed, the best score the larger one. Game data that changed on
// both sides, or locally on a store that never saw the server's record, is the local record
// laid over the server's (MergeGameDataOverServer); on such a store the level map is the
// larger one. Where more than one save explains the server's values equally well, the base
// is the one with the fewest coins, so no coin the player earned is taken away.
//
// A member the answer lacks (absent or unreadable) tells nothing: the base search ignores
// it, the merge takes the base's value for it, and what the server holds keeps the
// acknowledged one.
//
// A server showing the values of a save older than the acknowledged one, which nothing else
// explains, applied that save late: the local values are kept (with a credit made since on
// top) and sent again.
#include <optional>
#include <string>
#include <vector>

#include "services/account/account_sync_state.h"

namespace Orvia::SDK {

// The five values as an answer reports them; none where the member was absent or unreadable.
struct ServerValues {
  std::optional<int> coin;
  std::optional<int> exp;
  std::optional<int> levelMapCurrent;
  std::optional<int> highRecord;
  std::optional<std::string> gameData;  // decoded
};

struct Reconciliation {
  AccountValues values;       // the record's values from now on
  AccountValues serverHolds;  // what the server holds: the acknowledged values from now on
  // Info lines of what was decided (a merge, an ambiguous base and the coins of each save
  // that fits, a late save repaired).
  std::vector<std::string> notes;

  // The record holds values the server does not: they go to the server at once.
  bool HasUnsentValues() const { return !(values == serverHolds); }
};

// `local` is the record's values (its best score the highest one kept locally); `state` the
// sync state before the answer.
Reconciliation ReconcileAtLogin(const ServerValues& server, const AccountValues& local,
                                const AccountSyncState& state);

}  // namespace Orvia::SDK
