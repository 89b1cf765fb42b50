#pragma once
// One card of the skin shop: the skin's name, picture and price buttons while it is not
// owned, the equip button once it is, covered while it is equipped. A price in coins or gems
// asks for confirmation, tests the balance (too little: OnNotEnough, no payment) and pays
// through the facade; a price in advertisements plays one rewarded advertisement per press
// under the cooldown "unlockSkinCD" and unlocks the skin once enough were watched. A completed
// purchase marks the skin owned, saves and pushes the game data and shows the reward panel
// with the skin's picture.
//
// Every flow raises onTransactionStart before it waits on the services and onTransactionEnd
// when the wait is over, also when a facade call raises (the error is logged); a payment's
// start that the facade raised without its end is ended with the flow, so the events always
// pair up. The card writes its skin's record found by id in the game data's map.
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/shell/skin_so.h"
#include "game/ui/buy_button.h"
#include "game/ui/count_down_ui.h"
#include "services/account/skin.h"

namespace game {

class SkinUI : public engine::Component {
 public:
  static constexpr const char* kCooldownKey = "unlockSkinCD";
  static constexpr const char* kPlacement = "Item_Store";

  // Designer-set (the card template).
  engine::Ref<engine::Toggle> equippedToggle;
  engine::Ref<engine::Button> equipButton;
  engine::Ref<engine::GameObject> disableEquipButton;
  engine::Ref<engine::GameObject> buyGroup;
  engine::Ref<engine::Label> skinName;
  std::vector<engine::Ref<BuyButton>> prices;
  engine::Ref<CountDownUI> countDownUI;
  engine::Ref<engine::Image> image;
  engine::Color normal = engine::Color::White();
  engine::Color notEnough{0.9f, 0.27f, 0.24f, 1};

  engine::Event<> onTransactionStart;
  engine::Event<> onTransactionEnd;

  bool IsSelected() const;
  void SetIsSelected(bool value);
  engine::Event<>& OnEquiped() { return onEquipped; }
  engine::Event<CurrencyRef>& OnNotEnough() { return onNotEnough; }
  engine::Event<>& OnAdNotAvailable() { return onAdNotAvailable; }
  // The card's skin asset; null before Setup.
  const SkinSO* Data() const { return data ? &*data : nullptr; }

  // Fills the card from the asset and its saved record.
  void Setup(const SkinSO& skinData, std::shared_ptr<Skin> skin);
  // Shows the state of the skin's record (owned, advertisements still to watch): the one
  // given to Setup, or the record that replaced it when the game data was reloaded.
  void ShowRecord(std::shared_ptr<Skin> skin);
  // Starts the purchase flow of price button `buttonIndex` (fire and forget).
  void Buy(int buttonIndex, const Price& price);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> BuyWithCoin(Price price);
  engine::Task<void> BuyWithGem(Price price);
  engine::Task<void> PayFlow(Price price, bool gems);
  engine::Task<void> WatchAdsToEarn(int buttonIndex, Price price);
  engine::Task<void> OnBuyCompleted();
  void Equip();
  void OnEquip(bool isOn);
  void OnAdCountDowned(bool isOn);
  void OnSwitchEquipment(bool isPurchased);
  void CheckPrice(int i);
  void SetPriceColor();
  void SetPriceColor(int value);
  // The first price button whose price is in advertisements, or null.
  BuyButton* AdsButton() const;
  void CheckAdCooldown();
  // The skin's record in the game data's map, else the one given to Setup.
  Skin* Record() const;
  // A flow that raised: logged, and the transaction's end raised so the overlay comes down.
  void AbortFlow(const char* flow, std::exception_ptr error);
  void SavePlayerData();

  engine::Event<> onEquipped;
  engine::Event<CurrencyRef> onNotEnough;
  engine::Event<> onAdNotAvailable;
  std::optional<SkinSO> data;
  std::shared_ptr<Skin> record_;
  int coinHandle_ = 0;
  int moneyHandle_ = 0;
};

}  // namespace game
