#pragma once
// One card of the carousel store: the skin's picture, a lock, a status text and the price
// with a coin. It shows whether its skin is selected, owned or still to buy, buys or selects
// it on request, and slides toward its place in the carousel: the card in front at its
// parent's origin, the others sideways by their distance from it and up by that distance.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/classic/store_skin.h"

namespace Bellmoor {

class SkinHolder;
class StoreController;

class SkinStoreIndicator : public engine::Component {
 public:
  enum class State { Selected = 0, Wait = 1, NonPurchased = 2 };

  engine::Vec2 positionToMove;
  float shiftByX = 1;
  float shiftByY = 0.5f;
  float moveSpeed = 10;

  // Finds "SkinHolder", "StoreController" and its own parts: "ImageSkin", "ImageLock",
  // "TextStatus", "PriceValue"/"ImageCoin" and "PriceValue"/"TextPrice".
  void Awake() override;
  void Start() override;
  // Slides toward the card's place for the card in front.
  void FixedUpdate() override;

  // Keeps the skin and shows its price and picture.
  void LoadSkin(const Skin& skin);
  // Shows the skin's state when it changed (always on the first call).
  void RefreshState();
  // Selects an owned skin; otherwise buys it, with the store's alert for the outcome. Every
  // card is refreshed after.
  void Select();

  State GetState() const { return state_; }
  const Skin& GetSkin() const { return skin_; }

 private:
  State ComputeState() const;
  void ShowState();

  engine::Ref<StoreController> storeController_;
  engine::Ref<SkinHolder> skinHolder_;
  engine::Ref<engine::Image> imageSkin_;
  engine::Ref<engine::Image> imageLock_;
  engine::Ref<engine::Image> imageCoin_;
  engine::Ref<engine::Label> textStatus_;
  engine::Ref<engine::Label> textPrice_;
  bool isFirstState_ = true;
  State state_ = State::Selected;
  Skin skin_;
};

}  // namespace Bellmoor
