#pragma once
// The game's user on top of the services library's account record (OrviaUser): money, coins,
// high record and map level with their change events are the account's; the account's
// game-data text is turned into one kept GameData record and back; and a local save file
// "playerdata.data" (MS-NRBF, classes of the library "OrviaSDK") is written and read in the
// persistent data folder.
//
// The account is bound on first use (the login support's current record), and at the latest
// when the facade's login ends. While no record exists (before the first login attempt has
// ended) reads answer 0, writes and operations log an error and change nothing, and GameData
// is the default record, not kept. The change events are the adapter's own: they carry the
// account's events once it is bound, and also each value that a binding, login, refresh or
// merge changed (the account fills those without events), so a listener added before the
// login hears the login's values and every change after it.
//
// The kept GameData record follows the account: when a login, refresh or merge changes the
// account's game data, the record is rebuilt in place from it (changes the game made to the
// record and has not written yet are laid over it) and onReLoadGameData is raised. A write
// of the game's data made while the account holds newer data than the record was built
// from is laid over the account's data, never over the older copy. Main thread only.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "services/account/player_data.h"

namespace Orvia::SDK {

class OrviaUser;

class OrviaSDKUser : public IOrviaUser<::GameData> {
 public:
  // The save file in the persistent data folder.
  static constexpr const char* PLAYER_DATA = "playerdata.data";
  // The text resource (assets/GameData.json) holding the default game data.
  static constexpr const char* GAME_DATA = "GameData";
  // Largest save file and default game-data resource read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
  // Key of the local store that keeps copies of account game-data texts that are not JSON:
  // a JSON array of {"time": Unix seconds, "text": the text}, oldest first.
  static constexpr const char* kUnreadableGameData = "UnreadableGameData";
  static constexpr std::size_t kMaxUnreadableCopies = 4;

  OrviaSDKUser() = default;
  ~OrviaSDKUser() override;
  OrviaSDKUser(const OrviaSDKUser&) = delete;
  OrviaSDKUser& operator=(const OrviaSDKUser&) = delete;

  OrviaEvent<int> onChangeCoin() override;
  OrviaEvent<int> onChangeMoney() override;
  OrviaEvent<int> onChangeHighRecord() override;

  int Money() override;
  int Coin() override;
  void SetCoin(int value) override;
  int HighRecord() override;
  void SetHighRecord(int value) override;
  int LevelMapCurrent() override;
  void SetLevelMapCurrent(int value) override;

  // The kept record, built on the first read: the account's game-data text, or, when that is
  // empty, the "GameData" resource (whose text then becomes the account's). The text is read
  // member by member (a mistyped member takes its default, logged). A text that is not JSON
  // at all is logged, copied aside (kUnreadableGameData) and shown as the default record,
  // and is not overwritten until the game writes its data.
  std::shared_ptr<::GameData> GameData() override;
  // Keeps `value` and stores its JSON text as the account's game data.
  void SetGameData(std::shared_ptr<::GameData> value) override;

  // Brings the game's view up to the account: binds the login support's current record when
  // none is bound (or it was replaced), rebuilds the kept record when the account's game
  // data changed, and raises the change event of each value that differs from the one last
  // announced (0 before an account exists). Runs at every reload of the bound account; the
  // facade also calls it when a login ends, which binds the first record.
  void FollowAccount();

  // Writes the save file from the account's coins and high record and the kept record.
  // Without an account it logs an error and writes nothing. File errors are raised.
  void SaveLocalUser() override;
  // Reads the save file if present (an unreadable one is logged as a warning and treated as
  // missing), binds the account, returns this adapter.
  IOrviaUser& LoadUser() override;
  // Sends the game-data text through the account: Success when it reports success, else
  // Fail (also without an account). When a save file was loaded, it is first rewritten from
  // the current values.
  engine::Task<RequestResult> SaveDataAsync(std::string data) override;

  // The save record that LoadUser read; none when no readable file was found.
  const std::optional<PlayerData>& LoadedPlayerData() const { return _playerData; }
  // The full path of the save file.
  static std::string SaveFilePath();

 protected:
  std::optional<nlohmann::ordered_json> GetConfigEntry(const std::string& configName) override;

 private:
  // The account, bound to the login support's record when not yet bound (or when that
  // record was replaced), which follows it; null while none exists.
  OrviaUser* Bind();
  void BindTo(OrviaUser* user);
  void Unbind();
  void Follow(OrviaUser& user);
  // Rebuilds the kept record when the account's game data is no longer the text it was last
  // in step with; true when its content changed.
  bool FollowGameData(const OrviaUser& user);
  // The text to write for the game's `data`: laid over the account's game data when that
  // changed since the kept record was last in step with it.
  std::string OverAccountData(const OrviaUser& user, std::string data);
  // The account's game data is now `text`, written by the game: the kept record reads it.
  void WrittenGameData(const std::string& text);
  // Replaces the kept record's content, keeping the object; the skin map's ids point to the
  // new records of the same ids.
  void ReplaceKeptRecord(::GameData record);
  // Logs that `what` needs an account.
  static void NoAccount(const std::string& what);
  // The default record from the resource; its text in `text` (empty when unreadable).
  static std::shared_ptr<::GameData> DefaultGameData(std::string& text);
  static void KeepUnreadableCopy(const std::string& text);
  void WriteSaveFile(const PlayerData& data) const;
  PlayerData CurrentPlayerData(OrviaUser& user) const;

  std::weak_ptr<OrviaUser> _user;
  std::optional<PlayerData> _playerData;
  std::shared_ptr<::GameData> _gameData;
  // The account's game-data text the kept record was last in step with, and that text read
  // as a record in its JSON form (empty for an empty or unreadable text): the base against
  // which the game's own changes to the record are told apart.
  std::string gameDataBasis_;
  std::string gameDataBase_;

  engine::Event<int> onChangeCoin_;
  engine::Event<int> onChangeMoney_;
  engine::Event<int> onChangeHighRecord_;
  // The values the change events last carried (what reads answered before the binding).
  int announcedCoin_ = 0;
  int announcedMoney_ = 0;
  int announcedHighRecord_ = 0;
  int coinHandle_ = 0;
  int moneyHandle_ = 0;
  int highRecordHandle_ = 0;
  int reLoadHandle_ = 0;
};

}  // namespace Orvia::SDK
