#pragma once
// The game-side user's local save: coins, best score and the game data.
//
// Its MS-NRBF form is the graph .NET's BinaryFormatter writes for the record, every class
// in the library "OrviaSDK, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null":
//   PlayerData { coin: Int32, highscore: Int32, gameData: GameData (or null) }
//   GameData   { equippedSkin: Int32, lastScore: Int32,
//                skinInfos: List<Skin>, skinDict: Dictionary<String, Skin> }
//   Skin       { id: String, watchedAds: Int32, isPurchased: Boolean }
// A skin record held by both the list and the map is written once and read back as one
// shared record.
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/nrbf_error.h"
#include "engine/storage/nrbf_type.h"
#include "engine/storage/nrbf_value.h"
#include "services/account/game_data.h"

class PlayerData {
 public:
  // The simple name of the library the save's classes belong to.
  static constexpr const char* kLibraryName = "OrviaSDK";

  int coin = 0;
  int highscore = 0;
  std::shared_ptr<GameData> gameData;  // none until set

  // Members of a read save that the record does not know, written back as they were read.
  struct UnknownMember {
    std::string name;
    engine::NrbfType type;
    engine::NrbfValue value;
  };
  std::vector<UnknownMember> unknownMembers;          // of PlayerData
  std::vector<UnknownMember> unknownGameDataMembers;  // of its GameData
};

// The record as an MS-NRBF graph (for engine::WriteNrbf). Throws engine::NrbfError when a
// text is not UTF-8.
engine::NrbfValue ToNrbf(const PlayerData& data);
// The record from a graph read by engine::ReadNrbf, member by member: a missing or mistyped
// member, a list or map of another type, or a skin of another class takes its default and is
// logged, every other member is kept, and unknown members are kept to be written back.
// Throws engine::NrbfError only when the root is not a PlayerData of the services library.
// The pointer only selects the overload.
PlayerData FromNrbf(const engine::NrbfValue& value, const PlayerData*);
