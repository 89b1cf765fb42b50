#pragma once
// The shop's currencies (designer assets, assets/Currencies.json) and a price in one of them.
// Code compares a currency by its id, case-sensitively: "coin", "gem", and "Ads" for a price
// paid by watching rewarded advertisements.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/ui_sprite.h"

namespace game {

struct CurrencyType {
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kGem = "gem";
  static constexpr const char* kAds = "Ads";

  std::string id;
  std::string name;
  engine::UiSprite sprite;        // the small icon beside an amount or on a price button
  engine::UiSprite bundleSprite;  // a heap of it, shown when an amount of it is granted
};

using CurrencyRef = std::shared_ptr<const CurrencyType>;

struct Price {
  CurrencyRef currencyID;  // what is paid; never empty in a loaded asset
  int amount = 0;          // for "Ads", how many rewarded advertisements
};

// The currencies of one asset file, in file order.
class CurrencyTypes {
 public:
  static constexpr const char* kAssetName = "Currencies";
  static constexpr int kMaxAmount = 1000000;  // largest price in coins or gems
  static constexpr int kMaxAds = 100;         // largest price in advertisements

  // {"currencies": [{"id", "name", "sprite", "bundleSprite"}, ...]}: ids unique and not
  // empty, "coin" and "gem" present, the pictures names of the sprite catalogue. Anything
  // else throws engine::AssetError naming `file` and the member.
  static CurrencyTypes FromJson(const nlohmann::ordered_json& json, const std::string& file);

  // The currency with `id`, or null.
  CurrencyRef Find(const std::string& id) const;
  const std::vector<CurrencyRef>& All() const { return all_; }

 private:
  std::vector<CurrencyRef> all_;
};

}  // namespace game
