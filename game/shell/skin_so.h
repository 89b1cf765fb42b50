#pragma once
// A drill skin as designers describe it (assets/Skins.json): the id of its saved record, the
// name and picture on its shop card, the template the drill instantiates for it, and the
// prices that buy it. The shop and the drill's skin loader read the same list in the same
// order, so an equipped index means the same skin everywhere; index 0 is owned from the start.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/ui_sprite.h"
#include "game/shell/currency_type.h"

namespace game {

struct SkinSO {
  // The most prices a skin lists: a shop card has this many price buttons.
  static constexpr int kMaxPrices = 2;
  static constexpr const char* kAssetName = "Skins";

  std::string id;
  std::string name;
  engine::UiSprite sprite;
  std::string skinTemplate;  // a resource template with "idle" and "drill" animator states
  std::vector<Price> prices;

  // {"skins": [{"id", "name", "sprite", "template", "prices": [{"currencyID", "amount"}]}]}:
  // at least one skin; ids unique and not empty; the sprite a name of the sprite catalogue;
  // the template one of DrillSkinTemplateNames(); at most kMaxPrices prices, each in a
  // currency of `currencies`, coins and gems 0 to CurrencyTypes::kMaxAmount, advertisements 1
  // to CurrencyTypes::kMaxAds. Anything else throws engine::AssetError naming `file` and the
  // member.
  static std::vector<SkinSO> ListFromJson(const nlohmann::ordered_json& json,
                                          const std::string& file, const CurrencyTypes& currencies);
};

// The template of an art-kit skin ("DrillSkin/red"), and every such template, in art order.
std::string DrillSkinTemplateName(const std::string& artName);
std::vector<std::string> DrillSkinTemplateNames();

}  // namespace game
