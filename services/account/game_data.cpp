#include "services/account/game_data.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/settings_store.h"
#include "services/account/json_fields.h"

namespace game_data_json = Orvia::SDK::game_data_json;

using engine::PlayerPrefs;

nlohmann::ordered_json GameData::ToJson() const {
  nlohmann::ordered_json skins = nlohmann::ordered_json::array();
  for (const auto& skin : skinInfos) {
    // An empty slot is written as null, so the records keep their places.
    skins.push_back(skin ? skin->ToJson() : nlohmann::ordered_json());
  }
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["equippedSkin"] = equippedSkin;
  json["lastScore"] = lastScore;
  json["skinInfos"] = std::move(skins);
  for (const auto& [key, value] : unknownMembers.items()) json[key] = value;
  return json;
}

std::string GameData::ToJsonText() const {
  return ToJson().dump();
}

GameData GameData::FromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw GameDataError("game data: the JSON form must be an object");
  GameData data;
  game_data_json::ReadInt(json, "GameData", "equippedSkin", data.equippedSkin);
  game_data_json::ReadInt(json, "GameData", "lastScore", data.lastScore);
  const auto* skins = game_data_json::Find(json, "skinInfos");
  if (skins && !skins->is_null() && !skins->is_array()) {
    game_data_json::Refuse("GameData", "skinInfos", "is not an array");
  } else if (skins && skins->is_array()) {
    data.skinInfos.reserve(skins->size());
    for (std::size_t i = 0; i < skins->size(); ++i) {
      const auto& element = (*skins)[i];
      auto where = "GameData.skinInfos[" + std::to_string(i) + "]";
      if (!element.is_object()) {
        // An empty slot keeps the place of the records after it.
        if (!element.is_null())
          engine::Log::Error("game data: " + where +
                             " is not an object; "
                             "an empty slot is kept");
        data.skinInfos.push_back(nullptr);
        continue;
      }
      data.skinInfos.push_back(std::make_shared<Skin>(Skin::FromJson(element, where)));
    }
  }
  data.unknownMembers =
      game_data_json::UnknownMembers(json, {"equippedSkin", "lastScore", "skinInfos"});
  return data;
}

GameData GameData::FromJsonText(std::string_view text) {
  if (text.size() > kMaxJsonTextBytes) {
    throw GameDataError("game data: JSON text of " + std::to_string(text.size()) +
                        " bytes is longer than the limit of " + std::to_string(kMaxJsonTextBytes));
  }
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(
        text, [](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
          if (depth > kMaxJsonDepth) {
            throw GameDataError("game data: JSON nested deeper than " +
                                std::to_string(kMaxJsonDepth) + " levels");
          }
          return true;
        });
  } catch (const nlohmann::json::exception& e) {
    throw GameDataError(std::string("game data is not valid JSON: ") + e.what());
  }
  return FromJson(json);
}

namespace {

// The two settings events with their listeners, kept by the current runtime.
struct MuteEvents {
  engine::Event<bool> music;
  engine::Event<bool> sound;
};

}  // namespace

engine::Event<bool>& GameData::MuteMusicChanged() {
  return engine::Runtime::Owned<MuteEvents>().music;
}

engine::Event<bool>& GameData::MuteSoundChanged() {
  return engine::Runtime::Owned<MuteEvents>().sound;
}

bool GameData::IsMuteMusic() {
  return PlayerPrefs::GetInt(IS_MUTE_MUSIC, 0) == 1;
}

void GameData::SetIsMuteMusic(bool value) {
  PlayerPrefs::SetInt(IS_MUTE_MUSIC, value ? 1 : 0);
  MuteMusicChanged().Invoke(value);
}

bool GameData::IsMuteSound() {
  return PlayerPrefs::GetInt(IS_MUTE_SOUND, 0) == 1;
}

void GameData::SetIsMuteSound(bool value) {
  PlayerPrefs::SetInt(IS_MUTE_SOUND, value ? 1 : 0);
  MuteSoundChanged().Invoke(value);
}

bool GameData::IsStarRated() const {
  return PlayerPrefs::GetInt(IS_STAR_RATED, 0) == 1;
}

void GameData::SetIsStarRated(bool value) {
  PlayerPrefs::SetInt(IS_STAR_RATED, value ? 1 : 0);
}

bool GameData::IsShown() const {
  return PlayerPrefs::GetInt(IS_SHOWN_RATE, 0) == 1;
}

void GameData::SetIsShown(bool value) {
  PlayerPrefs::SetInt(IS_SHOWN_RATE, value ? 1 : 0);
}

int GameData::RatePlayCount() const {
  return PlayerPrefs::GetInt(RATE_PLAY_COUNT, 0);
}

void GameData::SetRatePlayCount(int value) {
  PlayerPrefs::SetInt(RATE_PLAY_COUNT, value);
}

int GameData::PlayCount() const {
  return PlayerPrefs::GetInt(PLAY_COUNT, 0);
}

void GameData::SetPlayCount(int value) {
  PlayerPrefs::SetInt(PLAY_COUNT, value);
}
