/*
 * Builds the carousel's cards from the holder's skins and keeps track of the one in front. The
 * picked number lives in the settings store: the arrows change it there, and GetCurrentIndicator
 * then turns it into a card reference. Selecting goes to that card, which calls back into the
 * store for the alert and for refreshing all cards. Start must have run before the arrows or the
 * select control have a card to act on.
 */
#include "game/classic/store_controller.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "game/classic/allert_message_controller.h"
#include "game/classic/skin_holder.h"
#include "game/classic/skin_store_indicator.h"
#include "game/classic/store_skin.h"

namespace Bellmoor {

void StoreController::Start() {
  // The holder kept from an earlier load wins over this scene's copy, which is on its way out.
  skinHolder_ = SkinHolder::Instance();
  canvas_ = engine::Runtime::Get().Find("Canvas");
  allertMessageController_ = GetComponent<AllertMessageController>();
  // Done ahead of the early returns below, so the alert is hidden even when no cards can be made.
  AllertHide();
  SkinHolder* holder = skinHolder_.Get();
  if (!holder) {
    engine::Log::Error("StoreController: no SkinHolder");
    return;
  }
  // Ownership is read before the cards are made because LoadSkin copies the skin; a later read
  // would not reach those copies.
  holder->LoadStates();
  if (!engine::Resources::HasTemplate(skinIndicator)) {
    engine::Log::Error("StoreController: no card template \"" + skinIndicator + "\"");
    return;
  }
  for (const Skin& skin : holder->skins) {
    engine::GameObject* card = engine::Instantiate(skinIndicator, canvas_.Get());
    SkinStoreIndicator* indicator = card ? card->GetComponent<SkinStoreIndicator>() : nullptr;
    if (!indicator) {
      engine::Log::Error("StoreController: the card template \"" + skinIndicator +
                         "\" has no SkinStoreIndicator");
      // A card without the indicator component could not be driven, so it is removed and the loop
      // goes on with the next skin.
      if (card) engine::Destroy(card);
      continue;
    }
    card->GetTransform().localScale = {1, 1};
    indicator->LoadSkin(skin);
    indicators_.push_back(indicator);
  }
  GetCurrentIndicator();
}

void StoreController::SkinNext() {
  MovePicked(+1);
}

void StoreController::SkinPrevious() {
  MovePicked(-1);
}

void StoreController::MovePicked(int step) {
  // The new number is stored first, since GetCurrentIndicator reads it back from the settings.
  // With 5 skins, next from 5 stores 1.
  StoreCards::Move(step, SkinCount());
  GetCurrentIndicator();
}

void StoreController::SkinSelect() {
  if (SkinStoreIndicator* indicator = currentIndicator_.Get()) indicator->Select();
}

void StoreController::RefreshIndicators() {
  for (SkinStoreIndicator* indicator : Indicators()) indicator->RefreshState();
}

void StoreController::AllertShow(Allert allert) {
  AllertMessageController* box = allertMessageController_.Get();
  if (!box) return;
  if (allert == Allert::Success)
    box->ShowWithTitle("Done", "You have a new skin");
  else
    box->ShowWithTitle("Failed", "Not enough coins");
}

void StoreController::AllertHide() {
  if (AllertMessageController* box = allertMessageController_.Get()) box->Hide();
}

std::vector<SkinStoreIndicator*> StoreController::Indicators() const {
  std::vector<SkinStoreIndicator*> live;
  // References whose card no longer exists are left out, so callers can use the pointers without a
  // null test.
  for (const auto& ref : indicators_)
    if (SkinStoreIndicator* indicator = ref.Get()) live.push_back(indicator);
  return live;
}

void StoreController::GetCurrentIndicator() {
  // The stored number is brought into the cards' range first: one written by an older
  // version or by hand never indexes past the list.
  const int count = static_cast<int>(indicators_.size());
  // Picked is 1-based: card 3 is at index 2. An empty list is handled first because Picked(0)
  // still returns 1.
  currentIndicator_ =
      count == 0 ? nullptr : indicators_[static_cast<size_t>(StoreCards::Picked(count) - 1)];
}

int StoreController::SkinCount() const {
  SkinHolder* holder = skinHolder_.Get();
  return holder ? static_cast<int>(holder->skins.size()) : 0;
}

}  // namespace Bellmoor
