#pragma once
// The game's own saved data: the equipped skin, the last run's score and one record per
// skin. Sent to the server in its JSON form and saved locally, inside PlayerData, in
// MS-NRBF. GameData also exposes the device's audio and rating settings, which live in the
// settings store (engine::PlayerPrefs) rather than in the record: every read goes to the
// store, whatever instance it is made on.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "services/account/game_data_error.h"
#include "services/account/orvia_event.h"
#include "services/account/skin.h"

class GameData {
 public:
  using SkinList = std::vector<std::shared_ptr<Skin>>;
  // By skin id. Holds the same records as the list, so a change made through one is seen
  // through the other.
  using SkinMap = std::map<std::string, std::shared_ptr<Skin>>;

  // JSON texts longer than this, or nested deeper, are refused before they are built.
  static constexpr std::size_t kMaxJsonTextBytes = std::size_t{4} << 20;
  static constexpr int kMaxJsonDepth = 32;

  GameData() = default;
  // The skin records are shared between the list and the map; a copy would share them with
  // the original too, so a GameData is moved, never copied.
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;
  GameData(GameData&&) = default;
  GameData& operator=(GameData&&) = default;

  int equippedSkin = 0;  // index of the equipped skin
  int lastScore = 0;     // score of the last run

  // The list and the map are fixed members; their content is the game's to change.
  SkinList& SkinInfos() { return skinInfos; }
  const SkinList& SkinInfos() const { return skinInfos; }
  SkinMap& SkinDict() { return skinDict; }
  const SkinMap& SkinDict() const { return skinDict; }

  // Members of a read JSON form that the game does not know; written back after the others.
  nlohmann::ordered_json unknownMembers = nlohmann::ordered_json::object();

  // The JSON form: "equippedSkin", "lastScore" and "skinInfos", in that order, then any
  // unknown members that were read. The map and the settings are not part of it.
  nlohmann::ordered_json ToJson() const;
  // The compact text of the JSON form.
  std::string ToJsonText() const;
  // A new record from the JSON form, member by member: missing members keep their defaults;
  // a member of the wrong type or out of range keeps its default too and is logged, while
  // every other member (owned skins above all) is read; unknown members are kept. A null
  // "skinInfos" reads as empty, and a null (or non-object) element as an empty slot; the map
  // stays empty. Throws GameDataError only when `json` is not an object.
  static GameData FromJson(const nlohmann::ordered_json& json);
  // As FromJson, from text; text that is not JSON (or too long or deep) throws GameDataError.
  static GameData FromJsonText(std::string_view text);

  // Settings-store flags: a bool reads as true only when its entry holds 1; a setter writes
  // 1 or 0 (no save). The two mute setters then raise their change event with the new
  // value, on every write, changed or not.
  static bool IsMuteMusic();
  static void SetIsMuteMusic(bool value);
  static bool IsMuteSound();
  static void SetIsMuteSound(bool value);
  bool IsStarRated() const;
  void SetIsStarRated(bool value);
  bool IsShown() const;
  void SetIsShown(bool value);
  int RatePlayCount() const;
  void SetRatePlayCount(int value);
  int PlayCount() const;
  void SetPlayCount(int value);

  // Process-wide; a listener whose owner goes away must remove itself.
  static OrviaEvent<bool> onMuteMusicChanged() { return OrviaEvent<bool>(MuteMusicChanged()); }
  static OrviaEvent<bool> onMuteSoundChanged() { return OrviaEvent<bool>(MuteSoundChanged()); }

 private:
  static constexpr const char* IS_MUTE_MUSIC = "is_mute_music";
  static constexpr const char* IS_MUTE_SOUND = "is_mute_sound";
  static constexpr const char* IS_STAR_RATED = "is_star_rated";
  static constexpr const char* IS_SHOWN_RATE = "is_shown_rate";
  static constexpr const char* RATE_PLAY_COUNT = "rate_play_count";
  static constexpr const char* PLAY_COUNT = "play_count";

  static engine::Event<bool>& MuteMusicChanged();
  static engine::Event<bool>& MuteSoundChanged();

  SkinList skinInfos;
  SkinMap skinDict;
};
