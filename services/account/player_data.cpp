#include "services/account/player_data.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/nrbf_collections.h"
#include "engine/storage/nrbf_type.h"

using engine::NrbfDictionary;
using engine::NrbfError;
using engine::NrbfList;
using engine::NrbfObject;
using engine::NrbfType;
using engine::NrbfValue;

namespace {

// The part of a library display name before its first comma.
std::string_view SimpleName(std::string_view library) {
  return library.substr(0, library.find(','));
}

class Writer {
 public:
  Writer() : library_(engine::NrbfLibraryName(PlayerData::kLibraryName)) {}

  NrbfValue Write(const PlayerData& data) {
    auto root = NrbfObject::Make("PlayerData", library_);
    root->Add("coin", NrbfValue::Int32(data.coin));
    root->Add("highscore", NrbfValue::Int32(data.highscore));
    if (data.gameData) {
      root->Add("gameData", WriteGameData(*data.gameData, data.unknownGameDataMembers));
    } else {
      root->Add("gameData", NrbfType::Class("GameData", library_), NrbfValue::Null());
    }
    for (const auto& member : data.unknownMembers)
      root->Add(member.name, member.type, member.value);
    return root;
  }

 private:
  NrbfValue WriteGameData(const GameData& data,
                          const std::vector<PlayerData::UnknownMember>& unknown) {
    const NrbfType skinType = NrbfType::Class("Skin", library_);
    std::vector<NrbfValue> items;
    items.reserve(data.SkinInfos().size());
    for (const auto& skin : data.SkinInfos()) items.push_back(WriteSkin(skin));
    std::vector<NrbfDictionary::Entry> entries;
    entries.reserve(data.SkinDict().size());
    for (const auto& [id, skin] : data.SkinDict()) {
      entries.emplace_back(NrbfValue::String(id), WriteSkin(skin));
    }
    auto object = NrbfObject::Make("GameData", library_);
    object->Add("equippedSkin", NrbfValue::Int32(data.equippedSkin));
    object->Add("lastScore", NrbfValue::Int32(data.lastScore));
    object->Add("skinInfos", NrbfList::Make(skinType, std::move(items)));
    object->Add("skinDict", NrbfDictionary::Make(NrbfType::String(), skinType, std::move(entries)));
    for (const auto& member : unknown) object->Add(member.name, member.type, member.value);
    return object;
  }

  // One node per record, so a record in both the list and the map is written once.
  NrbfValue WriteSkin(const std::shared_ptr<Skin>& skin) {
    if (!skin) return NrbfValue::Null();
    auto [it, added] = skins_.try_emplace(skin.get());
    if (added) {
      auto object = NrbfObject::Make("Skin", library_);
      object->Add("id", NrbfValue::String(skin->id));
      object->Add("watchedAds", NrbfValue::Int32(skin->watchedAds));
      object->Add("isPurchased", NrbfValue::Boolean(skin->isPurchased));
      it->second = std::move(object);
    }
    return it->second;
  }

  std::string library_;
  std::map<const Skin*, NrbfValue> skins_;
};

// Member by member: a member missing, of the wrong type or of the wrong class takes its
// default (logged); members the record does not know are kept to be written back.
class Reader {
 public:
  PlayerData Read(const NrbfValue& value) {
    if (!value.IsObject()) throw NrbfError("PlayerData: the root is " + value.Describe());
    const NrbfObject& root = *value.AsObject();
    ExpectClass(root, "PlayerData");
    library_ = root.Library();
    PlayerData data;
    data.coin = Int32(root, "PlayerData", "coin");
    data.highscore = Int32(root, "PlayerData", "highscore");
    if (auto gameData = Object(root, "PlayerData", "gameData", "GameData"))
      data.gameData = ReadGameData(*gameData, data.unknownGameDataMembers);
    data.unknownMembers = Unknown(root, {"coin", "highscore", "gameData"});
    return data;
  }

 private:
  static void ExpectClass(const NrbfObject& object, std::string_view className) {
    if (object.ClassName() != className ||
        SimpleName(object.Library()) != PlayerData::kLibraryName) {
      throw NrbfError(
          "PlayerData: expected class " + std::string(className) + " of " +
          PlayerData::kLibraryName + ", found " + object.ClassName() + " of " +
          (object.IsSystemClass() ? std::string("the core library") : object.Library()));
    }
  }

  static void Refuse(std::string_view where, std::string_view member, const std::string& what) {
    engine::Log::Error("PlayerData: " + std::string(where) + "." + std::string(member) + " " +
                       what + "; the default is used");
  }

