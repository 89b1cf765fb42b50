// The shop's designer assets: the shipped currencies and skins, and the errors a bad file
// stops with, naming the file and the member.
#include "game/shell/shop_assets.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace {

using game::CurrencyType;
using game::CurrencyTypes;
using game::SkinSO;
using Json = nlohmann::ordered_json;

// Binds the shipped files themselves: a skin added there needs its own id, template and sprite, or
// this test fails.
TEST(ShopAssetsTest, TheShippedSkinsAreDistinctAndPricedInEveryCurrency) {
  const game::ShopAssets& assets = game::ShopAssets::Get();
  for (const char* id : {CurrencyType::kCoin, CurrencyType::kGem, CurrencyType::kAds})
    EXPECT_NE(assets.Currencies().Find(id), nullptr) << id;
  const std::vector<SkinSO>& skins = assets.Skins();
  // An assertion and not an expectation, because the next line reads skins[0].
  ASSERT_GE(skins.size(), 6u);
  EXPECT_TRUE(skins[0].prices.empty());  // owned from the start
  // Sets drop repeats, so a set as large as the skin list means that no two skins share that
  // value.
  std::set<std::string> ids, templates, sprites, currencies;
  for (const SkinSO& skin : skins) {
    ids.insert(skin.id);
    templates.insert(skin.skinTemplate);
    sprites.insert(skin.sprite.key);
    for (const game::Price& price : skin.prices) currencies.insert(price.currencyID->id);
  }
  EXPECT_EQ(ids.size(), skins.size());
  EXPECT_EQ(templates.size(), skins.size());
  EXPECT_EQ(sprites.size(), skins.size());
  // Every currency must price at least one skin, and no other may appear. The order is that of
  // std::set, with capitals before small letters.
  EXPECT_EQ(currencies, (std::set<std::string>{"Ads", "coin", "gem"}));
}

// Returns a fresh document on each call, so a case can spoil its copy without touching the next.
// The cases rely on the order: 0 is coin, 1 gem, 2 Ads.
Json GoodCurrencies() {
  return Json::parse(R"({"currencies": [
    {"id": "coin", "name": "Coin", "sprite": "coin", "bundleSprite": "coin_bundle"},
    {"id": "gem", "name": "Gem", "sprite": "gem", "bundleSprite": "gem_bundle"},
    {"id": "Ads", "name": "Video", "sprite": "video", "bundleSprite": "video"}]})");
}

// The cases index into this too: skins[1] is blue, with its coin price first and its Ads price
// second. A coin amount of 0 is deliberately valid here, being the lowest one allowed.
Json GoodSkins() {
  return Json::parse(R"({"skins": [
    {"id": "red", "name": "Red", "sprite": "skin/red", "template": "DrillSkin/red", "prices": []},
    {"id": "blue", "name": "Blue", "sprite": "skin/blue", "template": "DrillSkin/blue",
     "prices": [{"currencyID": "coin", "amount": 0}, {"currencyID": "Ads", "amount": 3}]}]})");
}

// One deliberate mistake and the message it must cause. The function gets both documents, but each
// case changes just one.
struct BadCase {
  const char* name;
  std::function<void(Json& currencies, Json& skins)> spoil;
  const char* expected;  // part of the error text
};

TEST(ShopAssetsTest, ABadValueStopsWithTheFileAndTheMemberNamed) {
  // Limits differ by currency: a coin price may be 0, while an Ads price must be 1 to 100. Ids are
  // case-sensitive, so "Coin" does not find "coin". Copying blue's first price makes three, one
  // more than the two allowed.
  const std::vector<BadCase> cases = {
      {"unknown member", [](Json& c, Json&) { c["currencies"][0]["colour"] = 1; },
       "Currencies.json.currencies[0]: member \"colour\" is not a member"},
      {"no gem", [](Json& c, Json&) { c["currencies"].erase(1); },
       "Currencies.json: member \"currencies\" must hold the currency \"gem\""},
      {"repeated currency", [](Json& c, Json&) { c["currencies"][2]["id"] = "coin"; },
       "Currencies.json.currencies[2]: member \"id\" repeats"},
      {"unknown picture", [](Json& c, Json&) { c["currencies"][0]["sprite"] = "coins"; },
       "Currencies.json.currencies[0]: member \"sprite\" names no picture"},
      {"no skins", [](Json&, Json& s) { s["skins"] = Json::array(); },
       "Skins.json: member \"skins\" must be an array of skins"},
      {"repeated skin", [](Json&, Json& s) { s["skins"][1]["id"] = "red"; },
       "Skins.json.skins[1]: member \"id\" repeats the skin \"red\""},
      {"unknown template", [](Json&, Json& s) { s["skins"][1]["template"] = "DrillSkin/teal"; },
       "Skins.json.skins[1]: member \"template\" names no drill skin template"},
      {"unknown currency",
       [](Json&, Json& s) { s["skins"][1]["prices"][0]["currencyID"] = "Coin"; },
       "Skins.json.skins[1].prices[0]: member \"currencyID\" names no currency: \"Coin\""},
      {"negative price", [](Json&, Json& s) { s["skins"][1]["prices"][0]["amount"] = -1; },
       "Skins.json.skins[1].prices[0]: member \"amount\" must lie between 0 and"},
      {"no advertisements", [](Json&, Json& s) { s["skins"][1]["prices"][1]["amount"] = 0; },
       "Skins.json.skins[1].prices[1]: member \"amount\" must lie between 1 and 100"},
      {"price not whole", [](Json&, Json& s) { s["skins"][1]["prices"][0]["amount"] = 1.5; },
       "Skins.json.skins[1].prices[0]: member \"amount\" must be a whole number"},
      {"too many prices",
       [](Json&, Json& s) { s["skins"][1]["prices"].push_back(s["skins"][1]["prices"][0]); },
       "Skins.json.skins[1]: member \"prices\" holds more than 2 prices"},
      {"missing name", [](Json&, Json& s) { s["skins"][0].erase("name"); },
       "Skins.json.skins[0]: member \"name\" is missing"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json currencies = GoodCurrencies(), skins = GoodSkins();
    c.spoil(currencies, skins);
    try {
      // Currencies are read first because the skins look up their currencyID in them. In a
      // currency case this line already throws, and the skins are not read.
      const CurrencyTypes types = CurrencyTypes::FromJson(currencies, "Currencies.json");
      SkinSO::ListFromJson(skins, "Skins.json", types);
      // Reached when neither call threw, which means the spoiled value was let through.
      ADD_FAILURE() << "accepted";
    } catch (const engine::AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
  // The good files load, in file order.
  const CurrencyTypes types = CurrencyTypes::FromJson(GoodCurrencies(), "Currencies.json");
  const auto skins = SkinSO::ListFromJson(GoodSkins(), "Skins.json", types);
  ASSERT_EQ(skins.size(), 2u);
  // Compares addresses: a price points to the entry inside types and holds no copy, so types must
  // outlive the skins.
  EXPECT_EQ(skins[1].prices[1].currencyID, types.Find("Ads"));
  EXPECT_EQ(skins[1].prices[1].amount, 3);
}

}  // namespace
