#pragma once
// The shop's designer assets, read once per process: the currencies (assets/Currencies.json)
// and the drill skins (assets/Skins.json), whose prices name the currencies by id. The game
// reads them at registration, so a bad file stops the start with the file and member named.
#include <memory>
#include <vector>

#include "game/shell/currency_type.h"
#include "game/shell/skin_so.h"

namespace game {

class ShopAssets {
 public:
  // The loaded assets, read on first use and kept for the process. Throws
  // engine::AssetError for a missing or bad file (and again on the next call).
  static const ShopAssets& Get();

  const CurrencyTypes& Currencies() const { return currencies_; }
  const std::vector<SkinSO>& Skins() const { return skins_; }
  const CurrencyType& Coin() const { return *currencies_.Find(CurrencyType::kCoin); }
  const CurrencyType& Gem() const { return *currencies_.Find(CurrencyType::kGem); }

 private:
  CurrencyTypes currencies_;
  std::vector<SkinSO> skins_;
  static std::unique_ptr<ShopAssets>& Current();
  static void Load();
};

}  // namespace game