  static std::int32_t Int32(const NrbfObject& object, std::string_view where,
                            std::string_view member) {
    const NrbfValue* value = object.Find(member);
    if (!value) {
      Refuse(where, member, "is missing");
      return 0;
    }
    if (!value->IsPrimitive() || value->AsPrimitive().Type() != engine::NrbfPrimitiveType::Int32) {
      Refuse(where, member, "is " + value->Describe() + ", not Int32");
      return 0;
    }
    return value->AsInt32();
  }

  static bool Boolean(const NrbfObject& object, std::string_view where, std::string_view member) {
    const NrbfValue* value = object.Find(member);
    if (!value || !value->IsPrimitive() ||
        value->AsPrimitive().Type() != engine::NrbfPrimitiveType::Boolean) {
      Refuse(where, member, value ? "is " + value->Describe() + ", not Boolean" : "is missing");
      return false;
    }
    return value->AsBoolean();
  }

  static std::string Text(const NrbfObject& object, std::string_view where,
                          std::string_view member) {
    const NrbfValue* value = object.Find(member);
    if (!value || !value->IsString()) {
      Refuse(where, member, value ? "is " + value->Describe() + ", not a string" : "is missing");
      return {};
    }
    return value->AsString();
  }

  // The member's object when it is one of `className` (any class when empty); none when it
  // is null, and (logged) when it is missing or something else.
  static std::shared_ptr<NrbfObject> Object(const NrbfObject& object, std::string_view where,
                                            std::string_view member, const std::string& className) {
    const NrbfValue* value = object.Find(member);
    if (!value) {
      Refuse(where, member, "is missing");
      return nullptr;
    }
    if (value->IsNull()) return nullptr;
    if (!value->IsObject() || (!className.empty() && value->AsObject()->ClassName() != className)) {
      Refuse(where, member,
             "is " + value->Describe() + ", not " +
                 (className.empty() ? std::string("an object") : className));
      return nullptr;
    }
    return value->AsObject();
  }

  static std::vector<PlayerData::UnknownMember> Unknown(
      const NrbfObject& object, std::initializer_list<std::string_view> known) {
    std::vector<PlayerData::UnknownMember> unknown;
    for (std::size_t i = 0; i < object.MemberCount(); ++i) {
      const auto& info = object.Member(i);
      if (std::find(known.begin(), known.end(), info.name) == known.end())
        unknown.push_back({info.name, info.type, object.Value(i)});
    }
    return unknown;
  }

  std::shared_ptr<GameData> ReadGameData(const NrbfObject& object,
                                         std::vector<PlayerData::UnknownMember>& unknown) {
    if (SimpleName(object.Library()) != PlayerData::kLibraryName) {
      Refuse("PlayerData", "gameData", "is of the library " + object.Library());
      return nullptr;
    }
    auto data = std::make_shared<GameData>();
    data->equippedSkin = Int32(object, "GameData", "equippedSkin");
    data->lastScore = Int32(object, "GameData", "lastScore");
    const NrbfType skinType = NrbfType::Class("Skin", library_);
    if (auto list = Object(object, "GameData", "skinInfos", NrbfList::ClassName(skinType))) {
      for (const NrbfValue& item : NrbfList::Items(*list)) {
        data->SkinInfos().push_back(ReadSkin(item));
      }
    }
    const std::string mapClass = NrbfDictionary::ClassName(NrbfType::String(), skinType);
    if (auto map = Object(object, "GameData", "skinDict", mapClass)) {
      for (const auto& [key, value] : NrbfDictionary::Entries(*map)) {
        if (!key.IsString()) continue;
        if (!data->SkinDict().emplace(key.AsString(), ReadSkin(value)).second) {
          engine::Log::Error("PlayerData: skinDict holds the key \"" + key.AsString() +
                             "\" twice; the first is kept");
        }
      }
    }
    unknown = Unknown(object, {"equippedSkin", "lastScore", "skinInfos", "skinDict"});
    return data;
  }

  // One record per node, so the list and the map share the records they shared when saved.
  std::shared_ptr<Skin> ReadSkin(const NrbfValue& value) {
    if (value.IsNull()) return nullptr;
    if (!value.IsObject() || value.AsObject()->ClassName() != "Skin") {
      engine::Log::Error("PlayerData: a skin is " + value.Describe() + "; an empty slot is kept");
      return nullptr;
    }
    const auto& object = value.AsObject();
    auto [it, added] = skins_.try_emplace(object.get());
    if (added) {
      it->second =
          std::make_shared<Skin>(Text(*object, "Skin", "id"), Int32(*object, "Skin", "watchedAds"),
                                 Boolean(*object, "Skin", "isPurchased"));
    }
    return it->second;
  }

  std::string library_;
  std::map<const NrbfObject*, std::shared_ptr<Skin>> skins_;
};

}  // namespace

NrbfValue ToNrbf(const PlayerData& data) {
  return Writer().Write(data);
}

PlayerData FromNrbf(const NrbfValue& value, const PlayerData*) {
  return Reader().Read(value);
}
