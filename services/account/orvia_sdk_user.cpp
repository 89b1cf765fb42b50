/*
 * Puts the game's user interface on top of the account record: numbers are read from and written
 * to the account directly, while its game-data text is parsed into one kept record. Nearly every
 * entry point goes through Bind, which attaches listeners to the account and then runs Follow to
 * bring over what changed. Two strings steer the game data: gameDataBasis_ is the account text
 * last seen, and gameDataBase_ is the JSON of the record the game started from. Writes compare the
 * account with the basis, merge if it moved on, store the text and then pass it to
 * WrittenGameData, in that order.
 */
#include "services/account/orvia_sdk_user.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/nrbf_error.h"
#include "engine/storage/nrbf_reader.h"
#include "engine/storage/nrbf_writer.h"
#include "services/account/game_data_merge.h"
#include "services/account/orvia_login_support.h"
#include "services/account/orvia_user.h"
#include "services/store/data_save.h"

namespace Orvia::SDK {

namespace {

// The whole file, or none when it does not exist. Throws std::runtime_error when it cannot
// be read or is larger than `limit`.
std::optional<std::string> ReadFile(const std::string& path, std::size_t limit) {
  std::error_code error;
  // With the error_code overload, exists() answers false on a failure too, so a path that cannot
  // be examined counts as missing instead of throwing.
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error) throw std::runtime_error("cannot read the size of " + path + ": " + error.message());
  // Checked before anything is read, so an oversized file costs no memory. The limit itself is
  // allowed: with kMaxFileBytes, 4194304 bytes pass and 4194305 throw.
  if (size > limit) {
    throw std::runtime_error(path + " has " + std::to_string(size) + " bytes, more than " +
                             std::to_string(limit));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

}  // namespace

// The listeners added in BindTo capture this adapter, and the account can outlive it, so they must
// be removed here.
OrviaSDKUser::~OrviaSDKUser() {
  Unbind();
}

// Binds first so that the account's coin changes get forwarded, but returns the adapter's own
// event, which also works without an account. If this call does the binding, the values it
// announces go out before the caller can add a listener.
OrviaEvent<int> OrviaSDKUser::onChangeCoin() {
  Bind();
  return OrviaEvent<int>(onChangeCoin_);
}

OrviaEvent<int> OrviaSDKUser::onChangeMoney() {
  Bind();
  return OrviaEvent<int>(onChangeMoney_);
}

OrviaEvent<int> OrviaSDKUser::onChangeHighRecord() {
  Bind();
  return OrviaEvent<int>(onChangeHighRecord_);
}

// The 0 given without an account matches the starting value of announcedMoney_, so a later binding
// raises the event just when the real amount differs from what was read here.
int OrviaSDKUser::Money() {
  OrviaUser* user = Bind();
  return user ? user->Money() : 0;
}

int OrviaSDKUser::Coin() {
  OrviaUser* user = Bind();
  return user ? user->Coin() : 0;
}

void OrviaSDKUser::SetCoin(int value) {
  if (OrviaUser* user = Bind()) {
    user->SetCoin(value);
  } else {
    NoAccount("the coin change to " + std::to_string(value));
  }
}

int OrviaSDKUser::HighRecord() {
  OrviaUser* user = Bind();
  return user ? user->HighRecord() : 0;
}

void OrviaSDKUser::SetHighRecord(int value) {
  if (OrviaUser* user = Bind()) {
    user->SetHighRecord(value);
  } else {
    NoAccount("the high record change to " + std::to_string(value));
  }
}

int OrviaSDKUser::LevelMapCurrent() {
  OrviaUser* user = Bind();
  return user ? user->LevelMapCurrent() : 0;
}

void OrviaSDKUser::SetLevelMapCurrent(int value) {
  if (OrviaUser* user = Bind()) {
    user->SetLevelMapCurrent(value);
  } else {
    NoAccount("the level map change to " + std::to_string(value));
  }
}

std::shared_ptr<::GameData> OrviaSDKUser::GameData() {
  // Once built, the record is returned without looking at the account; later account changes reach
  // it through Follow, which edits this same object.
  if (_gameData) return _gameData;
  OrviaUser* user = Bind();
  std::string defaultText;
  if (!user) {
    NoAccount("the game data (the default record is shown)");
    // Not stored in _gameData, so that the first read after a login still builds the record from
    // the account's text.
    return DefaultGameData(defaultText);
  }
  const std::string text = user->GameData();
  if (text.empty()) {
    _gameData = DefaultGameData(defaultText);
    engine::Log::Info("Load local data: " + defaultText);
    // Skipped when the resource could not be read. The basis below is then empty, equal to the
    // account's empty text, so the two still count as in step.
    if (!defaultText.empty()) user->SetGameData(defaultText);
    gameDataBasis_ = defaultText;
    // The base is the record written back to JSON, not the raw text, because it is later compared
    // with ToJsonText() of the kept record; differences in spacing would otherwise look like
    // changes by the game.
    gameDataBase_ = _gameData->ToJsonText();
    return _gameData;
  }
  // Set before parsing, so an unreadable text also counts as seen and is not handled again at each
  // reload.
  gameDataBasis_ = text;
  try {
    // Member by member: a mistyped member takes its default (logged), the rest is kept.
    _gameData = std::make_shared<::GameData>(::GameData::FromJsonText(text));
    engine::Log::Info("server data: " + text);
  } catch (const std::exception& error) {
    // The account's text stays as it is until the game writes its data, and a copy is kept
    // aside in the local store.
    engine::Log::Error(std::string("The account's game data cannot be read; showing the default "
                                   "record: ") +
                       error.what());
    KeepUnreadableCopy(text);
    _gameData = DefaultGameData(defaultText);
  }
  gameDataBase_ = _gameData->ToJsonText();
  return _gameData;
}

// Without an account the kept record stays as it was. A null value is stored as an empty record,
// so _gameData is set from here on.
void OrviaSDKUser::SetGameData(std::shared_ptr<::GameData> value) {
  OrviaUser* user = Bind();
  if (!user) {
    NoAccount("the game data change");
    return;
  }
  _gameData = value ? std::move(value) : std::make_shared<::GameData>();
  // Must run before the account's text is replaced, since it compares that text with the basis to
  // detect newer data. _gameData is assigned first because OverAccountData merges nothing without
  // a kept record.
  const std::string text = OverAccountData(*user, _gameData->ToJsonText());
  user->SetGameData(text);
  WrittenGameData(text);
}

// The else branch needs no Follow of its own, because a new binding ends with one.
void OrviaSDKUser::FollowAccount() {
  if (auto held = _user.lock()) {
    Follow(*held);
  } else {
    Bind();
  }
}

void OrviaSDKUser::SaveLocalUser() {
  OrviaUser* user = Bind();
  if (!user) {
    NoAccount("the local save");
    return;
  }
  WriteSaveFile(CurrentPlayerData(*user));
}

// The file's values are not applied to the account; they are kept in _playerData, whose presence
// makes SaveDataAsync rewrite the file. A record from an earlier load stays when this read yields
// none.
IOrviaUser<::GameData>& OrviaSDKUser::LoadUser() {
  const std::string path = SaveFilePath();
  engine::Log::Info("<color=orange>Player data load to " + path + "</color>");
  try {
    const std::optional<std::string> bytes = ReadFile(path, kMaxFileBytes);
    if (!bytes) {
      engine::Log::Warning("No save file found.");
    } else {
      const engine::NrbfValue root = engine::ReadNrbf(*bytes);
      std::optional<PlayerData> read;
      if (!root.IsNull()) read = FromNrbf(root, static_cast<const PlayerData*>(nullptr));
      engine::Log::Info("Player data loaded from " + path);
      if (read) _playerData = std::move(read);
    }
  } catch (const std::exception& error) {
    engine::Log::Warning("The save file " + path +
                         " cannot be read and is treated as missing: " + error.what());
  }
  // BindTo rather than Bind, so an existing binding is dropped in favour of the login support's
  // current record, or of none when that is null.
  BindTo(OrviaLoginSupport::User());
  return *this;
}

engine::Task<RequestResult> OrviaSDKUser::SaveDataAsync(std::string data) {
  OrviaUser* user = Bind();
  if (!user) {
    NoAccount("sending the game data");
    co_return RequestResult::Fail;
  }
  if (_playerData) {
    // Refreshed first, so that the save never goes back to the values read at load.
    _playerData = CurrentPlayerData(*user);
    // An error while writing the file leaves the coroutine here, before the account's text is
    // changed or a request is made.
    WriteSaveFile(*_playerData);
  }
  // Merged before SaveDataAsync stores the text in the account, for the same reason as in
  // SetGameData.
  data = OverAccountData(*user, std::move(data));
  // The account stores the text before its first wait; the kept record is in step with it
  // from here on, also while the request is out.
  engine::Task<OrviaResultRequest> save = user->Own(user->SaveDataAsync(data));
  WrittenGameData(data);
  // After this wait the body uses just the result, neither the adapter's members nor the raw
  // account pointer.
  const OrviaResultRequest result = co_await save;
  co_return result.isSuccess ? RequestResult::Success : RequestResult::Fail;
}

std::string OrviaSDKUser::SaveFilePath() {
  return engine::DataFolder::Join(PLAYER_DATA);
}

std::optional<nlohmann::ordered_json> OrviaSDKUser::GetConfigEntry(const std::string& configName) {
  OrviaUser* user = Bind();
  if (!user) {
    NoAccount("the game configuration entry \"" + configName + "\"");
    return std::nullopt;
  }
  return user->FindConfig(configName);
}

// A bound account that is still alive is returned without asking the login support; once it has
// expired, the current record is bound. Binding runs Follow, so even a plain read can call
// listeners. The adapter holds the account weakly, so use the pointer at once and do not store it.
OrviaUser* OrviaSDKUser::Bind() {
  if (auto held = _user.lock()) return held.get();
  OrviaUser* current = OrviaLoginSupport::User();
  if (current) BindTo(current);
  return current;
}

void OrviaSDKUser::BindTo(OrviaUser* user) {
  Unbind();
  if (!user) return;
  auto shared = user->weak_from_this().lock();
  // A record not owned by a shared_ptr cannot be held weakly, so it gets no listeners, although
  // Bind still returns it and tries again at the next access.
  if (!shared) return;
  _user = std::static_pointer_cast<OrviaUser>(shared);
  // The value is noted before listeners run, so a reload does not announce it twice: after a
  // change from 10 to 15, Follow finds 15 equal to 15 and stays silent.
  coinHandle_ = user->onChangeCoin.Add([this](int value) {
    announcedCoin_ = value;
    onChangeCoin_.Invoke(value);
  });
  moneyHandle_ = user->onChangeMoney.Add([this](int value) {
    announcedMoney_ = value;
    onChangeMoney_.Invoke(value);
  });
  highRecordHandle_ = user->onChangeHighRecord.Add([this](int value) {
    announcedHighRecord_ = value;
    onChangeHighRecord_.Invoke(value);
  });
  reLoadHandle_ = user->onReLoadUser.Add([this] {
    // The locked pointer keeps the account alive while Follow calls listeners, which might release
    // it elsewhere.
    if (auto held = _user.lock()) Follow(*held);
  });
  // Comes last, so that changes made by listeners during this first pass already reach the
  // handlers above.
  Follow(*user);
}

// An expired account took its events with it, so just the handles are reset. The kept record and
// the announced values survive, and the next binding compares against what the game last saw.
void OrviaSDKUser::Unbind() {
  if (auto held = _user.lock()) {
    held->onChangeCoin.Remove(coinHandle_);
    held->onChangeMoney.Remove(moneyHandle_);
    held->onChangeHighRecord.Remove(highRecordHandle_);
    held->onReLoadUser.Remove(reLoadHandle_);
  }
  _user.reset();
  coinHandle_ = moneyHandle_ = highRecordHandle_ = reLoadHandle_ = 0;
}

void OrviaSDKUser::Follow(OrviaUser& user) {
  // The record first, so that a listener of the values reads the new game data too.
  if (FollowGameData(user)) RaiseReLoadGameData();
  const auto announce = [](int value, int& announced, const engine::Event<int>& event) {
    if (value == announced) return;
    announced = value;
    event.Invoke(value);
  };
  // If 0 was last announced and the account holds 120 coins, the event carries 120; an account
  // with 0 coins raises nothing. Money is read after the coin listeners have run, so it includes
  // their changes.
  announce(user.Coin(), announcedCoin_, onChangeCoin_);
  announce(user.Money(), announcedMoney_, onChangeMoney_);
  announce(user.HighRecord(), announcedHighRecord_, onChangeHighRecord_);
}

bool OrviaSDKUser::FollowGameData(const OrviaUser& user) {
  if (!_gameData) return false;  // built from the account's data at its first read
  const std::string current = user.GameData();
  if (current == gameDataBasis_) return false;
  const std::string kept = _gameData->ToJsonText();
  const std::string base = gameDataBase_;
  // Updated before parsing, so a text that fails is not tried again at the next reload. The base
  // is emptied with it and refilled once the new text has been read.
  gameDataBasis_ = current;
  gameDataBase_.clear();
  if (current.empty()) return false;  // nothing to follow: the record stays
  try {
    ::GameData server = ::GameData::FromJsonText(current);
    // Taken here because the server record may be moved from just below.
    gameDataBase_ = server.ToJsonText();
    // Changes the game made to the record and has not written yet stay, over the new data.
    ::GameData record =
        kept == base ? std::move(server)
                     : ::GameData::FromJsonText(MergeGameDataOverServer(current, kept, base));
    // Equal content leaves the object untouched and raises no event, though basis and base have
    // already moved to the new text.
    if (record.ToJsonText() == kept) return false;
    ReplaceKeptRecord(std::move(record));
  } catch (const std::exception& error) {
    // The record stays what the game shows; the next write of the game replaces the text.
    engine::Log::Error(std::string("The account's new game data cannot be read; the game keeps "
                                   "its record: ") +
                       error.what());
    KeepUnreadableCopy(current);
    return false;
  }
  engine::Log::Info("The game data follows the account's: " + current);
  return true;
}

std::string OrviaSDKUser::OverAccountData(const OrviaUser& user, std::string data) {
  if (!_gameData || user.GameData() == gameDataBasis_) return data;
  engine::Log::Info(
      "The account's game data changed since the game's record was read; the game's data is "
      "laid over it");
  return MergeGameDataOverServer(user.GameData(), data, gameDataBase_);
}

void OrviaSDKUser::WrittenGameData(const std::string& text) {
  gameDataBasis_ = text;
  gameDataBase_.clear();
  if (!_gameData || text.empty()) return;
  try {
    // The kept record's own text, unless the account laid it over newer data.
    if (text == _gameData->ToJsonText()) {
      gameDataBase_ = text;
      return;
    }
    ::GameData record = ::GameData::FromJsonText(text);
    gameDataBase_ = record.ToJsonText();
    ReplaceKeptRecord(std::move(record));
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The game data written is not a record; the game keeps its "
                                   "record: ") +
                       error.what());
    return;
  }
  // Outside the try block, so an exception from a listener is not logged as an unreadable record.
  RaiseReLoadGameData();
}

