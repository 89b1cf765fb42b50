#pragma once
// What the local store keeps about the account's sync with the server, so that no change is
// lost to a failed save, a kill or a restart: the values the server last acknowledged, the
// values of saves sent since then whose answer never came (the server may have taken them),
// and those of saves left unanswered before the acknowledged one (a server that outlived
// the client's time-out may still apply one late). The local values hold unsent changes
// while they differ from the acknowledged ones; a login reconciles them with the server's
// answer (ReconcileAtLogin).
//
// Kept as one JSON text under the local store's key "ServerSync" (read member by member; a
// member "unsent" of earlier forms is not needed and not read).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Orvia::SDK {

// The five values a full save sends; the game data as its JSON text (not base64).
struct AccountValues {
  int coin = 0;
  int exp = 0;
  int levelMapCurrent = 0;
  int highRecord = 0;
  std::string gameData;

  bool operator==(const AccountValues&) const = default;
};

class AccountSyncState {
 public:
  // Key of the local store.
  static constexpr const char* kStoreKey = "ServerSync";
  // Unanswered saves remembered, in each of the two lists. One more is held while its send
  // is out, so that a save the server may have taken is never dropped for one that never
  // reached it.
  static constexpr std::size_t kMaxAttempts = 8;

  // The acknowledged values are only the zeros of a store that was new when the game last
  // ran offline: no server record was ever seen, so the account may already hold one.
  bool neverSynced = false;
  AccountValues acked;
  std::vector<AccountValues> attempts;    // since the acknowledged save, oldest first
  std::vector<AccountValues> superseded;  // before it, oldest first

  // The state kept in the local store; none when the store holds none. A damaged one is
  // logged and read member by member (a bad member takes its default).
  static std::optional<AccountSyncState> Load();
  // Writes the state to the local store. Errors are logged, not raised.
  void Store() const;

  // Remembers a save about to be sent; false when the same values are remembered already.
  bool AddAttempt(const AccountValues& values);
  // After the answer: a save that cannot have been handled is forgotten again (if `added`),
  // one that may have been taken is kept, the oldest dropped when the list is over its size.
  void SettleAttempt(const AccountValues& values, bool added, bool notHandled);
  // The server acknowledged a save of `sent`: the saves remembered before it may still land
  // late and move to `superseded`, `sent` too when `sentBefore` (an earlier send of the same
  // values was left unanswered, and may land after a newer save).
  void Acknowledge(const AccountValues& sent, bool sentBefore);

  nlohmann::ordered_json ToJson() const;
  static AccountSyncState FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Orvia::SDK
