#include "services/account/account_reconcile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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
  // The coins of every save that explains the server's values as well as this one does,
  // when there is more than one.
  std::vector<int> alternatives;
};

// Saves the server may have taken, each with where it comes from.
using Candidates = std::vector<std::pair<const AccountValues*, BaseKind>>;

// How far the server may have moved from a save it took and still be explained by it.
enum class Fit {
  Exact,    // it holds the save's values
  Credit,   // and then credited coins of its own (a reward, a support credit)
  Granted,  // and then granted skins (and perhaps coins) of its own
};

class BaseFinder {
 public:
  BaseFinder(const ServerValues& answer, const AccountSyncState& state)
      : answer_(answer),
        // A server that answers its best score holds at least that of every save it took
        // (the game's best score never goes down), so an unanswered save with a higher one
        // was not taken. A server that answers less than it acknowledged does not keep it.
        highRecordTells_(answer.highRecord && *answer.highRecord >= state.acked.highRecord) {}

  // Whether the server's answer is `save` moved by no more than `fit`. A member the answer
  // lacks (absent or unreadable) tells nothing and matches any value.
  bool Explains(const AccountValues& save, Fit fit) const {
    const auto same = [](const std::optional<int>& answered, int value) {
      return !answered || *answered == value;
    };
    if (!same(answer_.exp, save.exp) || !same(answer_.levelMapCurrent, save.levelMapCurrent))
      return false;
    if (answer_.coin && *answer_.coin != save.coin &&
        (fit == Fit::Exact || save.coin > *answer_.coin))
      return false;
    if (answer_.gameData && *answer_.gameData != save.gameData &&
        (fit != Fit::Granted || !SkinsGrantedOver(*answer_.gameData, save.gameData)))
      return false;
    return !highRecordTells_ || save.highRecord <= *answer_.highRecord;
  }
  // The newest save of `saves` the server holds as it was sent.
  const AccountValues* Exact(const std::vector<AccountValues>& saves) const {
    for (auto it = saves.rbegin(); it != saves.rend(); ++it) {
      if (Explains(*it, Fit::Exact)) return &*it;
    }
    return nullptr;
  }
  // Among `saves`, the one `fit` explains with the fewest coins: when more than one does, it
  // keeps the most of the player's local change.
  Base Fewest(const Candidates& saves, Fit fit) const {
    Base base;
    for (const auto& [save, kind] : saves) {
      if (!Explains(*save, fit)) continue;
      if (std::find(base.alternatives.begin(), base.alternatives.end(), save->coin) ==
          base.alternatives.end())
        base.alternatives.push_back(save->coin);
      if (!base.values || save->coin < base.values->coin) {
        base.values = save;
        base.kind = kind;
      }
    }
    if (base.alternatives.size() < 2) base.alternatives.clear();
    return base;
  }

 private:
  const ServerValues& answer_;
  bool highRecordTells_;
};

// The values the server's answer was made from, most likely first.
Base FindBase(const ServerValues& answer, const AccountSyncState& state) {
  const BaseFinder finder(answer, state);
  if (const auto* save = finder.Exact(state.attempts)) return {save, BaseKind::Attempt, {}};
  if (finder.Explains(state.acked, Fit::Exact)) return {&state.acked, BaseKind::Acked, {}};
  // The acknowledged save or one sent since, then a save applied late, each first as it was
  // sent, then with a credit, then with skins granted.
  Candidates current = {{&state.acked, BaseKind::Acked}};
  for (const auto& save : state.attempts) current.push_back({&save, BaseKind::Attempt});
  Candidates late;
  for (const auto& save : state.superseded) late.push_back({&save, BaseKind::Superseded});
  if (Base base = finder.Fewest(current, Fit::Credit); base.values) return base;
  if (const auto* save = finder.Exact(state.superseded)) return {save, BaseKind::Superseded, {}};
  if (Base base = finder.Fewest(late, Fit::Credit); base.values) return base;
  if (Base base = finder.Fewest(current, Fit::Granted); base.values) return base;
  if (Base base = finder.Fewest(late, Fit::Granted); base.values) return base;
  // The server changed more (another device, support): the local change counts from the
  // acknowledged values.
  return {&state.acked, BaseKind::Acked, {}};
}

// The answer's values, a member it lacks taken from `fill`.
AccountValues Filled(const ServerValues& answer, const AccountValues& fill) {
  AccountValues values = fill;
  if (answer.coin) values.coin = *answer.coin;
  if (answer.exp) values.exp = *answer.exp;
  if (answer.levelMapCurrent) values.levelMapCurrent = *answer.levelMapCurrent;
  if (answer.highRecord) values.highRecord = *answer.highRecord;
  if (answer.gameData) values.gameData = *answer.gameData;
  return values;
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
  Reconciliation result;
  // What the answer does not tell stays as acknowledged.
  result.serverHolds = Filled(answer, state.acked);
  const Base base = FindBase(answer, state);
  const bool unsent = !(local == state.acked);
  if (!unsent && base.kind != BaseKind::Superseded) {
    result.values = Filled(answer, local);
    result.values.highRecord = std::max(result.values.highRecord, local.highRecord);
  } else {
    // A member the answer lacks is taken to hold the base's value: the local change since
    // the base is kept, and nothing is made of a difference no one saw.
    const AccountValues server = Filled(answer, *base.values);
    result.values = Merge(server, local, *base.values, state.neverSynced);
    const std::string coins = "coin " + (answer.coin ? std::to_string(*answer.coin) : "unknown") +
                              " on the server, " + std::to_string(local.coin) + " here, " +
                              std::to_string(result.values.coin) + " merged";
    result.notes.push_back(base.kind == BaseKind::Superseded
                               ? "The server applied an older save late; the account's values "
                                 "are kept and sent again: " +
                                     coins
                               : "Unsent changes merged with the server's record: " + coins);
  }
  if (!base.alternatives.empty()) {
    std::string coins;
    for (const int coin : base.alternatives)
      coins += (coins.empty() ? "" : ", ") + std::to_string(coin);
    result.notes.push_back("The server's record fits more than one save (coin " + coins +
                           "); the merge counts from the one with the fewest coins (coin " +
                           std::to_string(base.values->coin) + ")");
  }
  return result;
}

}  // namespace Orvia::SDK
