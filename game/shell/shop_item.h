#pragma once
// One item of a shop row: its name, price in coins and picture.
#include <string>

#include "engine/ui/ui_sprite.h"

struct ShopItem {
  std::string itemName;
  int itemPrice = 0;
  engine::UiSprite itemIcon;
};
