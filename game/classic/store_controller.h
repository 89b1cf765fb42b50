#pragma once
// The carousel skin store: one card per skin of the SkinHolder, made from the card template
// under the scene's "Canvas"; the arrows move the card in front ("storeSkin_Picked", 1-based,
// wrapping), the select control selects or buys the skin of that card, and the outcome of a
// purchase shows in the store's own alert box. The public operations are for controls.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Bellmoor {

class AllertMessageController;
class SkinHolder;
class SkinStoreIndicator;

class StoreController : public engine::Component {
 public:
  enum class Allert { Success = 0, Fail = 1 };

  // Designer-set: the template of a store card (a SkinStoreIndicator at its root).
  std::string skinIndicator;

  // Finds "SkinHolder" and "Canvas", hides the alert, reloads the skins, makes the cards and
  // takes the card in front.
  void Start() override;

  void SkinNext();
  void SkinPrevious();
  // Selects or buys the skin of the card in front.
  void SkinSelect();
  void RefreshIndicators();
  void AllertShow(Allert allert);
  void AllertHide();

  // The card in front (null before the cards are made, or with no skins).
  SkinStoreIndicator* CurrentIndicator() const { return currentIndicator_.Get(); }
  std::vector<SkinStoreIndicator*> Indicators() const;

 private:
  void MovePicked(int step);
  void GetCurrentIndicator();
  int SkinCount() const;

  engine::Ref<SkinHolder> skinHolder_;
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<AllertMessageController> allertMessageController_;
  engine::Ref<SkinStoreIndicator> currentIndicator_;
  std::vector<engine::Ref<SkinStoreIndicator>> indicators_;
};

}  // namespace Bellmoor
