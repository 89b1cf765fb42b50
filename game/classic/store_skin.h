#pragma once
// The carousel store's skin record and its card numbers, on the settings store: ownership
// under "_skinId<id>_isAvilable" (spelled so), the selected skin under "currentSkin", the
// card in front under "storeSkin_Picked" (1-based).
#include <string>

#include "engine/ui/ui_sprite.h"

namespace Bellmoor {

class Skin {
 public:
  static constexpr const char* kCoinKey = "coin";
  static constexpr const char* kCurrentSkinKey = "currentSkin";

  int id = 0;
  bool isAvailable = false;
  int price = 0;  // coins
  engine::UiSprite sprite;

  // Builds the key prefix and reads ownership (the skin with id 1 is owned by default).
  void LoadState();
  // With "coin" at least the price: takes the coins, marks the skin owned, reloads, true.
  // Otherwise false and nothing changes. The key prefix is built here from the id, so the
  // ownership always goes to this skin's own entry.
  bool TryToBuy();
  void SelectThis();
  bool IsSelected() const;

  const std::string& IdTitle() const { return idTitle; }

 private:
  std::string OwnershipKey() const;
  std::string idTitle;
};

// Card numbers of the carousel, 1 to `count`.
class StoreCards {
 public:
  static constexpr const char* kPickedKey = "storeSkin_Picked";

  // `number` brought into 1..count the way the arrows move: below 1 becomes count, above count
  // becomes 1. With no cards, 1.
  static int Wrap(int number, int count);
  // The stored card number, brought into range by Wrap, so a stored value outside the cards
  // never indexes past them.
  static int Picked(int count);
  // Moves the stored number by `step` (+1 next, -1 previous), wrapping; returns it.
  static int Move(int step, int count);
};

}  // namespace Bellmoor
