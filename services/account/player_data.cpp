#include "services/account/player_data.h"

#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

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

// Refuses an object that is not `className` of the services library with exactly `members`.
void ExpectLayout(const NrbfObject& object, std::string_view className,
                  std::initializer_list<std::string_view> members) {
  if (object.ClassName() != className || SimpleName(object.Library()) != PlayerData::kLibraryName) {
    throw NrbfError("PlayerData: expected class " + std::string(className) + " of " +
                    PlayerData::kLibraryName + ", found " + object.ClassName() + " of " +
                    (object.IsSystemClass() ? std::string("the core library") : object.Library()));
  }
  for (std::string_view member : members) {
    if (!object.Find(member)) {
      throw NrbfError("PlayerData: " + std::string(className) + " lacks the member " +
                      std::string(member));
    }
  }
  if (object.MemberCount() != members.size()) {
    throw NrbfError("PlayerData: " + std::string(className) + " has " +
                    std::to_string(object.MemberCount()) + " members, expected " +
                    std::to_string(members.size()));
  }
}

class Writer {
 public:
  Writer() : library_(engine::NrbfLibraryName(PlayerData::kLibraryName)) {}

  NrbfValue Write(const PlayerData& data) {
    auto root = NrbfObject::Make("PlayerData", library_);
    root->Add("coin", NrbfValue::Int32(data.coin));
    root->Add("highscore", NrbfValue::Int32(data.highscore));
    if (data.gameData) {
      root->Add("gameData", WriteGameData(*data.gameData));
    } else {
      root->Add("gameData", NrbfType::Class("GameData", library_), NrbfValue::Null());
    }
    return root;
  }

 private:
  NrbfValue WriteGameData(const GameData& data) {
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

class Reader {
 public:
  PlayerData Read(const NrbfValue& value) {
    if (!value.IsObject()) throw NrbfError("PlayerData: the root is " + value.Describe());
    const NrbfObject& root = *value.AsObject();
    ExpectLayout(root, "PlayerData", {"coin", "highscore", "gameData"});
    library_ = root.Library();
    PlayerData data;
    data.coin = root.GetInt32("coin");
    data.highscore = root.GetInt32("highscore");
    if (auto gameData = root.GetObject("gameData")) data.gameData = ReadGameData(*gameData);
    return data;
  }

 private:
  std::shared_ptr<GameData> ReadGameData(const NrbfObject& object) {
    ExpectLayout(object, "GameData", {"equippedSkin", "lastScore", "skinInfos", "skinDict"});
    auto data = std::make_shared<GameData>();
    data->equippedSkin = object.GetInt32("equippedSkin");
    data->lastScore = object.GetInt32("lastScore");
    const NrbfType skinType = NrbfType::Class("Skin", library_);
    if (auto list = object.GetObject("skinInfos")) {
      ExpectCollection(*list, NrbfList::ClassName(skinType), "skinInfos");
      for (const NrbfValue& item : NrbfList::Items(*list)) {
        data->SkinInfos().push_back(ReadSkin(item));
      }
    }
    if (auto map = object.GetObject("skinDict")) {
      ExpectCollection(*map, NrbfDictionary::ClassName(NrbfType::String(), skinType), "skinDict");
      for (const auto& [key, value] : NrbfDictionary::Entries(*map)) {
        if (!data->SkinDict().emplace(key.AsString(), ReadSkin(value)).second) {
          throw NrbfError("PlayerData: skinDict holds the key \"" + key.AsString() + "\" twice");
        }
      }
    }
    return data;
  }

  static void ExpectCollection(const NrbfObject& object, const std::string& className,
                               std::string_view member) {
    if (object.ClassName() != className) {
      throw NrbfError("PlayerData: GameData." + std::string(member) + " is " + object.ClassName() +
                      ", expected " + className);
    }
  }

  // One record per node, so the list and the map share the records they shared when saved.
  std::shared_ptr<Skin> ReadSkin(const NrbfValue& value) {
    if (value.IsNull()) return nullptr;
    if (!value.IsObject()) throw NrbfError("PlayerData: a skin is " + value.Describe());
    const auto& object = value.AsObject();
    auto [it, added] = skins_.try_emplace(object.get());
    if (added) {
      ExpectLayout(*object, "Skin", {"id", "watchedAds", "isPurchased"});
      it->second = std::make_shared<Skin>(object->GetString("id"), object->GetInt32("watchedAds"),
                                          object->GetBoolean("isPurchased"));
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