// Assigns into the existing object, so that holders of the shared pointer see the new content.
// Needs a kept record; both callers check for one.
void OrviaSDKUser::ReplaceKeptRecord(::GameData record) {
  // Moved out first, because the assignment below overwrites the map. With old ids 1 and 2 and new
  // skins 2 and 3, the loop adds just 2.
  const ::GameData::SkinMap indexed = std::move(_gameData->SkinDict());
  *_gameData = std::move(record);
  ::GameData::SkinMap& map = _gameData->SkinDict();
  for (const auto& skin : _gameData->SkinInfos()) {
    if (skin && indexed.contains(skin->id)) map.emplace(skin->id, skin);
  }
}

void OrviaSDKUser::NoAccount(const std::string& what) {
  engine::Log::Error("OrviaSDKUser: no account yet; " + what + " is not kept");
}

// Returns a record even on failure. The text is set after parsing succeeds, so an empty one tells
// GameData not to store it in the account.
std::shared_ptr<::GameData> OrviaSDKUser::DefaultGameData(std::string& text) {
  text.clear();
  try {
    const std::string path = engine::Resources::AssetsDir() + "/" + GAME_DATA + ".json";
    const std::optional<std::string> bytes = ReadFile(path, kMaxFileBytes);
    if (!bytes) throw std::runtime_error("the resource " + path + " is missing");
    auto record = std::make_shared<::GameData>(::GameData::FromJsonText(*bytes));
    // Trailing line ends are cut because this text goes into the account: "{}\r\n" becomes "{}".
    text = *bytes;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return record;
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The default game data cannot be read; using an empty "
                                   "record: ") +
                       error.what());
    return std::make_shared<::GameData>();
  }
}

