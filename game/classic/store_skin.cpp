/*
 * Keeps ownership, coins, the selection and the front card's number in the settings store.
 * LoadState copies ownership into the record, whereas IsSelected and Picked read the store on each
 * call.
 */
#include "game/classic/store_skin.h"

#include "engine/storage/settings_store.h"

namespace Bellmoor {

std::string Skin::OwnershipKey() const {
  return "_skinId" + std::to_string(id) + "_isAvilable";
}

void Skin::LoadState() {
  idTitle = "_skinId" + std::to_string(id) + "_";
  isAvailable = engine::PlayerPrefs::GetInt(idTitle + "isAvilable", id == 1 ? 1 : 0) == 1;
}

bool Skin::TryToBuy() {
  const int coins = engine::PlayerPrefs::GetInt(kCoinKey, 0);
  // Coins equal to the price are enough: 100 coins buy a skin of price 100 and leave 0.
  if (coins < price) return false;
  engine::PlayerPrefs::SetInt(kCoinKey, coins - price);
  engine::PlayerPrefs::SetInt(OwnershipKey(), 1);
  LoadState();
  return true;
}

void Skin::SelectThis() {
  engine::PlayerPrefs::SetInt(kCurrentSkinKey, id);
}

bool Skin::IsSelected() const {
  // The default 0 matches no skin while ids start at 1.
  return engine::PlayerPrefs::GetInt(kCurrentSkinKey, 0) == id;
}

int StoreCards::Wrap(int number, int count) {
  if (count < 1) return 1;
  if (number < 1) return count;
  if (number > count) return 1;
  return number;
}

int StoreCards::Picked(int count) {
  return Wrap(engine::PlayerPrefs::GetInt(kPickedKey, 1), count);
}

int StoreCards::Move(int step, int count) {
  // The stored number is wrapped before the step: with 5 cards, a stored 9 becomes 1 and next
  // gives 2.
  const int number = Wrap(Picked(count) + step, count);
  engine::PlayerPrefs::SetInt(kPickedKey, number);
  return number;
}

}  // namespace Bellmoor
