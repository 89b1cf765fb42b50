#pragma once
// The game's user on top of the services library's account record (OrviaUser): money, coins,
// high record and map level with their change events are the account's; the account's
// game-data text is turned into one kept GameData record and back; and a local save file
// "playerdata.data" (MS-NRBF, classes of the library "OrviaSDK") is written and read in the
// persistent data folder.
//
// The account is bound on first use (the login support's current record). While no record
// exists (before the first login attempt has ended) reads answer 0, writes and operations
// log an error and change nothing, and GameData is the default record, not kept. The change
// events are the adapter's own and carry the account's events once it is bound, so a
// listener added before the login hears the changes after it. Main thread only.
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
  // record was replaced); null while none exists.
  OrviaUser* Bind();
  void BindTo(OrviaUser* user);
  void Unbind();
  // Logs that `what` needs an account.
  static void NoAccount(const std::string& what);
  // The default record from the resource; its text in `text` (empty when unreadable).
  static std::shared_ptr<::GameData> DefaultGameData(std::string& text);
  static void KeepUnreadableCopy(const std::string& text);
  void WriteSaveFile(const PlayerData& data) const;
  PlayerData CurrentPlayerData(OrviaUser& user) const;

  std::weak_ptr<OrviaUser> _user;
  OrviaUser* _boundTo = nullptr;  // the record whose events are forwarded
  std::optional<PlayerData> _playerData;
  std::shared_ptr<::GameData> _gameData;

  engine::Event<int> onChangeCoin_;
  engine::Event<int> onChangeMoney_;
  engine::Event<int> onChangeHighRecord_;
  int coinHandle_ = 0;
  int moneyHandle_ = 0;
  int highRecordHandle_ = 0;
};

}  // namespace Orvia::SDK
