/*
 * Turns the skins JSON into SkinSO values, checking members as they are read. ListFromJson walks
 * the array and hands each entry to ReadSkin, which hands each price to ReadPrice; the reader made
 * at each level carries a longer path for its error messages. A failed check throws, so a caller
 * gets the full list or none of it.
 */
#include "game/shell/skin_so.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "game/art/game_art.h"
#include "game/shell/designer_asset.h"
#include "game/shell/sprite_catalog.h"

namespace game {

namespace {

Price ReadPrice(const engine::AssetReader& reader, const CurrencyTypes& currencies) {
  designer_asset::ExpectMembers(reader, {"currencyID", "amount"});
  Price price;
  const std::string id = reader.String("currencyID");
  price.currencyID = currencies.Find(id);
  if (!price.currencyID) reader.Fail("currencyID", "names no currency: \"" + id + "\"");
  const bool ads = id == CurrencyType::kAds;
  const int amount = reader.Int("amount");
  // An advertisement price asks for at least 1, while other currencies may ask for 0: an amount of
  // 0 passes for coins and fails for ads.
  const int min = ads ? 1 : 0;
  const int max = ads ? CurrencyTypes::kMaxAds : CurrencyTypes::kMaxAmount;
  if (auto problem = engine::AssetReader::RangeProblem(amount, min, max))
    reader.Fail("amount", *problem);
  price.amount = amount;
  return price;
}

SkinSO ReadSkin(const engine::AssetReader& reader, const CurrencyTypes& currencies) {
  designer_asset::ExpectMembers(reader, {"id", "name", "sprite", "template", "prices"});
  SkinSO skin;
  skin.id = reader.String("id");
  if (skin.id.empty()) reader.Fail("id", "must not be empty");
  skin.name = reader.String("name");
  const std::string sprite = reader.String("sprite");
  // Resolved while loading, so an unknown picture name fails here and not when a card is shown.
  // Fail throws, so the dereference below is reached only with a value.
  std::optional<engine::UiSprite> picture = sprite_catalog::Find(sprite);
  if (!picture)
    reader.Fail("sprite", "names no picture of the sprite catalogue: \"" + sprite + "\"");
  skin.sprite = *picture;
  skin.skinTemplate = reader.String("template");
  // The allowed names are derived from the art kit, so a skin added there is accepted without a
  // change here.
  const auto templates = DrillSkinTemplateNames();
  if (std::find(templates.begin(), templates.end(), skin.skinTemplate) == templates.end())
    reader.Fail("template", "names no drill skin template: \"" + skin.skinTemplate + "\"");
  const auto& prices = reader.Member("prices");
  if (!prices.is_array()) reader.Fail("prices", "must be an array");
  // Only the upper limit is checked: an empty array passes and gives a skin without prices.
  if (prices.size() > static_cast<size_t>(SkinSO::kMaxPrices))
    reader.Fail("prices", "holds more than " + std::to_string(SkinSO::kMaxPrices) + " prices");
  for (size_t i = 0; i < prices.size(); ++i) {
    // The index becomes part of the path, so a bad second price of the first skin is reported
    // under ".skins[0].prices[1]".
    engine::AssetReader entry(prices[i], reader.File() + ".prices[" + std::to_string(i) + "]");
    skin.prices.push_back(ReadPrice(entry, currencies));
  }
  return skin;
}

}  // namespace

std::vector<SkinSO> SkinSO::ListFromJson(const nlohmann::ordered_json& json,
                                         const std::string& file, const CurrencyTypes& currencies) {
  engine::AssetReader reader(json, file);
  designer_asset::ExpectMembers(reader, {"skins"});
  const auto& list = reader.Member("skins");
  if (!list.is_array() || list.empty()) reader.Fail("skins", "must be an array of skins");
  std::vector<SkinSO> skins;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::AssetReader entry(list[i], file + ".skins[" + std::to_string(i) + "]");
    SkinSO skin = ReadSkin(entry, currencies);
    // Compares with the skins already accepted, so the later of two equal ids is reported: ids a,
    // b, a fail at skins[2].
    for (const SkinSO& earlier : skins) {
      if (earlier.id == skin.id) entry.Fail("id", "repeats the skin \"" + skin.id + "\"");
    }
    skins.push_back(std::move(skin));
  }
  return skins;
}

std::string DrillSkinTemplateName(const std::string& artName) {
  return "DrillSkin/" + artName;
}

std::vector<std::string> DrillSkinTemplateNames() {
  std::vector<std::string> names;
  for (const game::art::DrillSkin& skin : game::art::DrillSkins())
    names.push_back(DrillSkinTemplateName(skin.name));
  return names;
}

}  // namespace game
