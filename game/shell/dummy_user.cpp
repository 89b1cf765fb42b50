/*
 * Keeps the player's numbers in memory; the setters here write the field before invoking the
 * event, so a handler that reads the user back sees the new value.
 */
#include "game/shell/dummy_user.h"

#include "engine/async/scheduler.h"

namespace game {

// Gives GameData something to return before anyone has set it.
DummyUser::DummyUser() : _gameData(std::make_shared<::GameData>()) {}

void DummyUser::SetMoney(int value) {
  _gem = value;
  onChangeMoney_.Invoke(value);
}

void DummyUser::SetCoin(int value) {
  _coin = value;
  onChangeCoin_.Invoke(value);
}

void DummyUser::SetHighRecord(int value) {
  _highScore = value;
  onChangeHighRecord_.Invoke(value);
}

IOrviaUser<::GameData>& DummyUser::LoadUser() {
  throw NotImplemented("DummyUser.LoadUser");
}

// Not a coroutine, so it throws at the call and no task is ever returned.
engine::Task<RequestResult> DummyUser::SaveDataAsync(std::string) {
  throw NotImplemented("DummyUser.SaveDataAsync");
}

engine::Task<RequestResult> DummyUser::PushGameData(std::string) {
  // Static and without user state, so the wait may outlast any user.
  co_await engine::WaitForSecondsRealtime{1};
  co_return RequestResult::Success;
}

void DummyUser::LoadUserOnly() {
  throw NotImplemented("DummyUser.LoadUser");
}

void DummyUser::SaveLocalData(const PlayerData&, const std::string&) {
  throw NotImplemented("DummyUser.SaveLocalData");
}

std::optional<nlohmann::ordered_json> DummyUser::GetConfigEntry(const std::string&) {
  throw NotImplemented("DummyUser.GetConfig");
}

}  // namespace game
