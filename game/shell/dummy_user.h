#pragma once
// An in-memory user for playing without the services library: coins, gems, high score and
// map level are plain numbers starting at 0 (stored without limits), every setter with an
// event stores the value and then raises its event (also for an unchanged value), and the
// members that would need a server or a file either do nothing or raise NotImplemented at
// the call. Main thread only.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "services/account/game_data.h"
#include "services/account/orvia_sdk_interfaces.h"
#include "services/account/player_data.h"

namespace game {

// Raised by a member the offline stand-ins do not provide.
class NotImplemented : public std::logic_error {
 public:
  explicit NotImplemented(const std::string& member)
      : std::logic_error(member + " is not implemented") {}
};

class DummyUser : public IOrviaUser<::GameData> {
 public:
  DummyUser();

  OrviaEvent<int> onChangeCoin() override { return OrviaEvent<int>(onChangeCoin_); }
  OrviaEvent<int> onChangeMoney() override { return OrviaEvent<int>(onChangeMoney_); }
  OrviaEvent<int> onChangeHighRecord() override { return OrviaEvent<int>(onChangeHighRecord_); }

  int Money() override { return _gem; }
  void SetMoney(int value);
  int Coin() override { return _coin; }
  void SetCoin(int value) override;
  int HighRecord() override { return _highScore; }
  void SetHighRecord(int value) override;
  int LevelMapCurrent() override { return _currentlevel; }
  void SetLevelMapCurrent(int value) override { _currentlevel = value; }
  std::shared_ptr<::GameData> GameData() override { return _gameData; }
  void SetGameData(std::shared_ptr<::GameData> value) override { _gameData = std::move(value); }

  // Nothing is saved.
  void SaveLocalUser() override {}
  IOrviaUser& LoadUser() override;
  engine::Task<RequestResult> SaveDataAsync(std::string data) override;

  // Always empty.
  std::string Data() const { return {}; }
  // Success after one second of real time; the text is not used.
  static engine::Task<RequestResult> PushGameData(std::string data);
  void LoadUserOnly();
  void SaveLocalData(const PlayerData& data, const std::string& dataName);

 protected:
  std::optional<nlohmann::ordered_json> GetConfigEntry(const std::string& configName) override;

 private:
  engine::Event<int> onChangeCoin_;
  engine::Event<int> onChangeMoney_;
  engine::Event<int> onChangeHighRecord_;
  int _coin = 0;
  int _gem = 0;
  int _highScore = 0;
  int _currentlevel = 0;
  std::shared_ptr<::GameData> _gameData;
};

}  // namespace game
