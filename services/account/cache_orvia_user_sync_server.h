#pragma once
// The five account values as the server holds them, in the form a full save sends them, so
// that a save of the same values again sends nothing. Derived from the sync state's
// acknowledged values (OrviaUser::CacheDataSyncServer): only an acknowledged save or a
// login answer changes it, so after a failed save the values go out again with the next.
#include <string>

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
};

}  // namespace Orvia::SDK