// Catches its own errors, because it is called from catch blocks that still have work to do.
void OrviaSDKUser::KeepUnreadableCopy(const std::string& text) {
  try {
    nlohmann::ordered_json copies = nlohmann::ordered_json::array();
    const std::string kept = DataSave::GetString(kUnreadableGameData, "");
    if (!kept.empty()) {
      // With exceptions turned off, broken JSON gives a discarded value that is not an array, so
      // the list starts afresh.
      auto parsed = nlohmann::ordered_json::parse(kept, nullptr, false);
      if (parsed.is_array()) copies = std::move(parsed);
    }
    for (const auto& copy : copies) {
      if (copy.is_object() && copy.value("text", std::string()) == text) return;  // kept already
    }
    while (copies.size() >= kMaxUnreadableCopies) copies.erase(copies.begin());
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch())
            .count();
    // The loop above makes room first: with 4 copies held the oldest goes, 3 remain, and this one
    // makes 4 again.
    copies.push_back({{"time", seconds}, {"text", text}});
    // Text that failed to parse may hold invalid UTF-8, on which dump() throws by default; the
    // replace handler writes substitute characters instead.
    DataSave::SetString(
        kUnreadableGameData,
        copies.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    engine::Log::Info("The unreadable game data is kept in the local store as \"" +
                      std::string(kUnreadableGameData) + "\"");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("The unreadable game data could not be kept: ") + error.what());
  }
}

void OrviaSDKUser::WriteSaveFile(const PlayerData& data) const {
  const std::string path = SaveFilePath();
  engine::WriteFileAtomically(path, engine::WriteNrbf(ToNrbf(data)));
  engine::Log::Info("<color=orange>Player data saved to " + path + "</color>");
}

// Takes _gameData as it is instead of calling GameData(), so saving does not build a record; if
// the game data was not read yet, the save goes without it.
PlayerData OrviaSDKUser::CurrentPlayerData(OrviaUser& user) const {
  PlayerData data;
  data.coin = user.Coin();
  data.highscore = user.HighRecord();
  data.gameData = _gameData;
  return data;
}

}  // namespace Orvia::SDK
