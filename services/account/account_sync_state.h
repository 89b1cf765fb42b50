#pragma once
// What the local store keeps about the account's sync with the server, so that no change is
// lost to a failed save, a kill or a restart: whether the local values hold changes the
// server has not acknowledged, the values the server last acknowledged, and the values of
// saves sent since then whose answer never came (the server may have taken them).
//
// At a login the record merges instead of adopting the server's values when changes are
// unsent (MergeAtLogin): coin and exp become the server's value plus the local change since
// the acknowledged value, so a credit the server made meanwhile is kept too; level map and
// game data take the local value when it changed; the high record the larger one. On a store
// that never saw the server's record the level map is the larger one and the local game data
// is laid over the server's (MergeGameDataOverServer).
//
// Kept as one JSON text under the local store's key "ServerSync" (read member by member).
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
  // The values a server holds as a login answer shows them (the high record aside, which
  // not every server answers).
  bool SameOnServer(const AccountValues& other) const;
};

class AccountSyncState {
 public:
  // Key of the local store.
  static constexpr const char* StoreKey = "ServerSync";
  // Unanswered saves remembered since the last acknowledgement.
  static constexpr std::size_t kMaxAttempts = 8;

  bool unsent = false;
  // The acknowledged values are only the zeros of a store that was new when the game last
  // ran offline: no server record was ever seen, so the account may already hold one.
  bool neverSynced = false;
  AccountValues acked;
  std::vector<AccountValues> attempts;  // oldest first

  // The state kept in the local store; none when the store holds none. A damaged one is
  // logged and read member by member (a bad member takes its default).
  static std::optional<AccountSyncState> Load();
  // Writes the state to the local store. Errors are logged, not raised.
  void Store() const;

  // What AddAttempt changed, so that WithdrawAttempt can take it back.
  struct AddedAttempt {
    bool added = false;                    // false: the values were remembered already
    std::optional<AccountValues> evicted;  // the oldest attempt, dropped to make room
  };
  // Remembers a save about to be sent (once per distinct value set).
  AddedAttempt AddAttempt(const AccountValues& values);
  // Forgets a save the server refused before handling it (it cannot have been applied), if
  // this send added it and it is still remembered; the attempt it evicted comes back.
  void WithdrawAttempt(const AccountValues& values, const AddedAttempt& added);

  nlohmann::ordered_json ToJson() const;
  static AccountSyncState FromJson(const nlohmann::ordered_json& json);
};

// The record after a login whose answer holds `server`, for local values `local` with
// unsent changes described by `state`. `highRecordAnswered`: the answer held the server's
// best score (else `server.highRecord` is only the acknowledged one).
AccountValues MergeAtLogin(const AccountValues& server, const AccountValues& local,
                           const AccountSyncState& state, bool highRecordAnswered = false);

}  // namespace Orvia::SDK
