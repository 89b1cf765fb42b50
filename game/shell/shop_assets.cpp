/*
 * Reads the two assets into one object that later calls share. The currencies come first because
 * reading the skins looks up each price's currency in them.
 */
#include "game/shell/shop_assets.h"

#include "engine/core/resources.h"

namespace game {

std::unique_ptr<ShopAssets>& ShopAssets::Current() {
  static std::unique_ptr<ShopAssets> current;
  return current;
}

const ShopAssets& ShopAssets::Get() {
  if (!Current()) Load();
  return *Current();
}

void ShopAssets::Load() {
  auto file = [](const char* name) {
    return engine::Resources::AssetsDir() + "/" + name + ".json";
  };
  auto assets = std::make_unique<ShopAssets>();
  assets->currencies_ = CurrencyTypes::FromJson(
      engine::Resources::LoadJson(CurrencyTypes::kAssetName), file(CurrencyTypes::kAssetName));
  assets->skins_ = SkinSO::ListFromJson(engine::Resources::LoadJson(SkinSO::kAssetName),
                                        file(SkinSO::kAssetName), assets->currencies_);
  // Set only after both reads succeed: if either throws, Current() stays empty and the next Get()
  // reads again.
  Current() = std::move(assets);
}

}  // namespace game
