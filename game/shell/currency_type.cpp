/*
 * Builds the currency list from parsed JSON, checking as it reads: an entry joins the list only
 * after all its members have passed. Find is a linear search that serves callers and also the
 * loader, which uses it to detect repeated ids and missing required ones.
 */
#include "game/shell/currency_type.h"

#include "engine/core/resources.h"
#include "game/shell/designer_asset.h"
#include "game/shell/sprite_catalog.h"

namespace game {

namespace {

engine::UiSprite ReadSprite(const engine::AssetReader& reader, const char* member) {
  const std::string name = reader.String(member);
  std::optional<engine::UiSprite> sprite = sprite_catalog::Find(name);
  // The dereference below relies on Fail throwing.
  if (!sprite) reader.Fail(member, "names no picture of the sprite catalogue: \"" + name + "\"");
  return *sprite;
}

}  // namespace

CurrencyTypes CurrencyTypes::FromJson(const nlohmann::ordered_json& json, const std::string& file) {
  engine::AssetReader reader(json, file);
  designer_asset::ExpectMembers(reader, {"currencies"});
  const auto& list = reader.Member("currencies");
  if (!list.is_array()) reader.Fail("currencies", "must be an array");
  CurrencyTypes types;
  for (size_t i = 0; i < list.size(); ++i) {
    // The index goes into the reader's path: with file "Currencies", an error in the third entry
    // is reported under "Currencies.currencies[2]".
    engine::AssetReader entry(list[i], file + ".currencies[" + std::to_string(i) + "]");
    designer_asset::ExpectMembers(entry, {"id", "name", "sprite", "bundleSprite"});
    CurrencyType type;
    type.id = entry.String("id");
    if (type.id.empty()) entry.Fail("id", "must not be empty");
    // The new entry is not in the list yet, so it is compared with earlier ones only.
    if (types.Find(type.id)) entry.Fail("id", "repeats the currency \"" + type.id + "\"");
    type.name = entry.String("name");
    type.sprite = ReadSprite(entry, "sprite");
    type.bundleSprite = ReadSprite(entry, "bundleSprite");
    types.all_.push_back(std::make_shared<const CurrencyType>(std::move(type)));
  }
  // Checked after the loop because the file may list the currencies in any order. "Ads" is not
  // demanded here.
  for (const char* needed : {CurrencyType::kCoin, CurrencyType::kGem}) {
    if (!types.Find(needed))
      reader.Fail("currencies", std::string("must hold the currency \"") + needed + "\"");
  }
  return types;
}

// The result shares ownership, so it stays valid after the list is gone.
CurrencyRef CurrencyTypes::Find(const std::string& id) const {
  for (const CurrencyRef& type : all_) {
    if (type->id == id) return type;
  }
  return nullptr;
}

}  // namespace game
