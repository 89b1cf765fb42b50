/*
 * Drives one store card from its own copy of a skin, the selection and coins in the settings
 * store, and the picked card number. Awake finds the parts, LoadSkin fills in the skin, and
 * RefreshState redraws when the computed state differs from the last one shown. FixedUpdate reads
 * the picked number afresh, so moving the carousel needs no call to the cards.
 */
#include "game/classic/skin_store_indicator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/classic/skin_holder.h"
#include "game/classic/store_controller.h"

namespace Bellmoor {

namespace {

template <class T>
T* PartBelow(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* child = parent ? parent->FindChild(name) : nullptr;
  return child ? child->GetComponent<T>() : nullptr;
}

void SetShown(engine::Component* part, bool shown) {
  if (part) part->GetGameObject().SetActive(shown);
}

}  // namespace

void SkinStoreIndicator::Awake() {
  engine::Runtime& rt = engine::Runtime::Get();
  skinHolder_ = SkinHolder::Instance();
  if (engine::GameObject* store = rt.Find("StoreController"))
    storeController_ = store->GetComponent<StoreController>();
  engine::GameObject* self = &GetGameObject();
  imageSkin_ = PartBelow<engine::Image>(self, "ImageSkin");
  imageLock_ = PartBelow<engine::Image>(self, "ImageLock");
  textStatus_ = PartBelow<engine::Label>(self, "TextStatus");
  engine::GameObject* price = self->FindChild("PriceValue");
  imageCoin_ = PartBelow<engine::Image>(price, "ImageCoin");
  textPrice_ = PartBelow<engine::Label>(price, "TextPrice");
}

void SkinStoreIndicator::Start() {
  RefreshState();
}

void SkinStoreIndicator::FixedUpdate() {
  const SkinHolder* holder = skinHolder_.Get();
  const int count = holder ? static_cast<int>(holder->skins.size()) : 0;
  // Signed distance from the front card. With card 2 picked, id 4 gives d = 2 and, at the default
  // shifts, the target {2, 1}; id 1 gives {-1, 0.5}. This needs ids that match card order.
  const float d = static_cast<float>(skin_.id - StoreCards::Picked(count));
  positionToMove = {shiftByX * d, shiftByY * std::abs(d)};
  // At speed 10 a step of 0.02 s covers a fifth of the remaining way. The clamp stops a long step,
  // such as 0.15 s giving 1.5, from overshooting the target.
  const float t = std::clamp(static_cast<float>(engine::Time::DeltaTime()) * moveSpeed, 0.0f, 1.0f);
  engine::Vec2& position = GetTransform().localPosition;
  position = position + (positionToMove - position) * t;
}

void SkinStoreIndicator::LoadSkin(const Skin& skin) {
  skin_ = skin;
  if (engine::Label* price = textPrice_.Get()) price->SetText(std::to_string(skin_.price));
  if (engine::Image* image = imageSkin_.Get()) image->SetSprite(skin_.sprite);
}

SkinStoreIndicator::State SkinStoreIndicator::ComputeState() const {
  if (!skin_.isAvailable) return State::NonPurchased;
  return skin_.IsSelected() ? State::Selected : State::Wait;
}

void SkinStoreIndicator::RefreshState() {
  const State state = ComputeState();
  // state_ starts as Selected, so without the first-call flag the card of the selected skin would
  // never be drawn.
  if (state == state_ && !isFirstState_) return;
  isFirstState_ = false;
  state_ = state;
  ShowState();
}

void SkinStoreIndicator::ShowState() {
  const bool locked = state_ == State::NonPurchased;
  SetShown(imageLock_.Get(), locked);
  SetShown(imageCoin_.Get(), locked);
  SetShown(textPrice_.Get(), locked);
  if (engine::Label* status = textStatus_.Get()) {
    status->SetText(state_ == State::Selected ? "Current" : locked ? "Locked" : "");
  }
}

void SkinStoreIndicator::Select() {
  StoreController* store = storeController_.Get();
  if (skin_.isAvailable) {
    skin_.SelectThis();
  } else if (skin_.TryToBuy()) {
    // TryToBuy updated this card's copy of the skin; the holder's own record has to be read again
    // to agree.
    if (SkinHolder* holder = skinHolder_.Get()) holder->LoadStates();
    skin_.SelectThis();
    if (store) store->AllertShow(StoreController::Allert::Success);
  } else if (store) {
    store->AllertShow(StoreController::Allert::Fail);
  }
  // Selecting this skin also deselects another, whose card must drop its "Current" text, so the
  // refresh goes through the store when there is one.
  if (store) {
    store->RefreshIndicators();
  } else {
    RefreshState();
  }
}

}  // namespace Bellmoor
