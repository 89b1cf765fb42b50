#pragma once
// The five account values that the server last accepted in a full save, so that a save of
// the same values again sends nothing. Stored only when the server accepts a save: a save
// that fails leaves it as it was, and the values go out again with the next save.
#include <string>
#include <utility>

namespace Orvia::SDK {

struct CacheOrviaUserSyncServer {
  int Coin = 0;
  int Exp = 0;
  int HighRecord = 0;
  int LevelMapCurrent = 0;
  std::string GameData;  // in its base64 form, as sent

  bool Matches(int coin, int exp, int highRecord, int levelMapCurrent,
               const std::string& gameData) const {
    return coin == Coin && exp == Exp && highRecord == HighRecord &&
           levelMapCurrent == LevelMapCurrent && gameData == GameData;
  }
  void Store(int coin, int exp, int highRecord, int levelMapCurrent, std::string gameData) {
    Coin = coin;
    Exp = exp;
    HighRecord = highRecord;
    LevelMapCurrent = levelMapCurrent;
    GameData = std::move(gameData);
  }
};

}  // namespace Orvia::SDK
